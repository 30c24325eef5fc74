/*
 * Asks xdg-mime twice: first for the file's type, then for the desktop entry that handles that
 * type. Each question runs as a child process whose standard output comes back through a pipe.
 */
#include "DesktopHandler.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// What xdg-mime prints for these arguments, its last line end taken off;
// empty when it cannot be run or fails.
std::string XdgMime(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdg-mime");
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must stay unchanged until the spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the child; the dup2 action below gives it a
    // standard output without that flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);

    // With the parent's write end closed, read returns 0 once the child's copy is closed too.
    std::string output;
    char buffer[512];
    for (ssize_t got; started && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // Only a started child has a pid to wait for.
    if (!started || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r' || output.back() == ' '))
        output.pop_back();
    return output;
}

}  // namespace

std::string DesktopHandlerOf(const std::string& path) {
    const std::string type = XdgMime({"query", "filetype", path});
    return type.empty() ? std::string() : XdgMime({"query", "default", type});
}
