// The script check in the real program under Xvfb: a block pasted past a
// line of code below its arrow, F7, and what a person sees: the box (its
// text copied with Ctrl+C), the editor scrolled to the block, its line
// marked in the margin; then the block moved to the arrow and the check
// saying so in the status bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowTest.h"

namespace {

const Rgb kDepartureMark{190, 160, 255};

bool IsDarkText(const Rgb& c) { return c.r + c.g + c.b < 200; }

class ScriptCheckWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(Start()) << program->ErrorOutput();
    }
    void TearDown() override {
        if (!program) return;
        program->CloseNotices();
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // The first click in a page copies its fragment; the caret then goes
    // to the start of the arrow's line.
    void CopyAndGoToArrow() {
        Click(program->Guide().left + 40, program->Guide().top + 12);
        Until("the fragment on the clipboard", [] { return !ClipboardBytes().empty(); });
        const Rect arrow = program->Arrow(TakeScreenshot(), kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("Home");
    }

    // The status bar's message as wide as its dark pixels reach.
    int StatusTextWidth(const Screenshot& shot) const {
        const Rect& status = program->StatusBar();
        const Rect text = shot.Find({status.left, status.top, status.right - 200, status.bottom}, IsDarkText);
        return text.Empty() ? 0 : text.Width();
    }

};

TEST_F(ScriptCheckWindow, MarksScrollsAndTellsWhereABlockStrayedThenSaysAllIsAsGuided) {
    FollowLink(0);  // the template page
    CopyAndGoToArrow();
    PressKeys("ctrl+v");
    FollowLink(-1);  // home
    FollowLink(0);  // a new object: its load block, arrow at line 24
    CopyAndGoToArrow();
    // "左のスクリプトをクリップボードにコピーしました", 22 characters.
    Until("the copy message", [&] { return StatusTextWidth(TakeScreenshot()) > 150; });
    const int copiedWidth = StatusTextWidth(Settled(program->StatusBar()));
    // Two lines lower: past the line "chkfps1 = 0".
    PressKeys("Down Down");
    PressKeys("ctrl+v");
    program->Stage("check-01-pasted-off-the-arrow");

    PressKeys("F7");
    const std::string box = ReadNotice("LumoStudio", "check-02-box");
    EXPECT_EQ(box,
              "27行目からのブロックは、ガイドと違う場所に貼り付けられています:\n\n"
              "    pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"\n"
              "    E3DSigLoad pathbuf.0, hsid(0)\n"
              "    E3DSetPos hsid(0), 0, 0, 0\n"
              "    …\n\n"
              "ガイドでは、このブロックは24行目に入ります。");

    // Line 27 marked, standing 4 lines below the top as the arrow's line
    // would; the arrow stays at line 24, three lines above it.
    Until("the departing line marked", [&] {
        const Screenshot shot = TakeScreenshot();
        return !shot.Find(program->MarginOn(shot), [](const Rgb& c) { return Near(c, kDepartureMark, 0); }).Empty();
    });
    Settled(program->Editor());
    const Screenshot marked = program->Stage("check-03-marked");
    const Rect margin = program->MarginOn(marked);
    const Rect band = marked.Find(margin, [](const Rgb& c) { return Near(c, kDepartureMark, 0); });
    ASSERT_FALSE(band.Empty()) << "the departing line is marked";
    const int lineHeight = band.Height();
    EXPECT_GT(lineHeight, 8);
    EXPECT_NEAR(band.top - margin.top, 4 * lineHeight, 1) << "scrolled as to an arrow";
    const Rect arrow = program->Arrow(marked, kArrowRed);
    ASSERT_FALSE(arrow.Empty());
    EXPECT_NEAR(band.top - arrow.top, 3 * lineHeight, 2);
    EXPECT_LT(band.right, arrow.left) << "the mark leaves the arrow's room";

    // The block moved to the arrow: cut from line 26, pasted at line 24.
    program->ClickEditorAt(band.CentreY());
    PressKeys("Home Up shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down ctrl+x");
    PressKeys("Up Up ctrl+v");
    Until("an edit to take the mark away", [&] {
        const Screenshot shot = TakeScreenshot();
        return shot.Find(program->MarginOn(shot), [](const Rgb& c) { return Near(c, kDepartureMark, 0); }).Empty();
    });
    Settled(program->Editor());
    const Screenshot moved = program->Stage("check-04-moved-to-the-arrow");
    EXPECT_TRUE(moved.Find(program->MarginOn(moved), [](const Rgb& c) { return Near(c, kDepartureMark, 0); }).Empty())
        << "an edit takes the mark away";

    const int movedWidth = StatusTextWidth(moved);
    PressKeys("F7");
    // The check's answer shows in the status bar; a box would come with it.
    Until("the check's answer in the status bar", [&] { return StatusTextWidth(TakeScreenshot()) != movedWidth; });
    const Screenshot same = Settled(program->StatusBar());
    program->Stage("check-05-as-guided");
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "no box when the script is the guide's";
    EXPECT_TRUE(same.Find(program->MarginOn(same), [](const Rgb& c) { return Near(c, kDepartureMark, 0); }).Empty());
    // "ガイドの通りです", eight characters of the same font.
    const int width = StatusTextWidth(same);
    EXPECT_GT(width * 22 * 100, copiedWidth * 8 * 85) << width << " against " << copiedWidth;
    EXPECT_LT(width * 22 * 100, copiedWidth * 8 * 115) << width << " against " << copiedWidth;
}

}  // namespace
