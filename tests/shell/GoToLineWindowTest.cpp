// Edit > Go to line in the real program under Xvfb, as a person uses it:
// Ctrl+G, the line's number typed into the box, Enter; then the caret's
// line is looked for on the screen (the band of the caret line's colour in
// the editor) and read back (Shift+End, Ctrl+C).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTest.h"

namespace {

const char kGoToLineBox[] = "^行へ移動$";
constexpr int kLines = 120;
const Rgb kCaretLine{34, 34, 34};

std::string LineText(int number) { return "; line " + std::to_string(number); }

// The script in the lines' ends it is pasted with, and copied back with.
std::string Script(const std::string& lineEnd) {
    std::string script;
    for (int n = 1; n <= kLines; ++n) script += LineText(n) + lineEnd;
    return script;
}

class GoToLineWindow : public WindowTest {
protected:
    void TearDown() override {
        if (!program) return;
        program->CloseNotices();
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // The rows of the editor's text that show the caret line's band: at
    // least half of the row in its colour.
    Rect CaretLineBand(const Screenshot& shot) const {
        const Rect& editor = program->Editor();
        Rect band;
        for (int y = editor.top; y <= editor.bottom; ++y) {
            int lit = 0;
            for (int x = editor.left; x <= editor.right - 30; ++x) lit += Near(shot.At(x, y), kCaretLine, 0);
            if (lit > (editor.Width() - 30) / 2) band.Add(editor.left, y);
        }
        return band;
    }

    // The caret's line as Shift+End and Ctrl+C copy it from the caret on.
    std::string CopiedFromCaret() {
        const std::string before = "\x01 before the copy of the caret's line";
        OfferOnClipboard(before);
        Until("the clipboard to hold what was put there", [&] { return ClipboardBytes() == before; });
        FocusWindow(program->Window());
        PressKeys("shift+End ctrl+c");
        std::string text;
        Until("the caret's line copied", [&] { return (text = ClipboardBytes()) != before; });
        PressKeys("Home");
        return text;
    }
};

TEST_F(GoToLineWindow, TheTypedLineComesIntoViewWithTheCaretAtItsStart) {
    ASSERT_TRUE(Start()) << program->ErrorOutput();
    program->WaitForGuide();
    OfferOnClipboard(Script("\r\n"));
    Until("the script on the clipboard", [] { return ClipboardBytes() == Script("\r\n"); });
    program->ClickEditorEnd();
    PressKeys("ctrl+v");
    ASSERT_EQ(program->EditorText(), Script("\n"));

    // After the paste the view stands at the script's end: the first line
    // lies above it, the last ones in it; then the view goes back down.
    for (const int line : {1, 100, 37}) {
        SCOPED_TRACE("line " + std::to_string(line));
        FocusWindow(program->Window());
        const Screenshot before = TakeScreenshot();
        PressKeys("ctrl+g");
        std::vector<std::string> box;
        ASSERT_TRUE(Until("the go-to-line box", [&] { return !(box = FindWindows(kGoToLineBox)).empty(); }));
        FocusWindow(box.front());
        PressKeys("ctrl+a");
        ::Run("xdotool type --delay 60 " + std::to_string(line));
        program->Stage("go-to-line-" + std::to_string(line) + "-typed");
        PressKeys("Return");
        Until("the go-to-line box to close", [&] { return FindWindows(kGoToLineBox).empty(); });

        Screenshot shot;
        Until("the editor to show the caret line", [&] {
            shot = TakeScreenshot();
            return !CaretLineBand(shot).Empty() && shot.Differences(before, program->Editor()) > 0;
        });
        shot = program->Stage("go-to-line-" + std::to_string(line));
        const Rect band = CaretLineBand(shot);
        ASSERT_FALSE(band.Empty()) << "the caret's line is in view";
        // The band is one line high and holds that line's text.
        EXPECT_LT(band.Height(), 40);
        EXPECT_FALSE(shot.Find({program->Editor().left, band.top, program->Editor().right, band.bottom},
                               [](const Rgb& c) { return c.r + c.g + c.b > 300; })
                         .Empty())
            << "the caret's line shows its text";
        EXPECT_EQ(CopiedFromCaret(), LineText(line)) << "the caret stands at the start of line " << line;
    }
}

}  // namespace
