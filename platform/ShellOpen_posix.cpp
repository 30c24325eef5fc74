#include "ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

void ShellOpen(const std::string& path) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return;
    // Reaped aside, so the program neither waits for the viewer nor keeps a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
