#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Waiting.h"

// hsp3.exe started by a test, in a folder of its own, and never left
// behind: what still runs at the end is asked to close (SIGTERM), as the
// compiler library asks, and killed when it has not ended within five
// seconds.
class StartedRuntime {
public:
    StartedRuntime(const std::filesystem::path& folder, const std::vector<std::string>& args) {
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(127);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::vector<char*> argv{const_cast<char*>(HSP3_EXE)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(HSP3_EXE, argv.data());
            _exit(127);
        }
    }
    ~StartedRuntime() {
        if (m_pid <= 0 || m_done)
            return;
        kill(m_pid, SIGTERM);
        if (Wait(std::chrono::seconds(5)) < 0) {
            kill(m_pid, SIGKILL);
            Wait(kPatience);
        }
    }
    StartedRuntime(const StartedRuntime&) = delete;
    StartedRuntime& operator=(const StartedRuntime&) = delete;

    pid_t Pid() const { return m_pid; }
    // The exit code (128 + the signal when one ended it), or -1 when it is
    // still running after the time.
    int Wait(std::chrono::milliseconds time) {
        int code = -1;
        Eventually(
            [&] {
                int status = 0;
                if (waitpid(m_pid, &status, WNOHANG) != m_pid)
                    return false;
                m_done = true;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return true;
            },
            time);
        return code;
    }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};
