#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The files opened lately, the most recent first. The settings keep the
// list between runs; opening a file puts it in front.
class RecentFiles {
public:
    static constexpr std::size_t kCapacity = 4;

    RecentFiles() = default;
    // A list read back from the settings, which someone may have edited:
    // empty names and repeats are dropped and only the first four kept.
    explicit RecentFiles(const std::vector<std::string>& entries);

    // Puts the file in front; a file already listed moves there instead of
    // appearing twice, and the oldest falls off a full list.
    void Add(const std::string& path);

    const std::vector<std::string>& Entries() const { return m_entries; }

private:
    std::vector<std::string> m_entries;
};
