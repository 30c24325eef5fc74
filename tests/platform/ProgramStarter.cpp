// Stands in for the program that starts a game: starts the program of its
// arguments as the compiler library does, under a watcher, then waits until
// it is killed, so that a test can end the caller however it likes.
#include <unistd.h>

#include <string>
#include <vector>

#include "StartProgram.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::optional<StartedProgram> started =
        StartProgram(words, {"report", [](const ProgramEnding&) { return std::string("ended\n"); }, "silent"});
    if (!started)
        return 1;
    for (;;)
        pause();
}
