#include "SafePageFile.h"

#include <atomic>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WriteAll.h"

namespace {

// The page folder, opened once for every step of one replacement, so that
// each of them acts inside the same folder.
class Folder {
public:
    explicit Folder(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// A write-protected page stays as it is, as it would for a page opened in
// place. Nothing here is opened: opening a device can act.
bool MayReplace(int folder, const std::string& name) {
    struct stat status;
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode) && status.st_nlink == 1 &&
           ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
}

// The new page is made under a hidden name of its own, never one that is
// there already. A name is taken only by a file this process left behind
// when it ended early, so a few tries find a free one.
int CreateNewFile(int folder, const std::string& page, std::string& name) {
    static std::atomic<unsigned> serial{0};
    constexpr int kTries = 16;
    for (int i = 0; i < kTries; ++i) {
        name = "." + page + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".new";
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Removes the new file unless it took the page's name.
class NewFile {
public:
    NewFile(int folder, std::string name, int fd) : m_folder(folder), m_name(std::move(name)), m_fd(fd) {}
    ~NewFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool Write(const std::string& bytes) { return WriteAll(m_fd, bytes) == 0; }

    // Some file systems report a failed write only when the file is closed.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    bool RenameTo(const std::string& page) {
        m_renamed = ::renameat(m_folder, m_name.c_str(), m_folder, page.c_str()) == 0;
        return m_renamed;
    }

private:
    int m_folder;
    std::string m_name;
    int m_fd;
    bool m_renamed = false;
};

}  // namespace

// The file is written to the system, not synced to the disk: a page is
// written anew on every visit before it is shown, so a page a power cut
// left behind is never what the guide shows, and a sync on every click
// would cost more than the page itself.
bool ReplacePageFile(const std::string& folder, const std::string& name, const std::string& bytes) {
    const Folder pages(folder);
    if (pages.Fd() < 0 || !MayReplace(pages.Fd(), name))
        return false;
    std::string newName;
    const int fd = CreateNewFile(pages.Fd(), name, newName);
    if (fd < 0)
        return false;
    NewFile newFile(pages.Fd(), newName, fd);
    return newFile.Write(bytes) && newFile.Close() && newFile.RenameTo(name);
}
