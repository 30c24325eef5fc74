#pragma once
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

// The library starts programs as grandchildren whose first parent is gone
// at once. Made their subreaper, a test collects them itself and can tell
// how each one ended; whatever it has not collected it kills at the end, so
// that a failing test leaves nothing running.
class OrphanedPrograms {
public:
    OrphanedPrograms() { m_ready = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }
    ~OrphanedPrograms() {
        for (pid_t pid : m_running)
            if (kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
    }
    OrphanedPrograms(const OrphanedPrograms&) = delete;
    OrphanedPrograms& operator=(const OrphanedPrograms&) = delete;

    bool Ready() const { return m_ready; }

    // The number a program wrote into the file `note` of the current
    // folder (written whole, by a rename); -1 when none came.
    pid_t Noted(const std::string& note) {
        for (int i = 0; i < 300 && !std::filesystem::exists(note); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid_t pid = -1;
        std::ifstream(note) >> pid;
        if (pid > 0)
            m_running.insert(pid);
        return pid;
    }

    // How the program ended, "exit N" or "signal N", waiting for it at most
    // `time`; "running" when it has not ended by then.
    std::string Ending(pid_t pid, std::chrono::milliseconds time = std::chrono::milliseconds(0)) {
        const auto until = std::chrono::steady_clock::now() + time;
        for (;;) {
            int status = 0;
            const pid_t got = waitpid(pid, &status, WNOHANG);
            if (got == pid) {
                m_running.erase(pid);
                return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                         : "signal " + std::to_string(WTERMSIG(status));
            }
            if (got != 0)
                return "not ours";
            if (std::chrono::steady_clock::now() >= until)
                return "running";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    bool m_ready = false;
    std::set<pid_t> m_running;
};
