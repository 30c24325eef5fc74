#include "SafePageFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSinglyLinkedFile(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink == 1; }

}  // namespace

bool MayWritePageFile(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT;
    return IsSinglyLinkedFile(status);
}

std::FILE* OpenPageFile(const std::string& path) {
    // A device is refused before it is opened at all; opening one can act.
    if (!MayWritePageFile(path))
        return nullptr;
    // Opened without truncating and without blocking, so that nothing is
    // lost or waited for before the file is known to be an ordinary one.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat status;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !IsSinglyLinkedFile(status) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "w+");
    if (!file)
        ::close(fd);
    return file;
}
