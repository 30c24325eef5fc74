/*
 * Finds or names a recovery file and holds its lock for as long as the object lives. Open goes
 * through the existing files from newest to oldest and keeps the first one whose lock it gets and
 * whose content it can read; failing that, it makes up a new name. Write and SetAside then work on
 * that one path, and the destructor clears away the lock file when no recovery file stands beside
 * it.
 */
#include "RecoveryFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "DurableFile.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = "work-";
constexpr char kSuffix[] = ".lmst";
constexpr char kLockSuffix[] = ".lock";

// Needs at least one character between prefix and suffix, so "work-.lmst" is refused. The size
// test comes first because the suffix position is a subtraction that must not go below zero. Lock
// files and files set aside end differently and are not matched.
bool IsRecoveryName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The recovery files, the latest written first.
std::vector<std::string> NewestFirst(const std::string& folder) {
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code failed;
    // A folder that cannot be opened yields no entries, so the list comes back empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        std::error_code statFailed;
        if (!IsRecoveryName(name) || !entry.is_regular_file(statFailed)) continue;
        const fs::file_time_type written = entry.last_write_time(statFailed);
        if (!statFailed) found.emplace_back(written, name);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [written, name] : found) names.push_back(std::move(name));
    return names;
}

// A replacement cut short by the end of its program leaves its temporary
// file behind; only the file's owner writes one, so the new owner clears them.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    // For "work-1-2.lmst" this matches names such as ".work-1-2.lmst.x.tmp", and no other recovery
    // file's leftovers.
    const std::string start = "." + name + ".";
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        const std::string leftover = entry.path().filename().string();
        if (leftover.compare(0, start.size(), start) == 0 && leftover.size() > 4 &&
            leftover.compare(leftover.size() - 4, 4, ".tmp") == 0)
            fs::remove(entry.path(), failed);
    }
}

// Time in microseconds plus the process id, as in "work-1700000000000000-4242.lmst", keeps
// programs started at the same moment apart.
std::string NewName() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return kPrefix + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-" +
           std::to_string(::getpid()) + kSuffix;
}

}  // namespace

RecoveryFile::RecoveryFile(std::string folder, std::string name, std::unique_ptr<FileLock> lock)
    : m_folder(std::move(folder)), m_path(m_folder + "/" + name), m_lock(std::move(lock)) {}

std::unique_ptr<RecoveryFile> RecoveryFile::Open(const std::string& folder, bool takeOver, std::string& bytes,
                                                 bool& found) {
    found = false;
    std::error_code failed;
    fs::create_directories(folder, failed);
    ::chmod(folder.c_str(), 0700);
    if (takeOver) {
        for (const std::string& name : NewestFirst(folder)) {
            std::unique_ptr<FileLock> lock = FileLock::TryTake(folder + "/" + name + kLockSuffix);
            if (!lock) continue;
            // The object owns the lock from here on, so a `continue` below also runs the
            // destructor, which releases it.
            std::unique_ptr<RecoveryFile> file(new RecoveryFile(folder, name, std::move(lock)));
            // Another start may have taken it between the listing and the lock,
            // and set it aside meanwhile.
            if (ReadWholeFile(file->m_path, bytes) != 0) continue;
            RemoveLeftovers(folder, name);
            found = true;
            return file;
        }
    }
    // An unwritable folder still gives a file to try writing to: the
    // failure is told when the work is saved, and saving is tried again.
    const std::string name = NewName();
    // The lock is passed on unchecked, so m_lock can be null in a file made here.
    return std::unique_ptr<RecoveryFile>(
        new RecoveryFile(folder, name, FileLock::TryTake(folder + "/" + name + kLockSuffix)));
}

// The lock file is removed in the body, while m_lock is still held; the member is destroyed only
// afterwards.
RecoveryFile::~RecoveryFile() {
    std::error_code failed;
    if (m_lock && !fs::exists(m_path, failed)) fs::remove(m_path + kLockSuffix, failed);
}

int RecoveryFile::Write(const std::string& bytes) { return ReplaceFileDurably(m_path, bytes, 0600); }

std::string RecoveryFile::SetAside() {
    // The new name no longer ends in ".lmst", so later starts do not list the file. Names already
    // used are skipped: ".damaged", then ".damaged-2", ".damaged-3". The object keeps its path and
    // lock, so a later Write creates a fresh file there.
    std::string aside = m_path + ".damaged";
    std::error_code failed;
    for (int n = 2; fs::exists(aside, failed); ++n) aside = m_path + ".damaged-" + std::to_string(n);
    return ::rename(m_path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}
