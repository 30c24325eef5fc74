#include "StyleColours.h"

#include "ScriptColours.h"

namespace {

std::array<int, 3> Channels(Rgb colour) { return {colour.r, colour.g, colour.b}; }

}  // namespace

std::array<int, 3> StyleColour(ScriptStyle style) { return Channels(ColourOf(style)); }

std::array<int, 3> ProblemUnderlineColour() { return Channels(kProblemUnderline); }
