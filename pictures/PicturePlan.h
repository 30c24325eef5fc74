#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "StepType.h"

// How a page shows the game its step leads to: how many frames the game
// runs before each shot, whether the arrow key is held meanwhile, and the
// size the shots are shown at. One shot is a still picture; several are a
// loop, played one after another.
struct PicturePlan {
    std::vector<std::int32_t> shotFrames;  // the frames run before each shot, rising
    bool upKeyHeld = false;                // the up arrow held from the first frame on
    std::int32_t width = 320;
    std::int32_t height = 240;
    std::int32_t shotMilliseconds = 0;     // how long a shot of a loop stays; 0 for a still
    // The home page shows its small picture above its menus; a step's page
    // shows its picture below what it says, so that its words, fragment
    // and links stand where they always stood.
    bool aboveThePage = false;
};

// Null for a step whose page shows no picture: a menu, a sound, the
// template. The plans live as long as the program.
const PicturePlan* PicturePlanOf(StepType step);

// The run-time's command line, after the object file's name: one run up to
// the last shot's frame that keeps the picture of every shot, the n-th in
// shotFiles[n].
std::vector<std::string> RunArguments(const PicturePlan& plan, const std::vector<std::string>& shotFiles);
