// The script check of a script whose code is the guide's but whose empty
// lines are not, in the real program under Xvfb: the template pasted, one
// empty line deleted, F7. What a person sees: the box telling from which
// line the arrows are off and what to do (its text copied with Ctrl+C), the
// line marked in the margin and scrolled to as to an arrow; then the empty
// line put back and the check saying nothing is off; then two empty lines
// too many and the box saying to delete them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTest.h"

namespace {

const Rgb kDepartureMark{190, 160, 255};

class ShiftedScriptWindow : public WindowTest {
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

    Rect MarkOn(const Screenshot& shot) const {
        return shot.Find(program->MarginOn(shot), [](const Rgb& c) { return Near(c, kDepartureMark, 0); });
    }

    // The template page's fragment, copied with the first click in the
    // page, pasted at its red arrow.
    void PasteTheTemplate() {
        FollowLink(0);
        ASSERT_TRUE(Until("the template page's red arrow", [&] { return !program->Arrow(TakeScreenshot(), kArrowRed).Empty(); }));
        Click(program->Guide().left + 40, program->Guide().top + 12);
        ASSERT_TRUE(Until("the template copied", [] { return ClipboardBytes().rfind("#include \"e3dhsp3.as\"", 0) == 0; }));
        const Rect arrow = program->Arrow(TakeScreenshot(), kArrowRed);
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
        ASSERT_TRUE(Until("the pasted template's line numbers", [&] { return program->MarginHasNumbers(TakeScreenshot()); }));
    }

    // F7, and the box's text, copied as in any box of Windows; the box
    // closed with Return.
    std::string CheckAndReadBox(const std::string& stage) {
        PressKeys("F7");
        const std::string text = ReadNotice("LumoStudio", stage);
        FocusWindow(program->Window());
        return text;
    }

    // The text of the editor's line on row y from its first letter on, read
    // as a person would: selected from Home to End and copied. The copy is
    // known to have come once the clipboard no longer holds what was put
    // there before.
    std::string LineAt(int y) {
        const std::string before = "\x01 before the copy of the line";
        OfferOnClipboard(before);
        Until("the clipboard to hold what was put there", [&] { return ClipboardBytes() == before; });
        program->ClickEditorAt(y);
        PressKeys("Home shift+End ctrl+c");
        std::string text;
        Until("the line copied", [&] { return (text = ClipboardBytes()) != before; });
        PressKeys("Home");
        return text;
    }
};

TEST_F(ShiftedScriptWindow, TellsFromWhichLineTheArrowsAreOffAndHowToSetThemRight) {
    PasteTheTemplate();
    // The empty line between "sdim pathbuf" (line 17) and "screen" deleted.
    PressKeys("ctrl+Home");
    for (int i = 0; i < 17; ++i)
        PressKeys("Down");
    PressKeys("Delete");
    program->Stage("shifted-01-an-empty-line-deleted");

    EXPECT_EQ(CheckAndReadBox("shifted-02-box"),
              "スクリプトはガイドの通りですが、空行の数がガイドと違うため、18行目から下では、ガイドの矢印が1行下の行を指します。\n\n"
              "18行目に空行を1行追加してください。");

    // Line 18 marked, standing 4 lines below the top as an arrow's line
    // would, and it is the line "screen" that moved up.
    Screenshot marked;
    Rect mark;
    ASSERT_TRUE(Until("the marked line", [&] { return !(mark = MarkOn(marked = TakeScreenshot())).Empty(); }));
    marked = program->Stage("shifted-03-marked");
    const Rect margin = program->MarginOn(marked);
    EXPECT_GT(mark.Height(), 8);
    EXPECT_NEAR(mark.top - margin.top, 4 * mark.Height(), 1) << "scrolled as to an arrow";
    EXPECT_EQ(LineAt(mark.CentreY()), "screen 0, 640, 480, 1");

    // The empty line put back where the box says, as a new line after the
    // one above: the mark goes with the edit, and the check then finds the
    // script as guided, with no box.
    const int statusBefore = program->StatusTextRight(TakeScreenshot());
    PressKeys("Up End Return");
    Until("the mark gone with the edit", [&] { return MarkOn(TakeScreenshot()).Empty(); });
    PressKeys("F7");
    Until("the status bar's answer", [&] { return program->StatusTextRight(TakeScreenshot()) != statusBefore; });
    // The check writes the status bar only when it has no box to show.
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "no box when the script is the guide's line for line";
    const Screenshot same = program->Stage("shifted-04-as-guided");
    EXPECT_TRUE(MarkOn(same).Empty());

    // Two empty lines more above the first line.
    PressKeys("ctrl+Home Return Return");
    EXPECT_EQ(CheckAndReadBox("shifted-05-box"),
              "スクリプトはガイドの通りですが、空行の数がガイドと違うため、1行目から下では、ガイドの矢印が2行上の行を指します。\n\n"
              "1行目から空行（またはコメントだけの行）を2行削除してください。");
    ASSERT_TRUE(Until("the first line marked", [&] { return !(mark = MarkOn(TakeScreenshot())).Empty(); }));
    const Screenshot top = program->Stage("shifted-06-first-line-marked");
    EXPECT_NEAR(mark.top, program->MarginOn(top).top, 2) << "the first line, at the top";
}

}  // namespace
