#pragma once
#include <cstdint>

#include "GuideFlags.h"
#include "StepType.h"

// How a step changes the guide's flags.
struct StepEffects {
    // A new object's slot: it exists and has none of the four features.
    static void AppendObject(GuideFlags& flags);
    // Sets or clears the flag the step is about. An object number that
    // names no slot changes no per-object flag.
    static void Apply(GuideFlags& flags, StepType type, std::int32_t object);
};
