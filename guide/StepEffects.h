#pragma once
#include <cstdint>

#include "StepType.h"

class GuideState;

// How a step changes the feature flags of the guide state.
struct StepEffects {
    // A new object's slot: it exists and has none of the four features.
    static void AppendObject(GuideState& state);
    // Sets or clears the flag the step is about. An object number that
    // names no slot changes no per-object flag.
    static void Apply(GuideState& state, StepType type, std::int32_t object);
};
