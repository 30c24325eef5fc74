/*
 * Turns the Rgb from ColourOf into three plain ints.
 */
#include "StyleColours.h"

#include "ScriptColours.h"

std::array<int, 3> StyleColour(ScriptStyle style) {
    const Rgb colour = ColourOf(style);
    return {colour.r, colour.g, colour.b};
}
