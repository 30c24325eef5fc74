#pragma once
#include <array>

#include "ScriptStyles.h"

// The colour the editor gives a style's text, as red, green and blue from 0
// to 255: apart from the editor's own colour type, which the window
// harness's screen colour would clash with.
std::array<int, 3> StyleColour(ScriptStyle style);
