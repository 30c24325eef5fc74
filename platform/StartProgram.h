#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program that StartProgram started, held by a process handle rather than
// by its number: a number the system hands out again once the program has
// ended never leads to another process. Letting go of the handle leaves the
// program running.
class StartedProgram {
public:
    StartedProgram() = default;
    explicit StartedProgram(int handle) : m_handle(handle) {}
    ~StartedProgram();
    StartedProgram(StartedProgram&& other) noexcept;
    StartedProgram& operator=(StartedProgram&& other) noexcept;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Asks the program to close (SIGTERM, which the run-time program takes
    // as a click on its window's close box) and waits for it at most
    // `grace`; a program still running then is killed. Returns at once for
    // a program that has already ended. Lets go of the handle either way.
    void End(std::chrono::milliseconds grace);

private:
    int m_handle = -1;
};

// True when the path names an executable regular file.
bool IsStartable(const std::string& path);

// Starts the program named by the first word with all the words as its
// arguments, directly (no shell), in the current folder, and returns at once
// without waiting for it. Nothing when it could not be started: no such
// file, not executable, or the system refused.
std::optional<StartedProgram> StartProgram(const std::vector<std::string>& words);
