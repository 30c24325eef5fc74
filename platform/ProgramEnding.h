#pragma once

// How a program ended: with an exit code, or killed by a signal.
struct ProgramEnding {
    bool bySignal = false;
    int number = 0;  // the exit code (0 to 255) or the signal's number
};
