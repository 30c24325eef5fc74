#pragma once
#include <cstdint>

#include "LatestStepFacts.h"

// What the editor does to bring the latest step's line into view: scroll by
// some lines (the control clamps at the ends of the text) and repaint the margin.
struct ArrowScroll {
    bool scroll = false;
    std::int32_t lines = 0;
    bool repaint = false;
};

// Places the target line 4 lines below the top. Nothing at all happens while
// no step is recorded; a step without an arrow only repaints.
ArrowScroll PlanArrowScroll(const LatestStepFacts& step, std::int32_t firstVisibleLine);

// The lines to scroll by so that a line stands where the arrow's target
// line does: 4 lines below the top (a failing line is placed so too).
std::int32_t LinesToStandBelowTop(std::int32_t line, std::int32_t firstVisibleLine);

// Brings any line into view as the arrow's line is: 4 lines below the top.
ArrowScroll PlanLineScroll(std::int32_t line, std::int32_t firstVisibleLine);
