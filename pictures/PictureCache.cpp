/*
 * Keeps finished pictures as files in one folder, with each file's modification time as the record
 * of its last use. Find renews that time; Store writes a file and then calls Trim, which sorts by
 * it and removes the oldest beyond the bounds. No list is held in memory: the folder is the only
 * state, read anew at each trim.
 */
#include "PictureCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kExtension[] = ".png";

}  // namespace

PictureCache::PictureCache(std::string folder, std::size_t maxPictures, std::uintmax_t maxBytes)
    : m_folder(std::move(folder)), m_maxPictures(maxPictures), m_maxBytes(maxBytes) {}

std::string PictureCache::PathOf(const std::string& key) const { return (fs::path(m_folder) / (key + kExtension)).string(); }

std::optional<std::string> PictureCache::Find(const std::string& key) const {
    const std::string path = PathOf(key);
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    // Trim sorts by this time. A failure to renew it is ignored, and the path is still returned.
    fs::last_write_time(path, fs::file_time_type::clock::now(), error);
    return path;
}

std::optional<std::string> PictureCache::Store(const std::string& key, const std::string& png) const {
    std::error_code error;
    fs::create_directories(m_folder, error);
    const std::string path = PathOf(key);
    // Trim skips this name, since its extension is ".part", and the rename within one folder puts
    // the whole file in place.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << png;
        if (!out.flush()) {
            fs::remove(part, error);
            return std::nullopt;
        }
    }
    fs::rename(part, path, error);
    if (error) {
        fs::remove(part, error);
        return std::nullopt;
    }
    Trim();
    // Trim can remove the new file too when others carry a later time.
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    return path;
}

void PictureCache::Trim() const {
    struct Kept {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Kept> kept;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) {
        if (entry.path().extension() != kExtension || !entry.is_regular_file(error))
            continue;
        kept.push_back({entry.path(), entry.last_write_time(error), entry.file_size(error)});
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used > b.used; });
    std::uintmax_t bytes = 0;
    // Removed files still count in the sum: sizes 60, 50 and 10 under a bound of 100 add up to 60,
    // 110 and 120, so the second and third both go.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        bytes += kept[i].bytes;
        // The newest picture stays even when it alone is over the bound.
        if (i > 0 && (i >= m_maxPictures || bytes > m_maxBytes))
            fs::remove(kept[i].path, error);
    }
}
