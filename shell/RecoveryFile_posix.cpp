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
#include "RegularFile.h"
#include "WorkAddendum.h"
#include "WorkDocument.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = "work-";
constexpr char kSuffix[] = ".lmst";
constexpr char kLockSuffix[] = ".lock";
constexpr char kAddendumSuffix[] = ".addendum";

// Needs at least one character between prefix and suffix, so "work-.lmst" is refused. The size
// test comes first because the suffix position is a subtraction that must not go below zero. Lock
// files and files set aside end differently and are not matched.
bool IsRecoveryName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Listed {
    std::int64_t written;
    std::string name;
};

// The recovery files, the latest written first.
std::vector<Listed> NewestFirst(const std::string& folder) {
    std::vector<Listed> found;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        struct stat status, addendum;
        if (!IsRecoveryName(name) || ::stat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        // A large work's file is written seldom, its addendum at every save.
        if (::stat((entry.path().string() + kAddendumSuffix).c_str(), &addendum) == 0 &&
            addendum.st_mtim.tv_sec * 1000000000LL + addendum.st_mtim.tv_nsec >
                status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec)
            status.st_mtim = addendum.st_mtim;
        found.push_back({std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, name});
    }
    std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) { return a.written > b.written; });
    return found;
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

RecoveryFile::RecoveryFile(std::string path, std::unique_ptr<FileLock> lock)
    : m_path(std::move(path)), m_lock(std::move(lock)) {}

std::vector<UnownedRecovery> RecoveryFile::Unowned(const std::string& folder) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    ::chmod(folder.c_str(), 0700);
    std::vector<UnownedRecovery> unowned;
    for (const Listed& listed : NewestFirst(folder)) {
        UnownedRecovery found;
        found.path = folder + "/" + listed.name;
        found.written = listed.written / 1000000000;
        found.lock = FileLock::TryTake(found.path + kLockSuffix);
        // Another start may have taken it between the listing and the lock,
        // and set it aside meanwhile.
        if (!found.lock) continue;
        FileBytes file = ReadRegularFile(found.path, kWorkFileLimit);
        found.tooLarge = file.status == FileRead::TooLarge;
        if (file.status != FileRead::Read && !found.tooLarge) continue;
        if (!found.tooLarge) {
            const FileBytes addendum = ReadRegularFile(found.path + kAddendumSuffix, kWorkFileLimit);
            if (addendum.status == FileRead::Read) file.bytes = WithAddendum(file.bytes, addendum.bytes);
        }
        found.bytes = std::move(file.bytes);
        unowned.push_back(std::move(found));
    }
    return unowned;
}

std::unique_ptr<RecoveryFile> RecoveryFile::TakeOver(const std::string& folder, UnownedRecovery found) {
    RemoveLeftovers(folder, fs::path(found.path).filename().string());
    return std::unique_ptr<RecoveryFile>(new RecoveryFile(std::move(found.path), std::move(found.lock)));
}

// An unwritable folder still gives a file to try writing to: the failure is
// told when the work is saved, and saving is tried again.
std::unique_ptr<RecoveryFile> RecoveryFile::Fresh(const std::string& folder) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    ::chmod(folder.c_str(), 0700);
    const std::string path = folder + "/" + NewName();
    return std::unique_ptr<RecoveryFile>(new RecoveryFile(path, FileLock::TryTake(path + kLockSuffix)));
}

void RecoveryFile::Discard(UnownedRecovery found) {
    std::error_code failed;
    fs::remove(found.path, failed);
    fs::remove(found.path + kAddendumSuffix, failed);
    fs::remove(found.path + kLockSuffix, failed);
}

std::unique_ptr<RecoveryFile> RecoveryFile::Open(const std::string& folder, bool takeOver, std::string& bytes,
                                                 bool& found) {
    found = false;
    if (takeOver) {
        std::vector<UnownedRecovery> unowned = Unowned(folder);
        if (!unowned.empty()) {
            found = true;
            bytes = std::move(unowned.front().bytes);
            return TakeOver(folder, std::move(unowned.front()));
        }
    }
    return Fresh(folder);
}

// The lock file is removed in the body, while m_lock is still held; the member is destroyed only
// afterwards.
RecoveryFile::~RecoveryFile() {
    std::error_code failed;
    if (m_lock && !fs::exists(m_path, failed)) fs::remove(m_path + kLockSuffix, failed);
}

// An addendum left behind, were its removal to fail or be cut short, names
// the file it was written for, not this one, and is never applied to it.
int RecoveryFile::Write(const std::string& bytes) {
    const int error = ReplaceFileDurably(m_path, bytes, 0600);
    if (error == 0) ::unlink((m_path + kAddendumSuffix).c_str());
    return error;
}

int RecoveryFile::WriteAddendum(const std::string& bytes) {
    return ReplaceFileDurably(m_path + kAddendumSuffix, bytes, 0600);
}

void RecoveryFile::Remove() {
    ::unlink(m_path.c_str());
    ::unlink((m_path + kAddendumSuffix).c_str());
}

std::string RecoveryFile::SetAside() {
    std::string aside = m_path + ".damaged";
    std::error_code failed;
    for (int n = 2; fs::exists(aside, failed); ++n) aside = m_path + ".damaged-" + std::to_string(n);
    if (::rename(m_path.c_str(), aside.c_str()) != 0) return {};
    ::rename((m_path + kAddendumSuffix).c_str(), (aside + kAddendumSuffix).c_str());
    return aside;
}
