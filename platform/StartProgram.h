#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ProgramEnding.h"

// A program that StartProgram started, held by process handles rather than
// by numbers: a number the system hands out again once the program has
// ended never leads to another process. Letting go of the handles leaves the
// program running, and its watcher with it.
class StartedProgram {
public:
    StartedProgram() = default;
    // `quiet` is the watcher's mark that the ending to come is ours.
    StartedProgram(int program, int watcher, int quiet) : m_program(program), m_watcher(watcher), m_quiet(quiet) {}
    ~StartedProgram();
    StartedProgram(StartedProgram&& other) noexcept;
    StartedProgram& operator=(StartedProgram&& other) noexcept;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Asks the program to close (SIGTERM, which the run-time program takes
    // as a click on its window's close box) and waits for it at most
    // `grace`; a program still running then is killed. Its watcher writes no
    // report of this ending, and has ended too when End returns, so that no
    // report of the program comes later. Returns at once for a program that
    // has already ended. Lets go of the handles either way.
    void End(std::chrono::milliseconds grace);

private:
    void LetGo();

    int m_program = -1;
    int m_watcher = -1;
    int m_quiet = -1;
};

// What the program's watcher leaves when the program ends badly without a
// report of its own: the file `path`, written under `path` + ".part" and
// renamed, so that a reader finds it whole or not at all. `text` gives the
// file's bytes for an ending, empty for an ending that is no fault; it is
// asked about every possible ending before the program starts.
struct EndingReport {
    std::string path;
    std::function<std::string(const ProgramEnding&)> text;
    // Where the watcher notes, while it lasts, that a program which has
    // beaten has not beaten for five seconds: the program's number in
    // decimal and CR LF. Removed when the program beats again or ends.
    std::string silentPath;
};

// The environment variable that names the program's end of its beats: a
// stream socket to which it writes a byte now and then while it answers.
inline constexpr char kBeatVariable[] = "LUMO_BEAT_FD";

// Kills the program of that number (SIGKILL), held by a process handle for
// the one signal; false when there is no such program.
bool KillProgram(int number);

// True when the path names an executable regular file.
bool IsStartable(const std::string& path);

// Starts the program named by the first word with all the words as its
// arguments, directly (no shell), in the current folder, and returns at once
// without waiting for it. Nothing when it could not be started: no such
// file, not executable, or the system refused.
//
// The program's parent is a watcher that waits for it and writes `report`
// when it ends badly and has left no file at `report.path`, unless End ended
// it. It notes the program's silence at `report.silentPath`, and ends the
// program (SIGTERM, then SIGKILL after a second) when the caller's process
// ends, however it ends. The watcher then ends the way the program ended
// (the same exit code or signal), so that whoever collects the watcher learns the program's ending
// as the program's parent would. It holds none of the caller's files, and
// the caller has neither it nor the program to collect.
std::optional<StartedProgram> StartProgram(const std::vector<std::string>& words, const EndingReport& report);
