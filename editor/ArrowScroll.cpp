/*
 * Turns a wanted line and the editor's first visible line into a relative scroll, negative meaning
 * up, through one shared subtraction.
 */
#include "ArrowScroll.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kLinesAboveTarget = 4;

// Clamps, since a plain narrowing cast would turn a huge distance into a wrong one.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t LinesToStandBelowTop(std::int32_t line, std::int32_t firstVisibleLine) {
    return Saturate(std::int64_t{line} - kLinesAboveTarget - firstVisibleLine);
}

ArrowScroll PlanArrowScroll(const LatestStepFacts& step, std::int32_t firstVisibleLine) {
    if (!step.hasStep)
        return {};
    if (step.noArrow)
        return {false, 0, true};
    return {true, LinesToStandBelowTop(step.target, firstVisibleLine), true};
}

ArrowScroll PlanLineScroll(std::int32_t line, std::int32_t firstVisibleLine) {
    return {true, LinesToStandBelowTop(line, firstVisibleLine), true};
}
