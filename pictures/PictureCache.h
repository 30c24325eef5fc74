#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The pictures already made, one file per key in a folder of their own,
// bounded in number and in bytes: the ones least recently made or shown go
// first.
class PictureCache {
public:
    PictureCache(std::string folder, std::size_t maxPictures, std::uintmax_t maxBytes);

    // The file kept under the key, marked as just used; nothing when none is.
    std::optional<std::string> Find(const std::string& key) const;
    // Keeps the picture under the key, whole or not at all, then trims the
    // folder to its bounds. The path of the file; nothing when it could not
    // be written.
    std::optional<std::string> Store(const std::string& key, const std::string& png) const;

private:
    std::string PathOf(const std::string& key) const;
    void Trim() const;

    std::string m_folder;
    std::size_t m_maxPictures;
    std::uintmax_t m_maxBytes;
};
