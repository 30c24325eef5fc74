// The script check in the real program under Xvfb: a block pasted past a
// line of code below its arrow, F7, and what a person sees: the box (its
// text copied with Ctrl+C), the editor scrolled to the block, its line
// marked in the margin; then the block moved to the arrow and the check
// saying so in the status bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LumoStudioWindow.h"

namespace {

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = LUMO_ARTIFACT_DIR;
const Rgb kDepartureMark{190, 160, 255};

bool IsDarkText(const Rgb& c) { return c.r + c.g + c.b < 200; }

class ScriptCheckWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(kArtifacts);
        ASSERT_TRUE(program.Start()) << program.ErrorOutput();
    }
    void TearDown() override {
        program.CloseNotices();
        if (program.Running()) {
            EXPECT_EQ(program.Exit(), 0);
        }
    }

    void FollowLink(int k) {
        const Screenshot shot = program.WaitForGuide();
        const std::vector<Rect> links = program.Links(shot);
        ASSERT_FALSE(links.empty());
        const Rect& link = k < 0 ? links.back() : links.at(std::size_t(k));
        Click(link.left + 4, link.CentreY());
        MovePointer(program.Margin().right + 200, program.Margin().top + 10);
        Pause(500);
        program.WaitForGuide();
    }

    // The first click in a page copies its fragment; the caret then goes
    // to the start of the arrow's line.
    void CopyAndGoToArrow() {
        Click(program.Guide().left + 40, program.Guide().top + 12);
        Pause(400);
        const Rect arrow = program.Arrow(TakeScreenshot(), kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program.ClickEditorAt(arrow.CentreY());
        PressKeys("Home");
    }

    // The text of the program's box, copied as in any box of Windows, and
    // the box closed with Return.
    std::string ReadAndCloseBox(const std::string& stage) {
        std::vector<std::string> boxes;
        for (int i = 0; i < 50 && boxes.empty(); ++i, Pause(100))
            boxes = FindWindows("^LumoStudio$");
        if (boxes.empty())
            return {};
        FocusWindow(boxes.front());
        Pause(300);
        program.Stage(stage);
        PressKeys("ctrl+c");
        Pause(300);
        const std::string text = ClipboardBytes();
        PressKeys("Return");
        Pause(400);
        return text;
    }

    // The status bar's message as wide as its dark pixels reach.
    int StatusTextWidth(const Screenshot& shot) const {
        const Rect& status = program.StatusBar();
        const Rect text = shot.Find({status.left, status.top, status.right - 200, status.bottom}, IsDarkText);
        return text.Empty() ? 0 : text.Width();
    }

    LumoStudioWindow program{kAppDir, kArtifacts};
};

TEST_F(ScriptCheckWindow, MarksScrollsAndTellsWhereABlockStrayedThenSaysAllIsAsGuided) {
    FollowLink(0);  // the template page
    CopyAndGoToArrow();
    PressKeys("ctrl+v");
    Pause(400);
    FollowLink(-1);  // home
    FollowLink(0);  // a new object: its load block, arrow at line 24
    CopyAndGoToArrow();
    // "左のスクリプトをクリップボードにコピーしました", 22 characters.
    const int copiedWidth = StatusTextWidth(TakeScreenshot());
    // Two lines lower: past the line "chkfps1 = 0".
    PressKeys("Down Down");
    PressKeys("ctrl+v");
    Pause(400);
    program.Stage("check-01-pasted-off-the-arrow");

    PressKeys("F7");
    const std::string box = ReadAndCloseBox("check-02-box");
    EXPECT_EQ(box,
              "27行目からのブロックは、ガイドと違う場所に貼り付けられています:\n\n"
              "    pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"\n"
              "    E3DSigLoad pathbuf.0, hsid(0)\n"
              "    E3DSetPos hsid(0), 0, 0, 0\n"
              "    …\n\n"
              "ガイドでは、このブロックは24行目に入ります。");

    // Line 27 marked, standing 4 lines below the top as the arrow's line
    // would; the arrow stays at line 24, three lines above it.
    const Screenshot marked = program.Stage("check-03-marked");
    const Rect margin = program.MarginOn(marked);
    const Rect band = marked.Find(margin, [](const Rgb& c) { return Near(c, kDepartureMark, 0); });
    ASSERT_FALSE(band.Empty()) << "the departing line is marked";
    const int lineHeight = band.Height();
    EXPECT_GT(lineHeight, 8);
    EXPECT_NEAR(band.top - margin.top, 4 * lineHeight, 1) << "scrolled as to an arrow";
    const Rect arrow = program.Arrow(marked, kArrowRed);
    ASSERT_FALSE(arrow.Empty());
    EXPECT_NEAR(band.top - arrow.top, 3 * lineHeight, 2);
    EXPECT_LT(band.right, arrow.left) << "the mark leaves the arrow's room";

    // The block moved to the arrow: cut from line 26, pasted at line 24.
    program.ClickEditorAt(band.CentreY());
    PressKeys("Home Up shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down ctrl+x");
    Pause(300);
    PressKeys("Up Up ctrl+v");
    Pause(400);
    const Screenshot moved = program.Stage("check-04-moved-to-the-arrow");
    EXPECT_TRUE(moved.Find(program.MarginOn(moved), [](const Rgb& c) { return Near(c, kDepartureMark, 0); }).Empty())
        << "an edit takes the mark away";

    PressKeys("F7");
    Pause(800);
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "no box when the script is the guide's";
    const Screenshot same = program.Stage("check-05-as-guided");
    EXPECT_TRUE(same.Find(program.MarginOn(same), [](const Rgb& c) { return Near(c, kDepartureMark, 0); }).Empty());
    // "ガイドの通りです", eight characters of the same font.
    const int width = StatusTextWidth(same);
    EXPECT_GT(width * 22 * 100, copiedWidth * 8 * 85) << width << " against " << copiedWidth;
    EXPECT_LT(width * 22 * 100, copiedWidth * 8 * 115) << width << " against " << copiedWidth;
}

}  // namespace
