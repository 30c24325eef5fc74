#pragma once
#include <cstdint>

class GuideState;

// What the editor and its margin need to know of the latest recorded step.
// Taken as a plain value so the margin's picture and the scroll arithmetic
// work on any state, not only on the program's one guide state.
struct LatestStepFacts {
    bool hasStep = false;       // the history holds at least one step
    bool noArrow = false;       // the step is a menu page: it marks no line
    std::int32_t mode = 0;      // EditMode, possibly outside the known three
    std::int32_t target = 0;    // 0-based line where the arrow begins
    std::int32_t lineCount = 0; // lines marked when replacing or deleting
    // The editor has seen the step carried out (never so as the guide
    // records it): the margin then marks the target line as done.
    bool done = false;

    friend bool operator==(const LatestStepFacts& a, const LatestStepFacts& b) {
        return a.hasStep == b.hasStep && a.noArrow == b.noArrow && a.mode == b.mode && a.target == b.target &&
               a.lineCount == b.lineCount && a.done == b.done;
    }
    friend bool operator!=(const LatestStepFacts& a, const LatestStepFacts& b) { return !(a == b); }
};

LatestStepFacts LatestStepFactsOf(const GuideState& state);
