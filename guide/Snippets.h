#pragma once
#include "StepType.h"

// Which placeholders a fragment's "#c#" (the object's handle variable) and
// "#f#" (its frame-number variable) are filled with.
enum class Placeholders {
    None,
    Handle,          // "#c#" -> hsid(N)
    HandleAndFrame,  // "#c#" -> hsid(N), "#f#" -> framenoN
    GroundHandle,    // "#c#" -> ghsid(0)
};

// The fixed HSP code that a step asks the user to paste.
struct Snippet {
    StepType type;
    const char* text;
    Placeholders placeholders;
};

// The fragment of a step type, or null for the steps that have none.
const Snippet* FindSnippet(StepType type);
