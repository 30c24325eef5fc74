/*
 * Reads and writes a script's files through POSIX calls. A failed read or write ends in Fail,
 * which throws a RuntimeError carrying the file's name.
 */
#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Cp932Text.h"
#include "Machine.h"
#include "RegularFile.h"
#include "RuntimeError.h"

namespace {

[[noreturn]] void Fail(Fault fault, const std::string& cp932Name) {
    // A name that does not convert to UTF-8 is reported with its bytes as they are.
    throw RuntimeError{fault, 0, Cp932ToUtf8(cp932Name).value_or(cp932Name)};
}

}  // namespace

void FileFault(const std::string& cp932Name) { Fail(Fault::FileUnreadable, cp932Name); }

namespace {

// One write may take fewer bytes than asked, so the loop goes on from `done`; a call interrupted
// by a signal is repeated.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ReadScriptFile(const std::string& cp932Name) {
    FileBytes file = ReadRegularFile(LocalPath(cp932Name), kMaxScriptFileSize);
    if (file.status == FileRead::TooLarge)
        Fail(Fault::OutOfMemory, cp932Name);
    if (file.status != FileRead::Read)
        Fail(Fault::FileUnreadable, cp932Name);
    return std::move(file.bytes);
}

void WriteScriptFile(const std::string& cp932Name, const std::string& bytes, std::int64_t offset) {
    // Not blocking: a FIFO nobody reads is refused instead of waited for.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = open(LocalPath(cp932Name).c_str(), flags, 0644);
    if (fd < 0)
        Fail(Fault::FileUnreadable, cp932Name);
    struct stat info {};
    // The open descriptor is examined, not the path, so what is checked is what gets written.
    // O_TRUNC is left out above so that nothing is emptied before this check.
    bool written = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (written && offset < 0)
        written = ftruncate(fd, 0) == 0;
    if (written)
        written = lseek(fd, offset < 0 ? 0 : static_cast<off_t>(offset), SEEK_SET) >= 0 && WriteAll(fd, bytes);
    close(fd);
    if (!written)
        Fail(Fault::FileUnreadable, cp932Name);
}
