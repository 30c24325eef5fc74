/*
 * Opens the path first and then judges the open descriptor, so type check, size check and reading
 * concern one file even if the path is replaced meanwhile.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileBytes ReadRegularFile(const std::string& path, std::size_t limit) {
    FileBytes result;
    // Not blocking: opening a FIFO nobody writes to must not wait.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // ENOTDIR counts as missing too: a parent in the path is no folder.
        result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        result.error = errno;
        result.status = FileRead::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        result.status = FileRead::NotRegular;
    } else if (static_cast<unsigned long long>(info.st_size) > limit) {
        result.error = EFBIG;
        result.status = FileRead::TooLarge;
    } else {
        // The file may grow while it is read: never more than the limit.
        result.status = FileRead::Read;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            // A signal came before any data, so nothing is lost by reading again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.error = errno;
                result.status = FileRead::Unreadable;
                break;
            }
            if (n == 0)
                break;
            // Tested before appending: with a limit of 10 and 8 bytes held, 2 more pass but 3 end
            // as TooLarge.
            if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
                result.error = EFBIG;
                result.status = FileRead::TooLarge;
                break;
            }
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    // A failure midway leaves earlier pieces behind; callers get the whole file or no bytes.
    if (result.status != FileRead::Read)
        result.bytes.clear();
    return result;
}
