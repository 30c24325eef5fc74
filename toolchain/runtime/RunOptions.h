#pragma once
#include <optional>
#include <utility>
#include <string>
#include <vector>

// Keys held down through a range of frames (both ends included).
struct KeyHold {
    int from = 0;
    int to = 0;
    int virtualKey = 0;
};

// The mouse put at a place of the picture through a range of frames.
struct MousePlace {
    int from = 0;
    int to = 0;
    int x = 0;
    int y = 0;
};

// The picture once a number of frames have been shown, kept in a file.
struct FrameShot {
    int frame = 0;
    std::string file;
};

// The command line: the object file, and the test mode's options, which run
// a number of frames at once, without a window, and write what happened.
struct RunOptions {
    std::string objectFile = "obj";
    bool testMode = false;
    int frames = 0;
    int maxMilliseconds = 0;  // 0: no limit of time
    // What the game may hold, in the window and in the test mode alike: a
    // beginner's game holds a few megabytes, so the default leaves a wide margin.
    int memoryMegabytes = 1024;
    std::vector<KeyHold> keys;
    std::vector<MousePlace> mouse;
    bool answerYes = true;  // how the test mode answers a Yes/No dialog
    std::string stateFile;
    std::string screenshotFile;
    std::vector<FrameShot> shots;
    std::string traceFile;
    std::string soundFolder;
};

// Nothing when the command line is not understood; the text says why.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& problem);

bool KeyHeld(const std::vector<KeyHold>& keys, int frame, int virtualKey);

// Where --mouse puts the mouse in that frame; nothing outside its ranges.
std::optional<std::pair<int, int>> MouseAt(const std::vector<MousePlace>& places, int frame);
