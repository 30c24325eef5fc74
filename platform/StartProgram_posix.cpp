#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "StartProgram.h"

extern char** environ;

namespace {

// Process handles through the system calls themselves: the C library's
// header for them (glibc 2.36) cannot be used from C++.
int OpenProcessHandle(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

bool SendSignal(int handle, int signal) { return syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0; }

// Waits until the process behind the handle has ended, at most `time`.
bool WaitForEnd(int handle, std::chrono::milliseconds time) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + time;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd ended{handle, POLLIN, 0};
        const int ready = poll(&ended, 1, static_cast<int>(std::max<long long>(0, left)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// One read of a value, begun again when a signal comes between.
template <class T>
ssize_t ReadValue(int fd, T& value) {
    ssize_t n;
    while ((n = read(fd, &value, sizeof value)) < 0 && errno == EINTR) {
    }
    return n;
}

}  // namespace

StartedProgram::~StartedProgram() {
    if (m_handle >= 0)
        close(m_handle);
}

StartedProgram::StartedProgram(StartedProgram&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
    if (this != &other) {
        if (m_handle >= 0)
            close(m_handle);
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

void StartedProgram::End(std::chrono::milliseconds grace) {
    if (m_handle < 0)
        return;
    // The signal fails for a program that has ended already.
    if (SendSignal(m_handle, SIGTERM) && !WaitForEnd(m_handle, grace))
        SendSignal(m_handle, SIGKILL);
    close(m_handle);
    m_handle = -1;
}

bool IsStartable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<StartedProgram> StartProgram(const std::vector<std::string>& words) {
    if (words.empty() || !IsStartable(words[0]))
        return std::nullopt;
    const char* path = words[0].c_str();

    // Everything the children need is made before they exist: after fork
    // only async-signal-safe calls are allowed.
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    // The program is started as a grandchild, so that no one here has to
    // collect it when it ends. Its parent, our child, hands us its number and
    // stays until we hold a handle on it: while the parent lives, the number
    // cannot pass to another process. `report`, closed by exec, tells
    // whether exec worked.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return std::nullopt;
    int link[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) {
        close(report[0]);
        close(report[1]);
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        for (int end : {report[0], report[1], link[0], link[1]})
            close(end);
        return std::nullopt;
    }
    if (child == 0) {
        close(report[0]);
        close(link[0]);
        const pid_t program = fork();
        if (program == 0) {
            execve(path, argv.data(), environ);
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        (void)!write(link[1], &program, sizeof program);
        char released;
        ReadValue(link[1], released);
        _exit(program < 0 ? 1 : 0);
    }
    close(report[1]);
    close(link[1]);
    pid_t program = -1;
    int handle = -1;
    if (ReadValue(link[0], program) == sizeof program && program > 0)
        handle = OpenProcessHandle(program);
    close(link[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    const ssize_t n = ReadValue(report[0], error);
    close(report[0]);
    StartedProgram started(handle);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || n != 0)
        return std::nullopt;
    return started;
}
