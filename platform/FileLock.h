#pragma once
#include <memory>
#include <string>

// A lock a running program holds on a file of its own; the system lets go
// of it when the program ends, however it ends. Programs started by this
// one do not inherit it.
class FileLock {
public:
    // Creates the lock file when missing and takes the lock, or gives
    // nothing when another program holds it or the file cannot be made.
    static std::unique_ptr<FileLock> TryTake(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : m_fd(fd) {}
    int m_fd;
};
