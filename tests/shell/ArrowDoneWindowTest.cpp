// The arrow in the real program under Xvfb once the user has done what it
// asks: the copied fragment pasted elsewhere and at the red arrow's line,
// the lines at the blue arrow deleted, and undo; what a person sees of it
// in the margin (a filled arrow, or a tick where the step is done), in the
// status bar and in the editor's text copied out. Then the status bar's
// texts, each gone once it no longer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stdlib.h>

#include "WindowTest.h"

namespace {

bool IsDarkText(const Rgb& c) { return c.r + c.g + c.b < 200; }

// The editor's wavy line under a line with a problem (its own red, apart
// from the arrow's).
const Rgb kProblemUnderline{255, 40, 40};

// The pixels of one colour in the margin. A filled arrow has a row as long
// as the arrow (its shaft and head across the line's middle); the tick of a
// step done is a thin line with no such row.
struct Mark {
    Rect box;
    int longestRow = 0;
    int runs = 0;  // separate runs down the shaft's column: one per arrow

    bool FilledArrow() const { return !box.Empty() && longestRow >= 12; }
    bool Tick() const { return !box.Empty() && longestRow < 8; }
};

Mark MarkOf(const Screenshot& shot, const Rect& margin, const Rgb& colour) {
    const auto is = [&](const Rgb& c) { return Near(c, colour, 40); };
    Mark mark;
    mark.box = shot.Find(margin, is);
    if (mark.box.Empty()) return mark;
    for (int y = mark.box.top; y <= mark.box.bottom; ++y) {
        int run = 0;
        for (int x = mark.box.left; x <= mark.box.right; ++x) {
            run = is(shot.At(x, y)) ? run + 1 : 0;
            mark.longestRow = std::max(mark.longestRow, run);
        }
    }
    bool inside = false;
    for (int y = mark.box.top; y <= mark.box.bottom; ++y) {
        const bool hit = is(shot.At(mark.box.left + 2, y));
        mark.runs += hit && !inside;
        inside = hit;
    }
    return mark;
}

void Type(const std::string& text) { Run("xdotool type --delay 40 '" + text + "'"); }

std::string FreshHome() {
    char folder[] = "/tmp/lumo-home-XXXXXX";
    return mkdtemp(folder);
}

std::size_t LineCount(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')) + 1; }

class ArrowDoneWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(Start(std::string("^") + LumoStudioWindow::kCaption + "$", home)) << program->ErrorOutput();
        idleWidth = StatusTextWidth(program->WaitForGuide());
    }
    void TearDown() override {
        if (!program) return;
        program->CloseNotices();
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // The screen once `holds` is true of it; when it never is, the test
    // fails naming `what`, and the last screen looked at comes back.
    Screenshot ScreenWhen(const std::string& what, const std::function<bool(const Screenshot&)>& holds) {
        Screenshot shot;
        Until(what, [&] { return holds(shot = TakeScreenshot()); });
        return shot;
    }

    Mark MarkOn(const Screenshot& shot, const Rgb& colour) const {
        return MarkOf(shot, program->MarginOn(shot), colour);
    }

    // The status bar's message as wide as its dark pixels reach.
    int StatusTextWidth(const Screenshot& shot) const {
        const Rect& status = program->StatusBar();
        const Rect text = shot.Find({status.left, status.top, status.right - 200, status.bottom}, IsDarkText);
        return text.Empty() ? 0 : text.Width();
    }

    // A click on the page copies its fragment; the red arrow of its step
    // shows, filled. Keeps the width of the copy's message in the bar
    // ("左のスクリプトをクリップボードにコピーしました", 22 characters).
    Rect CopyFragment() {
        const int before = StatusTextWidth(TakeScreenshot());
        Click(program->Guide().left + 40, program->Guide().top + 12);
        const Screenshot shot = ScreenWhen("the copy's message and a filled red arrow", [&](const Screenshot& s) {
            return MarkOn(s, kArrowRed).FilledArrow() && StatusTextWidth(s) > before;
        });
        copiedWidth = StatusTextWidth(shot);
        return MarkOn(shot, kArrowRed).box;
    }

    // The caret to the start of the line at y, and the clipboard pasted there.
    void PasteAt(int y) {
        program->ClickEditorAt(y);
        PressKeys("Home ctrl+v");
    }

    // The red arrow done: a tick on the arrow's line and no arrow at all.
    Screenshot WaitForRedTick(const Rect& arrow, const std::string& what) {
        const Screenshot shot =
            ScreenWhen(what + ": the red tick", [&](const Screenshot& s) { return MarkOn(s, kArrowRed).Tick(); });
        const Mark tick = MarkOn(shot, kArrowRed);
        EXPECT_FALSE(tick.FilledArrow()) << what;
        EXPECT_GE(tick.box.top, arrow.top - 1) << what << ": on the arrow's line";
        EXPECT_LE(tick.box.bottom, arrow.bottom + 1) << what << ": on the arrow's line";
        return shot;
    }

    // The screen once the editor shows a change and then, margin and text,
    // holds still (but for the caret's blinking).
    Screenshot WaitForEditorChange(const Screenshot& before, const std::string& what) {
        ScreenWhen(what + " shows in the editor",
                   [&](const Screenshot& s) { return s.Differences(before, program->Editor()) > 0; });
        SCOPED_TRACE(what + ": the margin and the editor holding still");
        return Settled({program->Margin().left, program->Editor().top, program->Editor().right, program->Editor().bottom});
    }

    // About as wide as a message of `characters` full-width characters, as
    // the copy's message of 22 is.
    bool WidthOf(const Screenshot& shot, int characters) const {
        const int width = StatusTextWidth(shot);
        return width * 22 * 100 > copiedWidth * characters * 80 && width * 22 * 100 < copiedWidth * characters * 120;
    }
    void ExpectWidthOf(const Screenshot& shot, int characters, const std::string& what) const {
        EXPECT_TRUE(WidthOf(shot, characters)) << what << ": " << StatusTextWidth(shot) << " against " << copiedWidth;
    }
    // The screen once the bar's message is as wide as `characters` full-width
    // characters (or, with 0, is the idle one again).
    Screenshot WaitForStatus(int characters, const std::string& what) {
        const auto holds = [&](const Screenshot& s) {
            return characters == 0 ? StatusTextWidth(s) == idleWidth : WidthOf(s, characters);
        };
        const Screenshot shot = ScreenWhen(what, holds);
        EXPECT_TRUE(holds(shot)) << what << ": the bar shows " << StatusTextWidth(shot) << " pixels of text";
        return shot;
    }

    // The template pasted at its red arrow, and the guide back home. The
    // paste leaves the caret at the script's end: back at the top, the
    // arrow's line shows its tick.
    void WriteTemplate() {
        FollowLink(0);
        const Rect arrow = CopyFragment();
        PasteAt(arrow.CentreY());
        PressKeys("ctrl+Home");
        WaitForRedTick(arrow, "the template pasted at its arrow");
        FollowLink(-1);
    }

    // Started again with the same folders, as a user starts the program
    // again the next day.
    void StartAgain() {
        ASSERT_EQ(program->Exit(), 0);
        // The caption marks the restored work as unsaved.
        ASSERT_TRUE(Start(std::string("^\\*?") + LumoStudioWindow::kCaption + "$", home)) << program->ErrorOutput();
        program->WaitForGuide();
    }

    const std::string home = FreshHome();
    int copiedWidth = 0;
    int idleWidth = 0;  // the bar's idle message, "レディ"
};


TEST_F(ArrowDoneWindow, RedArrowIsDoneWhenTheFragmentBeginsAtItsLineNotElsewhereAndComesBackWithUndo) {
    WriteTemplate();
    FollowLink(0);  // a new object: its load block, arrow at line 24
    const Rect arrow = CopyFragment();
    const Screenshot copied = program->Stage("arrow-done-01-red-arrow");

    // Pasted three lines below the arrow, where the guide wants nothing.
    PasteAt(arrow.CentreY() + 3 * (arrow.Height() + 1));
    const Screenshot elsewhere = WaitForEditorChange(copied, "the paste below the arrow");
    program->Stage("arrow-done-02-pasted-elsewhere");
    const Mark still = MarkOn(elsewhere, kArrowRed);
    EXPECT_TRUE(still.FilledArrow()) << "pasting elsewhere leaves the arrow as it is";
    EXPECT_EQ(still.box.top, arrow.top);
    EXPECT_EQ(still.box.bottom, arrow.bottom);
    EXPECT_EQ(StatusTextWidth(elsewhere), copiedWidth) << "the bar still tells of the copy";

    PressKeys("ctrl+z");
    const Screenshot undone = WaitForEditorChange(elsewhere, "undoing the paste elsewhere");
    EXPECT_TRUE(MarkOn(undone, kArrowRed).FilledArrow());

    PasteAt(arrow.CentreY());
    const Screenshot pasted = WaitForRedTick(arrow, "the fragment pasted at the arrow's line");
    program->Stage("arrow-done-03-pasted-at-the-arrow");
    // "貼り付けました", seven characters.
    ExpectWidthOf(pasted, 7, "the bar says it was pasted");

    PressKeys("ctrl+z");
    const Screenshot back = ScreenWhen("undo to bring the filled red arrow back",
                                       [&](const Screenshot& s) { return MarkOn(s, kArrowRed).FilledArrow(); });
    program->Stage("arrow-done-04-paste-undone");
    const Mark again = MarkOn(back, kArrowRed);
    EXPECT_EQ(again.box.top, arrow.top);
    EXPECT_EQ(again.box.bottom, arrow.bottom);
    EXPECT_EQ(StatusTextWidth(back), idleWidth) << "the paste's message has gone with it";
}

TEST_F(ArrowDoneWindow, BlueArrowIsDoneWhenItsLinesAreDeletedAndMarksNoLineThatMovedUp) {
    WriteTemplate();
    FollowLink(0);  // a new object
    PasteAt(CopyFragment().CentreY());
    FollowLink(0);  // its display
    PasteAt(CopyFragment().CentreY());
    FollowLink(-1);  // home
    FollowLink(3);   // "既存のオブジェクト0の機能を削除"
    FollowLink(0);   // "オブジェクト0を削除": its display block at the blue arrow

    const Screenshot marked =
        ScreenWhen("the blue arrow", [&](const Screenshot& s) { return MarkOn(s, kArrowBlue).FilledArrow(); });
    program->Stage("arrow-done-11-blue-arrow");
    ASSERT_TRUE(MarkOn(marked, kArrowBlue).FilledArrow()) << "the blue arrow";
    const Mark blue = MarkOn(marked, kArrowBlue);
    ASSERT_GE(blue.runs, 2) << "the block has lines";
    const int lineHeight = (blue.box.Height() + 1) / blue.runs;
    ASSERT_GT(lineHeight, 8);

    // Selected as a person does: from the first marked line's start, one
    // line down for each marked line, then deleted.
    program->ClickEditorAt(blue.box.top + lineHeight / 2);
    std::string keys = "Home";
    for (int i = 0; i < blue.runs; ++i) keys += " shift+Down";
    PressKeys(keys + " Delete");
    const Screenshot deleted =
        ScreenWhen("the blue tick of the deletion", [&](const Screenshot& s) { return MarkOn(s, kArrowBlue).Tick(); });
    program->Stage("arrow-done-12-blue-lines-deleted");
    const Mark tick = MarkOn(deleted, kArrowBlue);
    EXPECT_FALSE(tick.FilledArrow()) << "no arrow over the lines that moved up";
    EXPECT_EQ(tick.runs, 1) << "one mark";
    EXPECT_GE(tick.box.top, blue.box.top - 1) << "where the deleted lines began";
    EXPECT_LT(tick.box.bottom, blue.box.top + lineHeight) << "within that one line";
    // "削除しました", six characters.
    ExpectWidthOf(deleted, 6, "the bar says the lines were deleted");
    const std::string without = program->EditorText();

    PressKeys("ctrl+z");
    const Screenshot back = ScreenWhen("undo to bring the blue arrow back",
                                       [&](const Screenshot& s) { return MarkOn(s, kArrowBlue).FilledArrow(); });
    program->Stage("arrow-done-13-deletion-undone");
    EXPECT_EQ(MarkOn(back, kArrowBlue).runs, blue.runs) << "over every line it marked";
    const std::string with = program->EditorText();
    EXPECT_EQ(LineCount(with), LineCount(without) + std::size_t(blue.runs));
    EXPECT_EQ(without.find("E3DChkInView scid1, hsid(0)"), std::string::npos) << "the display block was deleted";
    EXPECT_NE(with.find("E3DChkInView scid1, hsid(0)"), std::string::npos) << "and is back";
}

// What the bar says holds only as long as it is true: the check's "same"
// until the next edit or step, a compile's failure while its box is up (the
// new one's, not the last one's), a save with where it went.
TEST_F(ArrowDoneWindow, StatusTextsGoWhenTheyNoLongerHold) {
    FollowLink(0);
    const Rect arrow = CopyFragment();
    PasteAt(arrow.CentreY());
    PressKeys("ctrl+Home");
    WaitForRedTick(arrow, "the template pasted at its arrow");

    PressKeys("F7");
    WaitForStatus(8, "the check says \"ガイドの通りです\"");
    program->Stage("arrow-done-21-as-guided");
    program->ClickEditorEnd();
    PressKeys("Return");
    WaitForStatus(0, "an edit takes the check's word away");
    program->Stage("arrow-done-22-edited");
    PressKeys("ctrl+z F7");
    WaitForStatus(8, "the check says the same again");
    FollowLink(-1);
    WaitForStatus(0, "the next step takes it away");
    program->Stage("arrow-done-23-next-step");

    // A line the compiler stops at, then the same line one lower.
    program->ClickEditorEnd();
    Type("mez");
    const auto compileWithBox = [&](const std::string& stage) {
        PressKeys("F5");
        Until(stage + ": the compile's box", [] { return !FindWindows("^LumoStudio$").empty(); });
        const Screenshot shot = program->Stage(stage);
        program->CloseNotices();
        return shot;
    };
    const Screenshot first = compileWithBox("arrow-done-24-compile-box");
    EXPECT_GT(StatusTextWidth(first), idleWidth) << "the failure stands in the bar while its box is up";
    PressKeys("Home Return");
    const Screenshot second = compileWithBox("arrow-done-25-second-compile-box");
    EXPECT_GT(StatusTextWidth(second), idleWidth);
    EXPECT_GT(second.Differences(first, program->StatusBar()), 0) << "the new failure's line, not the last one's";

    const std::string document = program->Home() + "/status.lmst";
    FocusWindow(program->Window());
    PressKeys("ctrl+s");
    std::vector<std::string> chooser;
    ASSERT_TRUE(Until("the Save As chooser", [&] { return !(chooser = FindWindows("名前を付けて保存")).empty(); }));
    FocusWindow(chooser.front());
    PressKeys("ctrl+a");
    Type(program->Home() + "/status");
    PressKeys("Return");
    Until(document + " saved", [&] { return std::filesystem::exists(document); });
    EXPECT_TRUE(std::filesystem::exists(document)) << document;
    const auto saysWhere = [&](const Screenshot& s) { return StatusTextWidth(s) > copiedWidth; };
    const Screenshot saved = ScreenWhen("the bar to say where it saved", saysWhere);
    program->Stage("arrow-done-26-saved");
    EXPECT_TRUE(saysWhere(saved)) << "the bar says where it saved: " << StatusTextWidth(saved) << " pixels of text";
}

// A slip typed is underlined in the editor and named in the status bar,
// without a compile, and both go once it is put right.
TEST_F(ArrowDoneWindow, AProblemTypedStandsInTheBarUntilItIsPutRight) {
    FollowLink(0);
    const Rect arrow = CopyFragment();
    PasteAt(arrow.CentreY());
    PressKeys("ctrl+Home");
    WaitForRedTick(arrow, "the template pasted at its arrow");

    program->ClickEditorEnd();
    Type("mez");
    const auto underlined = [&](const Screenshot& s) {
        const Rect& editor = program->Editor();
        const Rect text{program->MarginOn(s).right + 1, editor.top, editor.right - 30, editor.bottom};
        return !s.Find(text, [](const Rgb& c) { return Near(c, kProblemUnderline, 30); }).Empty();
    };
    ScreenWhen("the slip underlined and named in the bar", [&](const Screenshot& s) {
        return underlined(s) && StatusTextWidth(s) > copiedWidth;
    });
    program->Stage("arrow-done-41-problem-typed");
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "no compile's box";

    PressKeys("BackSpace BackSpace BackSpace");
    const Screenshot fixed = ScreenWhen("the underline and the bar's message gone", [&](const Screenshot& s) {
        return !underlined(s) && StatusTextWidth(s) == idleWidth;
    });
    program->Stage("arrow-done-42-problem-put-right");
    EXPECT_FALSE(underlined(fixed));
}

// The restored work's word goes with the first edit, and with File New.
TEST_F(ArrowDoneWindow, RestoredGoesWithTheFirstEditAndWithFileNew) {
    FollowLink(0);
    PasteAt(CopyFragment().CentreY());
    for (const char* way : {"edit", "file-new"}) {
        ASSERT_NO_FATAL_FAILURE(StartAgain());
        // "前回の作業を復元しました", twelve characters.
        const Screenshot restored = WaitForStatus(12, std::string("the restored work, before the ") + way);
        program->Stage(std::string("arrow-done-31-restored-before-") + way);
        if (std::string(way) == "edit") {
            program->ClickEditorEnd();
            PressKeys("Return");
            WaitForStatus(0, "the first edit takes the restored work's word away");
        } else {
            FocusWindow(program->Window());
            PressKeys("ctrl+n");
            const Screenshot renewed = ScreenWhen("File New to take the restored work's word away", [&](const Screenshot& s) {
                return s.Differences(restored, program->StatusBar()) > 0;
            });
            EXPECT_FALSE(WidthOf(renewed, 12)) << StatusTextWidth(renewed);
        }
        program->Stage(std::string("arrow-done-32-restored-after-") + way);
    }
}

}  // namespace
