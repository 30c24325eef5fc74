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
        // Cleared even when close failed, so the destructor can't close a number the system may
        // already have given to another file.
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

struct Place {
    std::string folder;
    std::string name;
};

Place PlaceOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return {slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash),
            slash == std::string::npos ? path : path.substr(slash + 1)};
}

// Writes the bytes to a new temporary file in the folder and flushes them,
// then `publish` gives the file its name; the temporary name never stays.
template <typename Publish>
int WriteThenPublish(const std::string& path, std::string_view bytes, mode_t mode, Publish publish) {
    const Place place = PlaceOf(path);
    if (place.name.empty()) return EISDIR;
    Fd dir(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return errno;

    static std::atomic<unsigned> serial{0};
    std::string temporary;
    int fd = -1;
    for (int tries = 0; tries < 16 && fd < 0; ++tries) {
        temporary = "." + place.name + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        fd = ::openat(dir.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    Fd file(fd);
    int failure = WriteAll(file.Get(), bytes);
    if (failure == 0 && ::fsync(file.Get()) != 0) failure = errno;
    if (failure == 0 && file.Close() != 0) failure = errno;
    if (failure == 0) failure = publish(dir.Get(), temporary, place.name);
    if (failure != 0) {
        ::unlinkat(dir.Get(), temporary.c_str(), 0);
        return failure;
    }
    // The new name is on the disk only once the folder is.
    return ::fsync(dir.Get()) == 0 ? 0 : errno;
}

}  // namespace

int ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode) {
    return WriteThenPublish(Target(path), bytes, mode, [](int dir, const std::string& temporary, const std::string& name) {
        return ::renameat(dir, temporary.c_str(), dir, name.c_str()) == 0 ? 0 : errno;
    });
}

// A second name, unlike a rename, is refused when the name is taken, and
// the temporary name then goes: the file is there whole or not at all.
int CreateFileDurably(const std::string& path, std::string_view bytes, mode_t mode) {
    return WriteThenPublish(path, bytes, mode, [](int dir, const std::string& temporary, const std::string& name) {
        if (::linkat(dir, temporary.c_str(), dir, name.c_str(), 0) != 0) return errno;
        ::unlinkat(dir, temporary.c_str(), 0);
        return 0;
    });
}

int ReadWholeFile(const std::string& path, std::string& bytes) {
    FileBytes file = ReadRegularFile(path, std::numeric_limits<std::size_t>::max());
    if (file.status != FileRead::Read) return file.error;
    bytes = std::move(file.bytes);
    return 0;
}
