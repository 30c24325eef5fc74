/*
 * Checks that the facts read from a guide's recorded steps describe the newest one: an empty
 * history reports no step, and each later reading reflects the records added since.
 */
#include "LatestStepFacts.h"

#include <gtest/gtest.h>

#include "GuideState.h"

namespace {

TEST(LatestStepFacts, EmptyHistoryHasNoStep) {
    const GuideState state;
    const LatestStepFacts facts = LatestStepFactsOf(state);
    EXPECT_FALSE(facts.hasStep);
    EXPECT_FALSE(facts.noArrow);
}

TEST(LatestStepFacts, ReadsTheLatestRecordedStep) {
    GuideState state;
    state.RecordStep(-1, StepType::index, EditInsert, 0);
    state.RecordStep(-1, StepType::template_, EditInsert, 45);
    state.RecordStep(-1, StepType::index, EditInsert, 0);
    EXPECT_TRUE(LatestStepFactsOf(state).noArrow);

    state.RecordStep(-1, StepType::add_character, EditInsert, 8);
    state.RecordStep(-1, StepType::disp_character, EditInsert, 4);
    state.RecordStep(0, StepType::change_move_camera, EditReplace, 6);
    const LatestStepFacts facts = LatestStepFactsOf(state);
    EXPECT_TRUE(facts.hasStep);
    EXPECT_FALSE(facts.noArrow);
    EXPECT_EQ(facts.mode, EditReplace);
    // The last call passes 0 and 6, yet the target comes out as 37 and the line count as 4, so
    // neither is a plain copy of its arguments.
    EXPECT_EQ(facts.target, 37);
    EXPECT_EQ(facts.lineCount, 4);
}

}  // namespace
