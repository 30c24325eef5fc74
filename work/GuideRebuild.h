#pragma once
#include <optional>
#include <vector>

#include "RecordedStep.h"
#include "GuideState.h"

// The guide state a history of steps leads to, made by recording every
// step again as the router recorded it: the flags, the object count, the
// camera kind and the line of every step come out exactly as they were.
// Nothing when a step is one no page records, or differs from what
// recording it again gives (its object, mode, line or line count): such a
// history was not written by the guide, and its arrows could not be trusted.
std::optional<GuideState> RebuildGuide(const std::vector<RecordedStep>& steps);

// The steps of a guide state, in the order they were recorded.
std::vector<RecordedStep> StepsOf(const GuideState& guide);
