// The script check of a script whose code is the guide's but whose empty
// lines are not, in the real program under Xvfb: the template pasted, one
// empty line deleted, F7. What a person sees: the box telling from which
// line the arrows are off and what to do (its text copied with Ctrl+C), the
// line marked in the margin and scrolled to as to an arrow; then the empty
// line put back and the check saying nothing is off; then two empty lines
// too many and the box saying to delete them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "LumoStudioWindow.h"

namespace {

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = LUMO_ARTIFACT_DIR;
const Rgb kDepartureMark{190, 160, 255};

// Polls until `done` holds; fails naming `what` when the deadline passes.
bool WaitFor(const std::function<bool()>& done, const std::string& what, int milliseconds = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "within " << milliseconds << " ms: " << what;
            return false;
        }
        Pause(50);
    }
    return true;
}

class ShiftedScriptWindow : public ::testing::Test {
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

    Rect MarkOn(const Screenshot& shot) const {
        return shot.Find(program.MarginOn(shot), [](const Rgb& c) { return Near(c, kDepartureMark, 0); });
    }

    // The template page's fragment, copied with the first click in the
    // page, pasted at its red arrow.
    void PasteTheTemplate() {
        const Screenshot home = program.WaitForGuide();
        const std::vector<Rect> links = program.Links(home);
        ASSERT_FALSE(links.empty()) << "the home page's links";
        Click(links.front().left + 4, links.front().CentreY());
        MovePointer(program.Margin().right + 200, program.Margin().top + 10);
        ASSERT_TRUE(WaitFor([&] { return !program.Arrow(TakeScreenshot(), kArrowRed).Empty(); }, "the template page's red arrow"));
        program.WaitForGuide();
        Click(program.Guide().left + 40, program.Guide().top + 12);
        ASSERT_TRUE(WaitFor([] { return ClipboardBytes().rfind("#include \"e3dhsp3.as\"", 0) == 0; }, "the template copied"));
        const Rect arrow = program.Arrow(TakeScreenshot(), kArrowRed);
        program.ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
        ASSERT_TRUE(WaitFor([&] { return program.MarginHasNumbers(TakeScreenshot()); }, "the pasted template's line numbers"));
    }

    // F7, and the box's text, copied as in any box of Windows; the box
    // closed with Return.
    std::string CheckAndReadBox(const std::string& stage) {
        PressKeys("F7");
        std::vector<std::string> boxes;
        if (!WaitFor([&] { return !(boxes = FindWindows("^LumoStudio$")).empty(); }, "the script check's box"))
            return {};
        FocusWindow(boxes.front());
        program.Stage(stage);
        PressKeys("ctrl+c");
        std::string text;
        WaitFor([&] { return !(text = ClipboardBytes()).empty() && text.find("行目") != std::string::npos; }, "the box's text copied");
        PressKeys("Return");
        WaitFor([] { return FindWindows("^LumoStudio$").empty(); }, "the box closed");
        FocusWindow(program.Window());
        return text;
    }

    // The text of the editor's line on row y from its first letter on, read
    // as a person would: selected from Home to End and copied.
    std::string LineAt(int y) {
        const std::string before = ClipboardBytes();
        program.ClickEditorAt(y);
        PressKeys("Home shift+End ctrl+c");
        std::string text;
        WaitFor([&] { return (text = ClipboardBytes()) != before; }, "the line copied");
        PressKeys("Home");
        return text;
    }

    LumoStudioWindow program{kAppDir, kArtifacts};
};

TEST_F(ShiftedScriptWindow, TellsFromWhichLineTheArrowsAreOffAndHowToSetThemRight) {
    PasteTheTemplate();
    // The empty line between "sdim pathbuf" (line 17) and "screen" deleted.
    PressKeys("ctrl+Home");
    for (int i = 0; i < 17; ++i)
        PressKeys("Down");
    PressKeys("Delete");
    program.Stage("shifted-01-an-empty-line-deleted");

    EXPECT_EQ(CheckAndReadBox("shifted-02-box"),
              "スクリプトはガイドの通りですが、空行の数がガイドと違うため、18行目から下では、ガイドの矢印が1行下の行を指します。\n\n"
              "18行目に空行を1行追加してください。");

    // Line 18 marked, standing 4 lines below the top as an arrow's line
    // would, and it is the line "screen" that moved up.
    Screenshot marked;
    Rect mark;
    ASSERT_TRUE(WaitFor([&] { return !(mark = MarkOn(marked = TakeScreenshot())).Empty(); }, "the marked line"));
    marked = program.Stage("shifted-03-marked");
    const Rect margin = program.MarginOn(marked);
    EXPECT_GT(mark.Height(), 8);
    EXPECT_NEAR(mark.top - margin.top, 4 * mark.Height(), 1) << "scrolled as to an arrow";
    EXPECT_EQ(LineAt(mark.CentreY()), "screen 0, 640, 480, 1");

    // The empty line put back where the box says, as a new line after the
    // one above: the mark goes with the edit, and the check then finds the
    // script as guided, with no box.
    const int statusBefore = program.StatusTextRight(TakeScreenshot());
    PressKeys("Up End Return");
    WaitFor([&] { return MarkOn(TakeScreenshot()).Empty(); }, "the mark gone with the edit");
    PressKeys("F7");
    WaitFor([&] { return program.StatusTextRight(TakeScreenshot()) != statusBefore; }, "the status bar's answer");
    // The check writes the status bar only when it has no box to show.
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "no box when the script is the guide's line for line";
    const Screenshot same = program.Stage("shifted-04-as-guided");
    EXPECT_TRUE(MarkOn(same).Empty());

    // Two empty lines more above the first line.
    PressKeys("ctrl+Home Return Return");
    EXPECT_EQ(CheckAndReadBox("shifted-05-box"),
              "スクリプトはガイドの通りですが、空行の数がガイドと違うため、1行目から下では、ガイドの矢印が2行上の行を指します。\n\n"
              "1行目から空行（またはコメントだけの行）を2行削除してください。");
    ASSERT_TRUE(WaitFor([&] { return !(mark = MarkOn(TakeScreenshot())).Empty(); }, "the first line marked"));
    const Screenshot top = program.Stage("shifted-06-first-line-marked");
    EXPECT_NEAR(mark.top, program.MarginOn(top).top, 2) << "the first line, at the top";
}

}  // namespace
