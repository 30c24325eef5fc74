// The mouse wheel over a fragment block of the guide, in the real program
// under Xvfb: on a page taller than the pane, with a fragment line longer
// than the pane is wide, the wheel scrolls the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "WindowTest.h"

namespace {


// A red fragment block: its background and its text.
const Rgb kBlockBackground{255, 243, 243};
const Rgb kBlockText{192, 0, 0};

Rect TextIn(const Screenshot& shot, const Rect& block) {
    return shot.Find(block, [](const Rgb& c) { return Near(c, kBlockText, 40); });
}

using GuideWheel = WindowTest;

TEST_F(GuideWheel, TheWheelOverAFragmentBlockScrollsThePage) {
    ASSERT_TRUE(Start()) << program->ErrorOutput();

    // The template, a first object shown, then through the home page's
    // ground menu to a ground: its page shows the ground's load block with
    // its long line. The first click in a page with a fragment copies it;
    // the next one follows the link.
    const std::vector<int> course = {0, -1, 0, -1, -1, 4, 0};
    for (int link : course) {
        // A click on the text copies a fragment where the page has one, and
        // does nothing where it has none: what it does is over once the
        // program has taken the link's click after it.
        Click(program->Guide().left + 40, program->Guide().top + 12);
        MovePointerAway();
        const Screenshot shot = program->WaitForGuide();
        const std::vector<Rect> links = program->Links(shot);
        ASSERT_GT(links.size(), std::size_t(std::max(link, 0)));
        FollowLink(link);
    }
    // A lower window makes the page taller than the pane.
    const Rect frame = WindowGeometry(program->Window());
    ::Run("xdotool windowsize --sync " + program->Window() + " " + std::to_string(frame.Width()) + " 440");
    Settled(ScreenArea());
    ASSERT_TRUE(program->Measure());
    const Screenshot before = program->WaitForGuide();
    program->Stage("wheel-1-before");
    const Rect block = before.Find(program->Guide(), [](const Rgb& c) { return Near(c, kBlockBackground, 2); });
    ASSERT_FALSE(block.Empty()) << "the page shows a fragment block";
    ASSERT_GT(block.top, program->Guide().top + 40) << "the page has room to scroll up";

    MovePointer(block.CentreX(), block.CentreY());
    ::Run("xdotool click --repeat 3 --delay 100 5");
    const Screenshot after = program->WaitForGuide();
    program->Stage("wheel-2-after");
    const Rect moved = after.Find(program->Guide(), [](const Rgb& c) { return Near(c, kBlockBackground, 2); });
    EXPECT_LT(moved.top, block.top - 40) << "the page scrolled up under the pointer";
    EXPECT_EQ(TextIn(after, moved).left, TextIn(before, block).left) << "the block's text did not move sideways";
    EXPECT_EQ(program->Exit(), 0);
}

}  // namespace
