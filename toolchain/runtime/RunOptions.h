#pragma once
#include <optional>
#include <string>
#include <vector>

// Keys held down through a range of frames (both ends included).
struct KeyHold {
    int from = 0;
    int to = 0;
    int virtualKey = 0;
};

// The command line: the object file, and the test mode's options, which run
// a number of frames at once, without a window, and write what happened.
struct RunOptions {
    std::string objectFile = "obj";
    bool testMode = false;
    int frames = 0;
    int maxMilliseconds = 0;  // 0: no limit of time
    std::vector<KeyHold> keys;
    std::string stateFile;
    std::string screenshotFile;
    std::string traceFile;
    std::string soundFolder;
};

// Nothing when the command line is not understood; the text says why.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& problem);

bool KeyHeld(const std::vector<KeyHold>& keys, int frame, int virtualKey);
