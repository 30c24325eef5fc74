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
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <utility>

#include "StartProgram.h"

extern char** environ;

namespace {

// Process handles through the system calls themselves: the C library's
// header for them (glibc 2.36) cannot be used from C++.
int OpenProcessHandle(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

bool SendSignal(int handle, int signal) { return syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0; }

// A program that has beaten and then says nothing for this long is taken
// for one that no longer answers.
constexpr long long kSilenceMs = 5000;
// How often the watcher looks at the time while nothing happens.
constexpr int kListenMs = 250;
// How long a program may take to close when its caller has ended.
constexpr std::chrono::milliseconds kEndGrace{1000};

// The caller's end of a pipe that lives as long as the caller's process:
// it is never closed here, so the system closes it when the process ends,
// however it ends, and every watcher, holding the other end, learns of it.
int Lifeline() {
    static const int watchersEnd = [] {
        int ends[2];
        return pipe2(ends, O_CLOEXEC) == 0 ? ends[0] : -1;
    }();
    return watchersEnd;
}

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
    std::string silentPath;
    std::string silentPart;
    std::vector<std::string> byExitCode;
    std::vector<std::string> bySignal;
};

ReportPlan PlanReport(const EndingReport& report) {
    ReportPlan plan{report.path,       report.path + ".part",           report.silentPath,
                    report.silentPath + ".part", std::vector<std::string>(256), std::vector<std::string>(NSIG)};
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
// `keep` lists the watcher's own, in rising order; -1 stands for none.
void CloseAllBut(std::array<int, 4> keep) {
    std::sort(keep.begin(), keep.end());
    unsigned from = 0;
    for (int fd : keep) {
        if (fd < 0)
            continue;
        if (static_cast<unsigned>(fd) > from)
            syscall(SYS_close_range, from, static_cast<unsigned>(fd - 1), 0u);
        from = static_cast<unsigned>(fd) + 1;
    }
    syscall(SYS_close_range, from, ~0u, 0u);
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

// Written under the temporary name and renamed, so that a reader finds the
// file whole or not at all.
void WriteWhole(const std::string& path, const std::string& part, const char* data, std::size_t size) {
    const int file = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    const bool written = WriteAll(file, data, size);
    if (close(file) == 0 && written && rename(part.c_str(), path.c_str()) == 0)
        return;
    unlink(part.c_str());
}

void WriteReport(const ReportPlan& plan, int status) {
    const std::string& text = WIFEXITED(status) ? plan.byExitCode[static_cast<std::size_t>(WEXITSTATUS(status))]
                                                : plan.bySignal[static_cast<std::size_t>(WTERMSIG(status))];
    // The program's own report says more than ours would.
    if (text.empty() || access(plan.path.c_str(), F_OK) == 0)
        return;
    WriteWhole(plan.path, plan.part, text.data(), text.size());
}

// The note of a program that has stopped answering: its number, in decimal,
// and CR LF, made without the allocator.
void WriteSilence(const ReportPlan& plan, pid_t program) {
    char digits[24];
    std::size_t at = sizeof digits;
    digits[--at] = '\n';
    digits[--at] = '\r';
    for (auto n = static_cast<unsigned long>(program); at > 0;) {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
        if (n == 0)
            break;
    }
    WriteWhole(plan.silentPath, plan.silentPart, digits + at, sizeof digits - at);
}

long long MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// How the watcher's wait for the program came out.
struct Watched {
    int status = 0;
    bool callerGone = false;  // the caller ended first, and the program was ended for it
};

// Waits for the program to end. Meanwhile the program's beats (our run-time
// program sends one every half second while its window answers) are
// listened to: once a program that has beaten falls silent for
// kSilenceMs, the note at plan.silentPath says so, and is taken back when it
// beats again or ends. When the caller's end of `lifeline` closes, because
// the caller has ended however it ended, the program is ended too.
Watched WaitWatching(pid_t program, int beat, int lifeline, const ReportPlan& plan) {
    Watched watched;
    const int handle = OpenProcessHandle(program);
    bool beating = false, silenceNoted = false;
    long long lastBeat = 0;
    while (handle >= 0) {
        std::array<pollfd, 3> waits{{{handle, POLLIN, 0}, {beat, POLLIN, 0}, {lifeline, POLLIN, 0}}};
        if (poll(waits.data(), waits.size(), kListenMs) < 0 && errno != EINTR)
            break;
        if (waits[0].revents)
            break;
        if (waits[1].revents) {
            char beats[64];
            const ssize_t n = read(beat, beats, sizeof beats);
            if (n > 0) {
                beating = true;
                lastBeat = MonotonicMilliseconds();
                if (silenceNoted && unlink(plan.silentPath.c_str()) == 0)
                    silenceNoted = false;
            } else if (n == 0 || errno != EINTR) {
                close(beat);
                beat = -1;
            }
        }
        if (waits[2].revents) {
            watched.callerGone = true;
            kill(program, SIGTERM);
            WaitForEnd({handle, -1}, kEndGrace);
            kill(program, SIGKILL);
            break;
        }
        if (beating && !silenceNoted && MonotonicMilliseconds() - lastBeat >= kSilenceMs) {
            WriteSilence(plan, program);
            silenceNoted = true;
        }
    }
    while (waitpid(program, &watched.status, 0) < 0 && errno == EINTR) {
    }
    if (silenceNoted)
        unlink(plan.silentPath.c_str());
    return watched;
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
[[noreturn]] void Watch(const char* path, char* const* argv, char* const* envp, const ReportPlan& plan, const int started[2],
                        int handover, int quiet, const int beat[2], int lifeline) {
    DropHandlers();
    const pid_t program = fork();
    if (program == 0) {
        // The program's end of the beats is the one descriptor it inherits.
        fcntl(beat[1], F_SETFD, 0);
        execve(path, argv, envp);
        const int error = errno;
        (void)!write(started[1], &error, sizeof error);
        _exit(127);
    }
    Handover told{program, program < 0 ? errno : 0};
    close(started[1]);
    close(beat[1]);
    if (program > 0)
        ReadValue(started[0], told.error);
    CloseAllBut({handover, quiet, beat[0], lifeline});
    Tell(handover, told);
    // The program's number stays its own until it is collected, so it is
    // collected only once the caller holds a handle on it.
    char released;
    ReadValue(handover, released);
    close(handover);
    if (program < 0)
        _exit(1);
    const Watched watched = WaitWatching(program, beat[0], lifeline, plan);
    char mark;
    if (told.error == 0 && !watched.callerGone && read(quiet, &mark, 1) != 1)
        WriteReport(plan, watched.status);
    EndAs(watched.status);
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

bool KillProgram(int number) {
    const int handle = number > 0 ? OpenProcessHandle(number) : -1;
    if (handle < 0)
        return false;
    const bool killed = SendSignal(handle, SIGKILL);
    close(handle);
    return killed;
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
    const int lifeline = Lifeline();

    // The program beats on `beat`, whose end it finds named in its
    // environment; a program that knows nothing of it is never taken for
    // silent.
    int beat[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, beat) != 0)
        return std::nullopt;
    const std::string beatVariable = std::string(kBeatVariable) + "=" + std::to_string(beat[1]);
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, kBeatVariable, std::strlen(kBeatVariable)) != 0 || (*variable)[std::strlen(kBeatVariable)] != '=')
            envp.push_back(*variable);
    envp.push_back(const_cast<char*>(beatVariable.c_str()));
    envp.push_back(nullptr);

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
        CloseAll({started[0], started[1], link[0], link[1], handover[0], handover[1], quiet[0], quiet[1], beat[0], beat[1]});
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        CloseAll({started[0], started[1], link[0], link[1], handover[0], handover[1], quiet[0], quiet[1], beat[0], beat[1]});
        return std::nullopt;
    }
    if (child == 0) {
        CloseAll({link[0], handover[0], quiet[1]});
        const pid_t watcher = fork();
        if (watcher == 0) {
            close(link[1]);
            Watch(path, argv.data(), envp.data(), plan, started, handover[1], quiet[0], beat, lifeline);
        }
        CloseAll({started[0], started[1], handover[1], quiet[0], beat[0], beat[1]});
        Tell(link[1], watcher);
        char released;
        ReadValue(link[1], released);
        _exit(watcher < 0 ? 1 : 0);
    }
    CloseAll({started[0], started[1], link[1], handover[1], quiet[0], beat[0], beat[1]});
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
