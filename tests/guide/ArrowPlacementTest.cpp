/*
 * Replays fixed sequences of guide steps on a GuideState and compares the line and line count it
 * records with numbers written out by hand. The table of walks feeds the first test; two smaller
 * tests cover the template's arrow and the removal of something that was not added. The steps of a
 * walk share one state, so an expected line depends on the steps before it: putting a step into
 * the middle of a walk can move the numbers after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GuideState.h"
#include "GuideStepTable.h"

namespace {

using S = StepType;

// One step and where its arrow must stand. Steps that only prepare the ground carry -1 and go
// unchecked, while 0 is a real expectation, as in the walk of the menus.
struct Expect {
    S type;
    // Ignored for a step whose arguments ask for the newest object; the test then passes -1
    // instead.
    std::int32_t object;
    std::int32_t line;       // -1: not checked
    std::int32_t lineCount;  // -1: not checked
};

// The steps run in order on one state. In the walk with two animated objects the first is added at
// 23 with a block of 8 lines, so the second is expected at 23 + 8 = 31.
struct Walk {
    const char* name;
    std::vector<Expect> steps;
};

// Each walk starts from a reset and the pages index, template, index, and
// assumes the user carried out every step at its arrow.
const Walk kWalks[] = {
    {"one object, all of its animation and changes",
     {{S::add_character, 0, 23, 8}, {S::disp_character, 0, 43, 4}, {S::animation_character, 0, 31, 6},
      {S::pose_character, 0, 47, 2}, {S::progress_character, 0, 54, 1}, {S::modify_character_pos, 0, 28, 3},
      {S::modify_character_file, 0, 24, 1}, {S::modify_qua_file, 0, 32, 1}}},
    {"camera changes replace the whole camera block",
     {{S::add_character, 0, -1, -1}, {S::disp_character, 0, -1, -1}, {S::change_move_camera, 0, 37, 4},
      {S::modify_camera_pos, 0, 40, 1}, {S::modify_camera_deg, 0, 42, 1}, {S::change_normal_camera, 0, 37, 6},
      {S::modify_camera_pos, 0, 38, 1}}},
    {"scene blocks in their sections",
     {{S::add_character, 0, -1, -1}, {S::disp_character, 0, -1, -1}, {S::play_sound_file, 0, 31, 4},
      {S::add_ground, 0, 31, 2}, {S::disp_ground, 0, 53, 4}, {S::intersect_ground, 0, 61, 10},
      {S::movable_range, 0, 47, 18}, {S::conflict_character, 0, 47, 1}, {S::random_move, 0, 65, 4}}},
    {"two objects steered, one steering removed",
     {{S::add_character, 0, -1, -1}, {S::disp_character, 0, -1, -1}, {S::add_character, 0, -1, -1},
      {S::disp_character, 0, -1, -1}, {S::operate_character, 0, 49, 8}, {S::operate_character, 1, 57, 8},
      {S::delete_operate, 0, 49, 8}}},
    {"an object removed in two pages, then a new one",
     {{S::add_character, 0, -1, -1}, {S::disp_character, 0, -1, -1}, {S::erase_character, 0, 43, 4},
      {S::delete_character, 0, 23, 8}, {S::add_character, 0, 23, 8}, {S::disp_character, 0, 43, 4}}},
    {"menus mark no line",
     {{S::addition, 0, 0, 0}, {S::sound, 0, 0, 0}, {S::ground, 0, 0, 0}, {S::change_camera, 0, 0, 0}}},
    // A feature taken out and added again is counted once, where it was
    // added last.
    {"random walk removed and added again",
     {{S::add_character, 0, -1, -1}, {S::disp_character, 0, -1, -1}, {S::random_move, 0, 41, 4},
      {S::delete_random_move, 0, 41, 4}, {S::random_move, 0, 41, 4}, {S::modify_random_move, 0, 41, 4},
      {S::operate_character, 0, 45, 8}, {S::delete_random_move, 0, 41, 4}, {S::delete_operate, 0, 41, 8}}},
    {"animation removed and added again goes behind the other object's",
     {{S::add_character, 0, 23, -1}, {S::disp_character, 0, -1, -1}, {S::add_character, 0, 31, -1},
      {S::disp_character, 0, -1, -1}, {S::animation_character, 0, 39, 6}, {S::pose_character, 0, -1, -1},
      {S::progress_character, 0, -1, -1}, {S::animation_character, 1, 45, 6}, {S::pose_character, 1, -1, -1},
      {S::progress_character, 1, -1, -1}, {S::delete_pose, 0, 61, 2}, {S::delete_animation, 0, 39, 6},
      {S::animation_character, 0, 45, 6}, {S::pose_character, 0, 63, 2}, {S::modify_qua_file, 0, 46, 1},
      {S::delete_pose, 1, 61, 2}, {S::delete_animation, 1, 39, 6}}},
    {"ground, music and range added again",
     {{S::add_ground, 0, 23, 2}, {S::disp_ground, 0, -1, -1}, {S::delete_disp_ground, 0, -1, 4},
      {S::delete_ground, 0, 23, 2}, {S::add_ground, 0, 23, 2}, {S::modify_ground_file, 0, 24, 1},
      {S::play_sound_file, 0, 25, 4}, {S::delete_sound_file, 0, 25, 4}, {S::play_sound_file, 0, 25, 4},
      {S::movable_range, 0, 39, 18}, {S::modify_movable_range, 0, 39, 18}, {S::movable_range, 0, 39, 18}}},
};

// A failed expectation does not stop the walk, so one wrong line may bring further failures behind
// it. The first one reported is the one to look at.
TEST(ArrowPlacement, StandsWhereTheBlockIs) {
    for (const Walk& walk : kWalks) {
        GuideState s;
        // The line counts come from the same lookup that the walk's own steps use, so the
        // template's length is not repeated here.
        for (S start : {S::index, S::template_, S::index})
            s.RecordStep(-1, start, 0, ArgumentsOf(start).lineCount);
        for (std::size_t i = 0; i < walk.steps.size(); ++i) {
            const Expect& e = walk.steps[i];
            const StepArguments a = ArgumentsOf(e.type);
            s.RecordStep(a.newest ? -1 : e.object, e.type, a.mode, a.lineCount);
            const RecordedStep& step = s.LatestStep();
            if (e.line >= 0) {
                EXPECT_EQ(step.m_line, e.line) << walk.name << ", step " << i;
            }
            if (e.lineCount >= 0) {
                EXPECT_EQ(step.m_lineCount, e.lineCount) << walk.name << ", step " << i;
            }
            // Checked for each step, also for those whose line and count are both -1.
            EXPECT_EQ(step.m_mode, a.mode);
        }
    }
}

TEST(ArrowPlacement, TemplateArrowStandsOnTheFirstLine) {
    GuideState s;
    s.RecordStep(-1, S::index, 0, 0);
    s.RecordStep(-1, S::template_, 0, 45);
    EXPECT_EQ(s.LatestStep().m_line, 0);
    EXPECT_EQ(s.LatestStep().m_lineCount, 45);
    EXPECT_FALSE(s.LatestStepHasNoArrow());
}

TEST(ArrowPlacement, RemovingWhatWasNeverAddedPointsAtTheFirstLine) {
    GuideState s;
    s.RecordStep(-1, S::add_character, 0, 8);
    s.RecordStep(0, S::delete_operate, 2, 8);
    EXPECT_EQ(s.LatestStep().m_line, 0);
    s.RecordStep(-1, S::delete_movable_range, 2, 18);
    EXPECT_EQ(s.LatestStep().m_line, 0);
}

}  // namespace
