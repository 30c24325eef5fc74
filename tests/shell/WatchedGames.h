#pragma once
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Waiting.h"

// The games a test's program started. Each runs under a watcher that is
// orphaned at once; a test made the watchers' subreaper finds its games as
// the run-time program's processes whose parent's parent it is, and learns
// how a game ended from the game's watcher, which ends the same way.
namespace watched_games {

struct Process {
    std::string command;
    char state = 0;
    pid_t parent = -1;
};

inline Process Read(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    Process process;
    if (!std::getline(stat, line)) return process;
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return process;
    process.command = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    rest >> process.state >> process.parent;
    return process;
}

}  // namespace watched_games

inline pid_t WatcherOf(pid_t game) { return watched_games::Read(game).parent; }

// The run-time program's processes that are still alive and belong to this
// test.
inline std::vector<pid_t> LiveGames() {
    std::vector<pid_t> games;
    DIR* proc = opendir("/proc");
    for (dirent* entry; proc && (entry = readdir(proc));) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        const watched_games::Process game = watched_games::Read(pid);
        if (game.command == "hsp3.exe" && game.state != 'Z' && watched_games::Read(game.parent).parent == getpid())
            games.push_back(pid);
    }
    if (proc) closedir(proc);
    return games;
}

// How a game ended ("exit N", "signal N"), from its watcher, once it has;
// "running" when it still runs after five seconds.
inline std::string Ending(pid_t watcher) {
    int status = 0;
    if (!Eventually([&] { return waitpid(watcher, &status, WNOHANG) == watcher; }, std::chrono::seconds(5)))
        return "running";
    return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                             : "signal " + std::to_string(WTERMSIG(status));
}

// Ends the games still running and collects their watchers. A game is
// asked to close first, as by its close box: one killed would be a crash,
// which the program tells in a box that would stand in a later step's way.
inline void EndGames() {
    for (pid_t game : LiveGames()) {
        const pid_t watcher = WatcherOf(game);
        kill(game, SIGTERM);
        if (Ending(watcher) != "running") continue;
        kill(game, SIGKILL);
        waitpid(watcher, nullptr, 0);
    }
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}
