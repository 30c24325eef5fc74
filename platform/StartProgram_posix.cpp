#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>
#include <utility>

#include "StartProgram.h"

extern char** environ;

namespace {

// Process handles through the system calls themselves: the C library's
// header for them (glibc 2.36) cannot be used from C++.
int OpenProcessHandle(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

bool SendSignal(int handle, int signal) { return syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0; }

// Waits until the processes behind both handles have ended, at most `time`.
bool WaitForEnd(std::array<int, 2> handles, std::chrono::milliseconds time) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + time;
    for (;;) {
        std::array<pollfd, 2> waits{};
        nfds_t count = 0;
        for (int handle : handles)
            if (handle >= 0)
                waits[count++] = {handle, POLLIN, 0};
        if (count == 0)
            return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        const int ready = poll(waits.data(), count, static_cast<int>(std::max<long long>(0, left)));
        if (ready == 0 || (ready < 0 && errno != EINTR))
            return false;
        for (nfds_t i = 0; i < count; ++i)
            if (waits[i].revents)
                std::replace(handles.begin(), handles.end(), waits[i].fd, -1);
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

// One value to the other end of a socket; an end that is gone raises no
// SIGPIPE, which would end the caller.
template <class T>
void Tell(int socket, const T& value) {
    while (send(socket, &value, sizeof value, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

// What the watcher hands over once the program has started, or failed to.
struct Handover {
    pid_t program = -1;
    int error = 0;  // why the program could not start; 0 when it runs
};

// Every text the watcher may write, made before the watcher exists: after
// fork only async-signal-safe calls are allowed, and none of them makes a
// text.
struct ReportPlan {
    std::string path;
    std::string part;
    std::vector<std::string> byExitCode;
    std::vector<std::string> bySignal;
};

ReportPlan PlanReport(const EndingReport& report) {
    ReportPlan plan{report.path, report.path + ".part", std::vector<std::string>(256), std::vector<std::string>(NSIG)};
    for (int code = 0; code < 256; ++code)
        plan.byExitCode[static_cast<std::size_t>(code)] = report.text(ProgramEnding{false, code});
    for (int signal = 1; signal < NSIG; ++signal)
        plan.bySignal[static_cast<std::size_t>(signal)] = report.text(ProgramEnding{true, signal});
    return plan;
}

// What follows runs in the watcher, a fork of a process that may have other
// threads: async-signal-safe calls only.

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The caller's files, its standard ones too, are not held open by the
// watcher: a pipe the caller reads must end when the caller's side does.
void CloseAllBut(int a, int b) {
    if (a > b)
        std::swap(a, b);
    if (a > 0)
        syscall(SYS_close_range, 0u, static_cast<unsigned>(a - 1), 0u);
    if (b > a + 1)
        syscall(SYS_close_range, static_cast<unsigned>(a + 1), static_cast<unsigned>(b - 1), 0u);
    syscall(SYS_close_range, static_cast<unsigned>(b + 1), ~0u, 0u);
}

// The caller's signal handlers are code of the caller's that must not run
// in the watcher; and a caller that ignores SIGCHLD would have the system
// collect the program before the watcher learns how it ended.
void DropHandlers() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_DFL)
            continue;
        if (old.sa_handler != SIG_IGN || signal == SIGCHLD)
            sigaction(signal, &byDefault, nullptr);
    }
}

void WriteReport(const ReportPlan& plan, int status) {
    const std::string& text = WIFEXITED(status) ? plan.byExitCode[static_cast<std::size_t>(WEXITSTATUS(status))]
                                                : plan.bySignal[static_cast<std::size_t>(WTERMSIG(status))];
    // The program's own report says more than ours would.
    if (text.empty() || access(plan.path.c_str(), F_OK) == 0)
        return;
    const int file = open(plan.part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    const bool written = WriteAll(file, text.data(), text.size());
    if (close(file) == 0 && written && rename(plan.part.c_str(), plan.path.c_str()) == 0)
        return;
    unlink(plan.part.c_str());
}

[[noreturn]] void EndAs(int status) {
    if (WIFEXITED(status))
        _exit(WEXITSTATUS(status));
    const int signal = WTERMSIG(status);
    // A core of the watcher would be a copy of the caller, of no use to
    // anyone.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    kill(getpid(), signal);
    _exit(128 + signal);
}

// The watcher: starts the program, hands over its number, waits for it and
// reports a bad ending unless the caller has marked the ending its own.
// `started`, closed by exec, tells whether exec worked.
[[noreturn]] void Watch(const char* path, char* const* argv, const ReportPlan& plan, const int started[2], int handover,
                        int quiet) {
    DropHandlers();
    const pid_t program = fork();
    if (program == 0) {
        execve(path, argv, environ);
        const int error = errno;
        (void)!write(started[1], &error, sizeof error);
        _exit(127);
    }
    Handover told{program, program < 0 ? errno : 0};
    close(started[1]);
    if (program > 0)
        ReadValue(started[0], told.error);
    CloseAllBut(handover, quiet);
    Tell(handover, told);
    // The program's number stays its own until it is collected, so it is
    // collected only once the caller holds a handle on it.
    char released;
    ReadValue(handover, released);
    close(handover);
    if (program < 0)
        _exit(1);
    int status = 0;
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    char mark;
    if (told.error == 0 && read(quiet, &mark, 1) != 1)
        WriteReport(plan, status);
    EndAs(status);
}

void CloseAll(std::initializer_list<int> fds) {
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
}

}  // namespace

StartedProgram::~StartedProgram() { LetGo(); }

StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : m_program(std::exchange(other.m_program, -1)),
      m_watcher(std::exchange(other.m_watcher, -1)),
      m_quiet(std::exchange(other.m_quiet, -1)) {}

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
    if (this != &other) {
        LetGo();
        m_program = std::exchange(other.m_program, -1);
        m_watcher = std::exchange(other.m_watcher, -1);
        m_quiet = std::exchange(other.m_quiet, -1);
    }
    return *this;
}

void StartedProgram::LetGo() {
    CloseAll({m_program, m_watcher, m_quiet});
    m_program = m_watcher = m_quiet = -1;
}

void StartedProgram::End(std::chrono::milliseconds grace) {
    if (m_program < 0)
        return;
    // The mark is in place before the signal, so the watcher, which looks
    // for it once the program has ended, cannot miss it.
    Tell(m_quiet, 'q');
    // The signal fails for a program that has ended already. Both are waited
    // for: a watcher still busy could leave its report after End, and a
    // program whose watcher was killed still has to end.
    const bool asked = SendSignal(m_program, SIGTERM);
    if (!WaitForEnd({m_program, m_watcher}, grace) && asked && SendSignal(m_program, SIGKILL))
        WaitForEnd({m_program, m_watcher}, grace);
    LetGo();
}

bool IsStartable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<StartedProgram> StartProgram(const std::vector<std::string>& words, const EndingReport& report) {
    if (words.empty() || !IsStartable(words[0]))
        return std::nullopt;
    const char* path = words[0].c_str();

    // Everything the children need is made before they exist.
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const ReportPlan plan = PlanReport(report);

    // The program is started by a watcher that is our grandchild, so that no
    // one here has to collect either when they end. The watcher's parent,
    // our child, hands us the watcher's number over `link` and stays until
    // we hold a handle on it: while the parent lives, the number cannot pass
    // to another process. The watcher does the same for the program over
    // `handover`. `quiet` carries the mark of an ending that is ours.
    int started[2] = {-1, -1}, link[2] = {-1, -1}, handover[2] = {-1, -1}, quiet[2] = {-1, -1};
    if (pipe2(started, O_CLOEXEC) != 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0 ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handover) != 0 ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, quiet) != 0) {
        CloseAll({started[0], started[1], link[0], link[1], handover[0], handover[1], quiet[0], quiet[1]});
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        CloseAll({started[0], started[1], link[0], link[1], handover[0], handover[1], quiet[0], quiet[1]});
        return std::nullopt;
    }
    if (child == 0) {
        CloseAll({link[0], handover[0], quiet[1]});
        const pid_t watcher = fork();
        if (watcher == 0) {
            close(link[1]);
            Watch(path, argv.data(), plan, started, handover[1], quiet[0]);
        }
        CloseAll({started[0], started[1], handover[1], quiet[0]});
        Tell(link[1], watcher);
        char released;
        ReadValue(link[1], released);
        _exit(watcher < 0 ? 1 : 0);
    }
    CloseAll({started[0], started[1], link[1], handover[1], quiet[0]});
    pid_t watcher = -1;
    int watcherHandle = -1;
    if (ReadValue(link[0], watcher) == sizeof watcher && watcher > 0)
        watcherHandle = OpenProcessHandle(watcher);
    Handover told;
    int programHandle = -1;
    const bool running = ReadValue(handover[0], told) == sizeof told && told.program > 0 && told.error == 0;
    if (running)
        programHandle = OpenProcessHandle(told.program);
    const bool held = running && programHandle >= 0 && watcherHandle >= 0;
    // Before the hand-over ends, the number is still the program's.
    if (running && !held) {
        Tell(quiet[1], 'q');
        kill(told.program, SIGKILL);
    }
    StartedProgram program(programHandle, watcherHandle, quiet[1]);
    CloseAll({link[0], handover[0]});
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!held)
        return std::nullopt;
    return program;
}
