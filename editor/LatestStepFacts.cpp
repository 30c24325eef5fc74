/*
 * Copies the guide's newest step into plain values.
 */
#include "LatestStepFacts.h"

#include "GuideState.h"

LatestStepFacts LatestStepFactsOf(const GuideState& state) {
    LatestStepFacts facts;
    // An empty history returns the defaults before LatestStep() is asked for a step.
    if (state.HistorySize() == 0)
        return facts;
    const RecordedStep& step = state.LatestStep();
    facts.hasStep = true;
    facts.noArrow = state.LatestStepHasNoArrow();
    facts.mode = step.m_mode;
    facts.target = step.m_line;
    facts.lineCount = step.m_lineCount;
    return facts;
}
