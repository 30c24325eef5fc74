/*
 * Walks a SimulatedUser through guide pages and compares the script it ends up with. Visit returns
 * an empty string when the page's arrow was right, so every visit is a check in itself; the tests
 * add line positions, line counts or the whole text on top. Visits build on the recorded state, so
 * their order matters: the walks here open with index, template_ and index again before anything
 * else.
 */
#include <gtest/gtest.h>

#include <random>

#include "SimulatedUser.h"
#include "Snippets.h"

namespace {

using S = StepType;

// A failed ASSERT_EQ returns from this helper only: the pages left in the list are skipped, but
// the calling test goes on.
void VisitAll(SimulatedUser& user, const std::vector<PageVisit>& pages) {
    for (const PageVisit& page : pages)
        ASSERT_EQ(user.Visit(page), "") << "at step " << static_cast<int>(page.type) << " for object " << page.object;
}

std::vector<std::string> Template() { return SplitLines(FindSnippet(S::template_)->text); }

TEST(SimulatedUser, FirstRunCourse) {
    SimulatedUser user;
    VisitAll(user, {{S::index}, {S::template_}, {S::index}, {S::add_character}, {S::disp_character}, {S::index},
                    {S::addition, 0}, {S::animation_character, 0}, {S::pose_character, 0}, {S::progress_character, 0}});
    const auto& script = user.Script();
    // 49 + 8 + 4 + 6 + 2 makes 69 lines. This is an assert, not an expect, because the zero-based
    // indexes below must exist.
    ASSERT_EQ(script.size(), 49u + 8 + 4 + 6 + 2);
    EXPECT_EQ(script[26], "\tE3DSigLoad pathbuf.0, hsid(0)");
    EXPECT_EQ(script[34], "\tE3DAddMotion hsid(0), pathbuf.0, motid1, framemax1");
    EXPECT_EQ(script[48], "\tE3DSetNewPose hsid(0), frameno0");
    EXPECT_EQ(script[54], "\t\tE3DRender scid1, hsid(0), 0, frameno0, 0");
}

TEST(SimulatedUser, TakingEverythingOutRestoresTheTemplate) {
    SimulatedUser user;
    VisitAll(user, {{S::index}, {S::template_}, {S::index}});
    for (const auto& pages : std::vector<std::vector<PageVisit>>{
             {{S::add_character}, {S::disp_character}},
             {{S::addition, 0}, {S::animation_character, 0}, {S::pose_character, 0}, {S::progress_character, 0}},
             {{S::addition, 0}, {S::operate_character, 0}},
             {{S::addition, 0}, {S::conflict_character, 0}},
             {{S::addition, 0}, {S::random_move, 0}},
             {{S::change_camera}, {S::change_move_camera, 0}},
             {{S::sound}, {S::play_sound_file}},
             {{S::ground}, {S::add_ground}, {S::disp_ground}},
             {{S::ground}, {S::intersect_ground}},
             {{S::ground}, {S::movable_range}},
         })
        VisitAll(user, pages);
    EXPECT_EQ(user.Script().size(), 49u + 8 + 4 + 6 + 2 + 8 + 18 + 4 + 2 + 2 + 4 + 4 + 10 + 18);

    // Takes things out in the reverse of the order above. progress_character has no visit of its
    // own here, yet its line must be gone too for the last comparison to hold.
    for (const auto& pages : std::vector<std::vector<PageVisit>>{
             {{S::ground}, {S::delete_movable_range}},
             {{S::ground}, {S::delete_intersect_ground}},
             {{S::ground}, {S::delete_disp_ground}, {S::delete_ground}},
             {{S::sound}, {S::delete_sound_file}},
             {{S::change_camera}, {S::change_normal_camera}},
             {{S::deletion, 0}, {S::delete_random_move, 0}},
             {{S::deletion, 0}, {S::delete_conflict, 0}},
             {{S::deletion, 0}, {S::delete_operate, 0}},
             {{S::deletion, 0}, {S::delete_pose, 0}, {S::delete_animation, 0}},
             {{S::deletion, 0}, {S::erase_character, 0}, {S::delete_character, 0}},
         })
        VisitAll(user, pages);
    EXPECT_EQ(user.Script(), Template());
}

// Thousands of steps through the menus, removals and re-additions included:
// the user checks every arrow before following it.
TEST(SimulatedUser, RandomWalksNeverMeetAWrongArrow) {
    // Fixed seeds make a failing walk repeatable with the same standard library.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 random(seed);
        SimulatedUser user;
        VisitAll(user, {{S::index}, {S::template_}, {S::index}});
        std::size_t visits = 0;
        // Checked between choices only, so a walk ends back on the home page and may run a few
        // visits past 2500.
        while (visits < 2500) {
            const auto choices = user.Choices();
            // Both ends of the range count, hence size() - 1; choices must not be empty, or the
            // bound would wrap round.
            const auto& pages = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
            for (const PageVisit& page : pages) {
                const std::string error = user.Visit(page);
                ASSERT_EQ(error, "") << "seed " << seed << ", visit " << visits << ", step " << static_cast<int>(page.type)
                                     << " for object " << page.object;
                ++visits;
            }
        }
        EXPECT_GT(user.State().Flags().ObjectCount(), 1) << "the walk should have built something";
    }
}

}  // namespace
