#pragma once
#include <cerrno>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Waiting.h"

// The library starts programs under a watcher whose first parent is gone at
// once, and the watcher ends as its program did. Made the watchers'
// subreaper, a test collects them itself and so can tell how each program
// ended; whatever it has not collected it kills at the end, so that a
// failing test leaves nothing running.
class OrphanedPrograms {
public:
    OrphanedPrograms() { m_ready = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }
    ~OrphanedPrograms() {
        for (const auto& [program, watcher] : m_watchers) {
            // A watcher held still cannot collect its program, whose number
            // so stays the program's while it is killed.
            if (kill(watcher, SIGSTOP) != 0)
                continue;
            if (ParentOf(program) == watcher)
                kill(program, SIGKILL);
            kill(watcher, SIGKILL);
            waitpid(watcher, nullptr, 0);
            // The program, if it was still there, has passed to this test.
            waitpid(program, nullptr, 0);
        }
    }
    OrphanedPrograms(const OrphanedPrograms&) = delete;
    OrphanedPrograms& operator=(const OrphanedPrograms&) = delete;

    bool Ready() const { return m_ready; }

    // The number a program wrote into the file `note` of the current
    // folder (written whole, by a rename), followed by its parent's, the
    // watcher's; -1 when none came in the test's patience.
    pid_t Noted(const std::string& note) {
        Eventually([&] { return std::filesystem::exists(note); });
        pid_t pid = -1, watcher = -1;
        std::ifstream(note) >> pid >> watcher;
        if (pid > 0 && watcher > 0)
            m_watchers[pid] = watcher;
        return watcher > 0 ? pid : -1;
    }

    // How the program ended, "exit N" or "signal N", waiting for its
    // watcher at most `time`; "running" when it has not ended by then.
    std::string Ending(pid_t program, std::chrono::milliseconds time = std::chrono::milliseconds(0)) {
        const auto found = m_watchers.find(program);
        if (found == m_watchers.end())
            return "not noted";
        std::string ending = "running";
        Eventually(
            [&] {
                int status = 0;
                const pid_t got = waitpid(found->second, &status, WNOHANG);
                if (got == 0)
                    return false;
                // The watcher becomes ours only once the parent that started
                // it has handed it over and ended: until then it is there
                // but not yet a child of ours.
                if (got < 0 && errno == ECHILD && kill(found->second, 0) == 0)
                    return false;
                if (got != found->second) {
                    ending = "not ours";
                    return true;
                }
                m_watchers.erase(found);
                ending = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                           : "signal " + std::to_string(WTERMSIG(status));
                return true;
            },
            time);
        return ending;
    }

private:
    static pid_t ParentOf(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            return -1;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = -1;
        rest >> state >> parent;
        return parent;
    }

    bool m_ready = false;
    std::map<pid_t, pid_t> m_watchers;  // program → its watcher
};
