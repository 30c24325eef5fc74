#pragma once
#include <cstdint>

#include "StepType.h"

// Which placeholders a fragment's "#c#" (the object's handle variable) and
// "#f#" (its frame-number variable) are filled with.
enum class Placeholders {
    None,
    Handle,          // "#c#" -> hsid(N)
    HandleAndFrame,  // "#c#" -> hsid(N), "#f#" -> framenoN
    GroundHandle,    // "#c#" -> ghsid(0)
};

// The arrays of handles that "#c#" is filled with: object N's handle is
// hsid(N), the ground's ghsid(0).
inline constexpr char kObjectHandles[] = "hsid";
inline constexpr char kGroundHandles[] = "ghsid";

// The fixed HSP code that a step asks the user to paste.
struct Snippet {
    StepType type;
    const char* text;
    Placeholders placeholders;
};

// The number of lines of a fragment: each one ends in CR LF.
constexpr std::int32_t LineCount(const char* text) {
    std::int32_t lines = 0;
    for (; *text; ++text)
        if (*text == '\n')
            ++lines;
    return lines;
}
