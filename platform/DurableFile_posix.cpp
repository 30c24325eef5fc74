#include "DurableFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RegularFile.h"
#include "WriteAll.h"

namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // Closing reports what a deferred write could not store.
    int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// A link is replaced in the file it names, as an editor saving through it
// would; a missing file or a dangling link is written under the name given.
std::string Target(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}


}  // namespace

int ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode) {
    const std::string target = Target(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) return EISDIR;
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return errno;

    static std::atomic<unsigned> serial{0};
    std::string temporary;
    int fd = -1;
    for (int tries = 0; tries < 16 && fd < 0; ++tries) {
        temporary = "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        fd = ::openat(dir.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    Fd file(fd);
    int failure = WriteAll(file.Get(), bytes);
    if (failure == 0 && ::fsync(file.Get()) != 0) failure = errno;
    if (failure == 0 && file.Close() != 0) failure = errno;
    if (failure == 0 && ::renameat(dir.Get(), temporary.c_str(), dir.Get(), name.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlinkat(dir.Get(), temporary.c_str(), 0);
        return failure;
    }
    // The new name is on the disk only once the folder is.
    return ::fsync(dir.Get()) == 0 ? 0 : errno;
}

int ReadWholeFile(const std::string& path, std::string& bytes) {
    FileBytes file = ReadRegularFile(path, std::numeric_limits<std::size_t>::max());
    if (file.status != FileRead::Read) return file.error;
    bytes = std::move(file.bytes);
    return 0;
}
