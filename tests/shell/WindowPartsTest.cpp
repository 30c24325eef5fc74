// The main window's parts in the real program: the guide's own context menu
// and keys, the toolbar's buttons with their prompts and tooltips, the About
// box and the divider on maximising.
#include <gtest/gtest.h>

#include <filesystem>

#include "LumoStudioWindow.h"

namespace {

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = LUMO_ARTIFACT_DIR;

class WindowParts : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(kArtifacts);
        ASSERT_TRUE(program.Start()) << program.ErrorOutput();
        program.WaitForGuide();
    }
    void TearDown() override {
        if (program.Running()) {
            EXPECT_EQ(program.Exit(), 0);
        }
    }

    // Follows the only link of the welcome page, to the template page.
    Screenshot OpenTemplatePage() {
        const std::vector<Rect> links = program.Links(program.WaitForGuide());
        EXPECT_EQ(links.size(), 1u);
        if (links.empty()) return {};
        Click(links[0].left + 4, links[0].CentreY());
        MovePointer(program.Margin().right + 200, program.Margin().top + 10);
        Pause(500);
        return program.WaitForGuide();
    }

    LumoStudioWindow program{kAppDir, kArtifacts};
};

TEST_F(WindowParts, GuideContextMenuHoldsOnlyCopy) {
    const Screenshot before = program.WaitForGuide();
    Click(program.Guide().CentreX(), program.Guide().CentreY(), 3);
    Pause(700);
    const Screenshot menu = program.Stage("20-guide-context-menu");
    // The pop-up is what changed on the screen; one item is one text line.
    Rect shown;
    for (int y = 0; y < menu.Height(); ++y)
        for (int x = 0; x < menu.Width(); ++x) {
            const Rgb a = menu.At(x, y), b = before.At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) shown.Add(x, y);
        }
    ASSERT_FALSE(shown.Empty()) << "a menu appeared";
    EXPECT_LT(shown.Height(), 50) << "one item only";
    // Its one item copies the page's selection: nothing is selected, so the
    // clipboard stays empty, and the page is still the one shown.
    Click(shown.left + 15, shown.CentreY());
    Pause(500);
    EXPECT_EQ(program.WaitForGuide().Differences(before, program.Guide()), 0);
}

TEST_F(WindowParts, AltLeftAndBackspaceDoNothingInTheGuide) {
    OpenTemplatePage();
    const std::string indexBefore = ReadFile(program.PagePath("index.html"));
    const Screenshot before = program.WaitForGuide();
    for (const char* keys : {"alt+Left", "BackSpace", "alt+Right"}) {
        PressKeys(keys);
        Pause(700);
        EXPECT_EQ(program.WaitForGuide().Differences(before, program.Guide()), 0) << keys;
    }
    program.Stage("21-after-back-keys");
    EXPECT_EQ(ReadFile(program.PagePath("index.html")), indexBefore) << "no page was routed";
}

TEST_F(WindowParts, AboutShowsIconTextAndDefaultOk) {
    FocusWindow(program.Window());
    PressKeys("alt+h");
    Pause(500);
    PressKeys("a");
    Pause(1000);
    const std::vector<std::string> about = FindWindows("^バージョン情報 LumoStudio$");
    ASSERT_EQ(about.size(), 1u);
    const Rect box = WindowGeometry(about.front());
    const Screenshot shot = program.Stage("22-about");
    EXPECT_FALSE(shot.Find(box, [](const Rgb& c) { return Near(c, {1, 1, 1}, 255) && c.b > 150 && c.r < 120; })
                     .Empty())
        << "the blue tile of the icon";
    EXPECT_FALSE(shot.Find(box, [](const Rgb& c) { return c.r > 230 && c.g > 200 && c.b < 110; }).Empty())
        << "the icon's yellow sparkle";
    PressKeys("Return");
    Pause(600);
    EXPECT_TRUE(FindWindows("^バージョン情報 LumoStudio$").empty()) << "Return pressed the default OK";
}

TEST_F(WindowParts, ToolbarButtonsShareTheFirstOnesSizeAndShowPrompts) {
    const Rect bar = program.ToolBar();
    const int idleRight = program.StatusTextRight(TakeScreenshot());
    MovePointer(program.Editor().CentreX(), program.Editor().CentreY());
    Pause(300);
    const Screenshot plain = TakeScreenshot();
    // Hovering a button lights its whole face; the lit area is its size.
    std::vector<Rect> faces;
    for (int x = bar.left + 4; x < bar.left + 420 && faces.size() < 6; x += 6) {
        if (!faces.empty() && x <= faces.back().right + 2) continue;
        MovePointer(x, (bar.top + bar.bottom) / 2);
        Pause(120);
        const Screenshot lit = TakeScreenshot();
        Rect face;
        for (int y = bar.top; y <= bar.bottom; ++y)
            for (int px = bar.left; px <= bar.right; ++px) {
                const Rgb a = lit.At(px, y), b = plain.At(px, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) face.Add(px, y);
            }
        if (!face.Empty() && face.Width() > 20) faces.push_back(face);
    }
    ASSERT_EQ(faces.size(), 5u);
    for (const Rect& face : faces) {
        EXPECT_NEAR(face.Width(), faces[0].Width(), 2);
        EXPECT_NEAR(face.Height(), faces[0].Height(), 2);
    }
    // On 実行 the status bar shows its prompt and, after a moment, the tooltip.
    MovePointer(faces[3].CentreX(), faces[3].CentreY());
    Pause(1500);
    const Screenshot hover = program.Stage("23-toolbar-prompt-and-tooltip");
    EXPECT_GT(program.StatusTextRight(hover), idleRight + 40) << "コンパイルして実行 is longer than レディ";
    const Rect below{bar.left, bar.bottom + 1, bar.right, program.StatusBar().top - 1};
    EXPECT_GT(hover.Differences(plain, below), 100) << "a tooltip appeared";
    MovePointer(program.Editor().CentreX(), program.Editor().CentreY());
    Pause(500);
    EXPECT_EQ(program.StatusTextRight(TakeScreenshot()), idleRight) << "レディ again";
}

TEST_F(WindowParts, DoubleClickCopiesAndSecondClickReachesThePage) {
    OpenTemplatePage();
    DoubleClick(program.Guide().left + 40, program.Guide().top + 12);
    Pause(600);
    program.Stage("26-double-click-copied");
    const std::string copied = ClipboardBytes();
    EXPECT_EQ(copied.rfind("#include \"e3dhsp3.as\"\r\n", 0), 0u) << copied.substr(0, 40);
    // The copy is done for this page: the link is followed at once.
    const std::string home = ReadFile(program.PagePath("index.html"));
    const std::vector<Rect> links = program.Links(program.WaitForGuide());
    ASSERT_FALSE(links.empty());
    Click(links.back().left + 4, links.back().CentreY());
    Pause(800);
    program.WaitForGuide();
    EXPECT_NE(ReadFile(program.PagePath("index.html")), home) << "the home page was routed and rewritten";
    EXPECT_EQ(ClipboardBytes(), "") << "routing empties the clipboard";
}

TEST_F(WindowParts, HighlightedMenuItemShowsItsPromptUntilTheMenuCloses) {
    const int idleRight = program.StatusTextRight(TakeScreenshot());
    FocusWindow(program.Window());
    PressKeys("alt+e");
    Pause(700);
    const Screenshot open = program.Stage("27-edit-menu-prompt");
    EXPECT_GT(program.StatusTextRight(open), idleRight + 100) << "選択範囲を切り取ってクリップボードに保存";
    PressKeys("Escape");
    Pause(500);
    EXPECT_EQ(program.StatusTextRight(TakeScreenshot()), idleRight) << "レディ again";
}

TEST_F(WindowParts, EditCommandsGoToTheActivePane) {
    // The guide: a double click on the welcome page (no fragment) selects a
    // word, and Edit > Copy copies the page's selection.
    DoubleClick(program.Guide().left + 60, program.Guide().top + 28);
    Pause(400);
    FocusWindow(program.Window());
    PressKeys("alt+e c");
    Pause(500);
    const std::string word = ClipboardBytes();
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(word.find('\n'), std::string::npos) << word;

    // The editor: what is typed there is copied, cut and pasted back.
    program.ClickEditorEnd();
    ::Run("xdotool type --delay 40 lumo");
    PressKeys("ctrl+a");
    FocusWindow(program.Window());
    PressKeys("alt+e c");
    Pause(400);
    EXPECT_EQ(ClipboardBytes(), "lumo");
    PressKeys("alt+e t");
    Pause(400);
    program.Stage("28-editor-cut");
    PressKeys("alt+e p alt+e p");
    Pause(400);
    EXPECT_EQ(program.EditorText(), "lumolumo");
}

TEST_F(WindowParts, LockIndicatorsFollowTheKeys) {
    const Rect area{program.StatusBar().right - 180, program.StatusBar().top + 2, program.StatusBar().right - 20,
                    program.StatusBar().bottom - 2};
    auto ink = [&] { return TakeScreenshot().Find(area, [](const Rgb& c) { return c.r + c.g + c.b < 200; }); };
    EXPECT_TRUE(ink().Empty()) << "no lock key is on";
    PressKeys("Caps_Lock");
    Pause(800);
    program.Stage("29-caps-lock");
    EXPECT_FALSE(ink().Empty()) << "CAP";
    PressKeys("Caps_Lock");
    Pause(800);
    EXPECT_TRUE(ink().Empty());
}

TEST_F(WindowParts, ViewMenuHidesAndShowsToolbarAndStatusBar) {
    const int x = program.Margin().left + 20;
    auto marginSpan = [&] {
        return TakeScreenshot().Find({x, 0, x, 799}, [](const Rgb& c) { return Near(c, {200, 200, 200}, 0); });
    };
    const Rect shown = marginSpan();
    FocusWindow(program.Window());
    PressKeys("alt+v t");
    Pause(800);
    program.Stage("30-toolbar-hidden");
    EXPECT_LT(marginSpan().top, shown.top - 20) << "the panes take the toolbar's place";
    PressKeys("alt+v s");
    Pause(800);
    EXPECT_GT(marginSpan().bottom, shown.bottom + 10) << "and the status bar's";
    PressKeys("alt+v t alt+v s");
    Pause(800);
    const Rect again = marginSpan();
    EXPECT_EQ(again.top, shown.top);
    EXPECT_EQ(again.bottom, shown.bottom);
}

TEST_F(WindowParts, F6MovesTheKeyboardToTheOtherPane) {
    Click(program.Guide().left + 40, program.Guide().bottom - 20);
    FocusWindow(program.Window());
    PressKeys("F6");
    Pause(400);
    PressKeys("k");
    Pause(400);
    EXPECT_EQ(program.EditorText(), "k") << "F6 went from the guide to the editor";
    PressKeys("shift+F6");
    Pause(400);
    PressKeys("z");
    Pause(400);
    program.Stage("31-after-shift-f6");
    EXPECT_EQ(program.EditorText(), "k") << "Shift+F6 went back to the guide";
}

TEST_F(WindowParts, MaximisingCentresTheDividerAndRestoringLeavesIt) {
    const Rect frame = WindowGeometry(program.Window());
    const int row = program.Margin().bottom - 20;
    EXPECT_NEAR(MarginLeft(TakeScreenshot(), row), frame.Width() / 2, 8) << "half and half at the start";

    StandInWindowManager manager;
    manager.Send("max " + program.Window());
    const Screenshot maximised = program.Stage("24-maximised");
    const int centred = MarginLeft(maximised, row);
    EXPECT_NEAR(centred, maximised.Width() / 2, 8);

    manager.Send("restore " + program.Window() + " " + std::to_string(frame.Width()) + " " +
                 std::to_string(frame.Height()));
    const Screenshot restored = program.Stage("25-restored");
    EXPECT_EQ(MarginLeft(restored, row), centred) << "restoring leaves the divider where it was";
}

}  // namespace
