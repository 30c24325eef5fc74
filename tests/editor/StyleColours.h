#pragma once
#include <array>

#include "ScriptStyles.h"

// The colours the editor draws with, as red, green and blue from 0 to 255:
// apart from the editor's own colour type, which the window harness's
// screen colour would clash with.

// The colour of a style's text.
std::array<int, 3> StyleColour(ScriptStyle style);
// The colour a problem's line is underlined in.
std::array<int, 3> ProblemUnderlineColour();
