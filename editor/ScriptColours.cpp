#include "ScriptColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by ScriptStyle. Every colour keeps a contrast of 4.5:1 at least
// on the black ground, so that each is read as easily as body text.
constexpr Rgb kColours[kScriptStyleCount] = {
    {255, 255, 255},  // Default
    {100, 170, 255},  // Command
    {220, 220, 170},  // Function
    {78, 220, 190},   // E3dCommand
    {156, 220, 254},  // SystemVariable
    {215, 140, 215},  // Preprocessor
    {255, 215, 0},    // Label
    {240, 150, 110},  // String
    {190, 160, 255},  // Number
    {150, 200, 120},  // Comment
    {212, 212, 212},  // Unknown
    {255, 100, 100},  // Slip
};

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

}  // namespace

Rgb ColourOf(ScriptStyle style) { return kColours[static_cast<int>(style)]; }

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
