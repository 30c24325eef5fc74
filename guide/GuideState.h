#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "RecordedStep.h"
#include "EditMode.h"
#include "GuideFlags.h"
#include "ScriptLayout.h"
#include "StepType.h"

// What the user's script holds, as far as the guide knows it. The guide
// never reads the editor: this model follows only the pages the user was
// led through, and from them places the arrow of the latest step.
class GuideState {
public:
    GuideState();

    // Back to the start of a fresh guide: no steps, no objects, the
    // template's fixed camera, no music, no ground, no range.
    void Reset();

    // Appends one step, applies its effect on the flags and places its
    // arrow where its block stands. A negative object means the newest
    // object.
    void RecordStep(std::int32_t object, StepType type, std::int32_t mode, std::int32_t lineCount);

    // The history must not be empty. Of all the steps only the latest one's
    // line is kept up to date: the earlier ones keep the line their arrow
    // had when they were recorded.
    const RecordedStep& LatestStep() const { return m_history.back(); }
    bool LatestStepHasNoArrow() const;

    // The latest step's code fragment with its placeholders filled; empty
    // when there is no step or the step has none.
    std::string BuildSnippet(bool removeCarriageReturns) const;

    std::size_t HistorySize() const { return m_history.size(); }
    // Every step in the order it was recorded, as a saved work keeps them.
    const std::deque<RecordedStep>& History() const { return m_history; }

    // The object the latest step was recorded for.
    std::int32_t CurrentObject() const { return m_currentObject; }
    // What the steps have put into the script so far.
    const GuideFlags& Flags() const { return m_flags; }
    // Where the blocks stand in the script the steps lead to.
    const ScriptLayout& Layout() const { return m_layout; }

private:
    // A deque, so that a step is appended without moving the ones before
    // it: a click then costs the same at any length of the history.
    std::deque<RecordedStep> m_history;
    std::int32_t m_currentObject = 0;
    GuideFlags m_flags;
    ScriptLayout m_layout;
};
