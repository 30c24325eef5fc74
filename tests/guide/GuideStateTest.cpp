/*
 * Checks how the guide's state follows the pages a user visits, and how one recorded step becomes
 * bytes and comes back. The guide tests send each visit through one helper, which takes the page's
 * mode and line count from the step table, and then read the flags, the current object and the
 * latest step. Order matters within a test, because a visit acts on the state the earlier ones
 * left. The tests of a single step need no guide: they store and load it through a byte stream.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <vector>

#include "RecordStream.h"
#include "GuideState.h"
#include "GuideStepTable.h"

namespace {

using S = StepType;

// Pages the step table marks as addressing the newest object pass -1, which RecordStep resolves to
// the object count minus one. For them the object argument is ignored; for the other pages it is
// the number recorded.
void Go(GuideState& s, S type, std::int32_t object = 0) {
    const StepArguments a = ArgumentsOf(type);
    s.RecordStep(a.newest ? -1 : object, type, a.mode, a.lineCount);
}

TEST(GuideState, ResetGivesAFreshGuide) {
    GuideState s;
    Go(s, S::index);
    Go(s, S::add_character);
    Go(s, S::change_move_camera, 0);
    // From here on the visits move the sound state and the three scene flags away from their fresh
    // values, so a reset that skipped one of them would show.
    Go(s, S::play_sound_file);
    Go(s, S::add_ground);
    Go(s, S::intersect_ground);
    Go(s, S::movable_range);
    s.Reset();

    EXPECT_EQ(s.HistorySize(), 0u);
    EXPECT_EQ(s.Flags().ObjectCount(), 0);
    EXPECT_EQ(s.CurrentObject(), 0);
    EXPECT_EQ(s.Flags().cameraKind, 22);
    EXPECT_EQ(s.Flags().prevCameraKind, 22) << "after a reset the template's camera is the previous kind too";
    EXPECT_EQ(s.Flags().soundState, 30);
    EXPECT_FALSE(s.Flags().hasGround);
    EXPECT_FALSE(s.Flags().groundCollision);
    EXPECT_FALSE(s.Flags().hasMovableRange);
    EXPECT_FALSE(s.LatestStepHasNoArrow());
    EXPECT_EQ(s.BuildSnippet(false), "");
}

TEST(GuideState, ObjectsAreNumberedInOrderAndNeverReused) {
    GuideState s;
    Go(s, S::index);
    EXPECT_EQ(s.CurrentObject(), -1) << "the newest object while none exists";
    Go(s, S::add_character);
    EXPECT_EQ(s.CurrentObject(), 0);
    Go(s, S::add_character);
    Go(s, S::add_character);
    Go(s, S::index);
    EXPECT_EQ(s.CurrentObject(), 2);

    Go(s, S::operate_character, 0);
    Go(s, S::delete_character, 0);
    // Deleting object 0 clears its existence bit but leaves the count at 3. The count gives the
    // next number, so the addition below makes object 3 and does not take over the freed 0.
    EXPECT_EQ(s.Flags().ObjectCount(), 3);
    EXPECT_FALSE(s.Flags().ObjectExists(0));
    EXPECT_TRUE(s.Flags().ObjectOperated(0)) << "the other bits keep their values";
    Go(s, S::add_character);
    EXPECT_EQ(s.CurrentObject(), 3);
    Go(s, S::sound);
    Go(s, S::disp_character);
    EXPECT_EQ(s.LatestStep().m_object, 3) << "the display page always addresses the newest object";
}

TEST(GuideState, EachStepChangesItsFlag) {
    struct Case {
        S type;
        bool (GuideFlags::*flag)(std::int32_t) const;
        bool after;
    };
    // The order is part of the test: a page that sets a bit stands right before the page that
    // clears it, so a false result means a change. The erase page leaves the object existing; the
    // delete page after it is the one that clears the bit.
    const Case cases[] = {
        {S::animation_character, &GuideFlags::ObjectAnimated, true},
        {S::delete_pose, &GuideFlags::ObjectAnimated, false},
        {S::operate_character, &GuideFlags::ObjectOperated, true},
        {S::delete_operate, &GuideFlags::ObjectOperated, false},
        {S::conflict_character, &GuideFlags::ObjectCollides, true},
        {S::delete_conflict, &GuideFlags::ObjectCollides, false},
        {S::random_move, &GuideFlags::ObjectWanders, true},
        {S::delete_random_move, &GuideFlags::ObjectWanders, false},
        {S::erase_character, &GuideFlags::ObjectExists, true},
        {S::delete_character, &GuideFlags::ObjectExists, false},
    };
    // Object 1 takes all the steps of the table, while object 0 is there to show that they leave
    // its existence bit alone.
    GuideState s;
    Go(s, S::add_character);
    Go(s, S::add_character);
    for (const Case& c : cases) {
        Go(s, c.type, 1);
        EXPECT_EQ((s.Flags().*c.flag)(1), c.after) << static_cast<int>(c.type);
    }
    EXPECT_TRUE(s.Flags().ObjectExists(0));

    // The animation bit goes with the first page of its two-page removal.
    GuideState t;
    Go(t, S::add_character);
    Go(t, S::animation_character, 0);
    Go(t, S::delete_pose, 0);
    EXPECT_FALSE(t.Flags().ObjectAnimated(0));
    Go(t, S::delete_animation, 0);
    EXPECT_FALSE(t.Flags().ObjectAnimated(0));
}

TEST(GuideState, SceneFlagsFollowTheirPages) {
    GuideState s;
    Go(s, S::add_character);
    Go(s, S::add_character);
    Go(s, S::add_character);
    Go(s, S::change_move_camera, 2);
    Go(s, S::change_normal_camera);
    EXPECT_EQ(s.Flags().cameraKind, 22);
    // The previous kind is the one the last camera change left behind, here the 24 of the moving
    // camera.
    EXPECT_EQ(s.Flags().prevCameraKind, 24);

    const std::pair<S, std::int32_t> sounds[] = {{S::play_sound_file, 28}, {S::modify_sound_file, 29}, {S::delete_sound_file, 30}};
    for (auto [type, state] : sounds) {
        Go(s, type);
        EXPECT_EQ(s.Flags().soundState, state);
    }

    Go(s, S::add_ground);
    Go(s, S::intersect_ground);
    Go(s, S::movable_range);
    EXPECT_TRUE(s.Flags().hasGround && s.Flags().groundCollision && s.Flags().hasMovableRange);
    Go(s, S::delete_intersect_ground);
    Go(s, S::delete_movable_range);
    Go(s, S::delete_ground);
    EXPECT_FALSE(s.Flags().hasGround || s.Flags().groundCollision || s.Flags().hasMovableRange);
}

TEST(GuideState, ChangingTheRangeTakesTheRangeBlockOut) {
    // Its page asks the user to delete the block, as the removal page does.
    GuideState s;
    Go(s, S::add_ground);
    Go(s, S::movable_range);
    Go(s, S::modify_movable_range);
    EXPECT_FALSE(s.Flags().hasMovableRange);
    // Go passes the mode and line count straight from the step table, so these two expectations
    // check the table's row for the page, not a calculation of the guide.
    EXPECT_EQ(s.LatestStep().m_mode, EditDelete);
    EXPECT_EQ(s.LatestStep().m_lineCount, 18);
}

TEST(GuideState, OnlyMenuStepsHaveNoArrow) {
    GuideState s;
    const std::pair<S, bool> cases[] = {
        {S::index, true},         {S::sound, true},          {S::ground, true},        {S::addition, true},
        {S::modification, true},  {S::deletion, true},       {S::change_camera, true}, {S::template_, false},
        {S::add_character, false}, {S::change_normal_camera, false}, {S::delete_ground, false},
    };
    // One guide takes all the visits in turn, so going from true at change_camera to false at
    // template_ also shows that earlier menu steps do not linger in the answer.
    for (auto [type, noArrow] : cases) {
        Go(s, type);
        EXPECT_EQ(s.LatestStepHasNoArrow(), noArrow) << static_cast<int>(type);
    }
}

TEST(GuideState, ObjectNumbersNamingNoObjectAreHarmless) {
    GuideState s;
    Go(s, S::disp_character);  // no object yet: the newest is -1
    EXPECT_EQ(s.LatestStep().m_object, -1);
    Go(s, S::add_character);
    // With one object made, 1 is the first number past the end, and INT32_MAX is the number at
    // which adding one would overflow.
    const std::int32_t wild[] = {1, 7, 1000000, INT32_MAX};
    const S pages[] = {S::animation_character, S::operate_character, S::conflict_character, S::random_move,
                       S::delete_character,    S::delete_pose,       S::progress_character, S::modify_qua_file};
    for (std::int32_t n : wild)
        for (S page : pages)
            Go(s, page, n);
    // The disp_character and add_character visits make 2, and 4 numbers times 8 pages make 32, so
    // the history holds 34 steps.
    EXPECT_EQ(s.HistorySize(), 2u + std::size(wild) * std::size(pages)) << "every visit is still recorded";
    EXPECT_EQ(s.Flags().ObjectCount(), 1);
    EXPECT_TRUE(s.Flags().ObjectExists(0));
    // Reading is as tolerant as recording: a number past the end or below zero answers false.
    EXPECT_FALSE(s.Flags().ObjectExists(1) || s.Flags().ObjectAnimated(INT32_MAX) || s.Flags().ObjectOperated(-5));

    // Out-of-range blocks are not counted: the next object still goes at 31.
    Go(s, S::add_character);
    EXPECT_EQ(s.LatestStep().m_line, 31);
}

TEST(RecordedStep, SerializesItsFiveFieldsLittleEndian) {
    RecordedStep step{2, 0, 0, 23, 8};
    RecordStream out = RecordStream::ForStoring();
    step.StoreOrLoad(out);
    const std::vector<std::uint8_t> expected = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x17, 0, 0, 0, 8, 0, 0, 0};
    EXPECT_EQ(out.Bytes(), expected);

    RecordedStep negative{44, -1, 2, 0x01020304, -2};
    RecordStream out2 = RecordStream::ForStoring();
    negative.StoreOrLoad(out2);
    // Byte 4 is the low byte of the object, 0xFF for -1. The line fills bytes 12 to 15, lowest
    // byte first, so 0x01020304 starts with 0x04 and ends with 0x01.
    EXPECT_EQ(out2.Bytes()[4], 0xFF);
    EXPECT_EQ(out2.Bytes()[12], 0x04);
    EXPECT_EQ(out2.Bytes()[15], 0x01);

    RecordStream in = RecordStream::ForLoading(out2.Bytes());
    RecordedStep loaded;
    loaded.StoreOrLoad(in);
    EXPECT_EQ(loaded.m_type, 44);
    EXPECT_EQ(loaded.m_object, -1);
    EXPECT_EQ(loaded.m_mode, 2);
    EXPECT_EQ(loaded.m_line, 0x01020304);
    EXPECT_EQ(loaded.m_lineCount, -2);
}

TEST(RecordedStep, LoadingFromTooFewBytesKeepsTheRest) {
    // Six bytes hold the whole type, 9, and half of the object. The half is not used: the object
    // keeps 2 and does not become 1.
    RecordStream in = RecordStream::ForLoading({9, 0, 0, 0, 1, 0});
    RecordedStep loaded{1, 2, 3, 4, 5};
    loaded.StoreOrLoad(in);
    EXPECT_EQ(loaded.m_type, 9);
    EXPECT_EQ(loaded.m_object, 2);
    EXPECT_EQ(loaded.m_lineCount, 5);
}

}  // namespace
