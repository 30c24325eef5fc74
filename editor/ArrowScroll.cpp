#include "ArrowScroll.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kLinesAboveTarget = 4;

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ArrowScroll PlanArrowScroll(const LatestStepFacts& step, std::int32_t firstVisibleLine) {
    if (!step.hasStep)
        return {};
    if (step.noArrow)
        return {false, 0, true};
    return PlanLineScroll(step.target, firstVisibleLine);
}

ArrowScroll PlanLineScroll(std::int32_t line, std::int32_t firstVisibleLine) {
    const std::int64_t lines = std::int64_t{line} - kLinesAboveTarget - firstVisibleLine;
    return {true, Saturate(lines), true};
}
