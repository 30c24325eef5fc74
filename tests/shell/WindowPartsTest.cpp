// The main window's parts in the real program: the guide's own context menu
// and keys, the guide's repaint after a window covered it, the toolbar's
// buttons with their prompts and tooltips, the About box, the status text
// of a copy and the divider's share of the width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "LumoStudioWindow.h"

namespace {

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = LUMO_ARTIFACT_DIR;

class WindowParts : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(kArtifacts);
        // The program must draw its guide right by itself, whatever the
        // session tells the web engine.
        unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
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

// The box of the pixels where two shots of the guide differ.
Rect Changed(const Screenshot& a, const Screenshot& b, const Rect& area) {
    Rect changed;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) changed.Add(x, y);
        }
    return changed;
}

// A window over the guide and gone again: the guide shows its page as
// before, with no patch left blank.
TEST_F(WindowParts, GuideRepaintsWhenAWindowOverItCloses) {
    const struct {
        const char* stage;
        std::function<void()> open;
        const char* closingKey;
    } covers[] = {
        {"32-about-over-the-guide",
         [] {
             PressKeys("alt+h");
             Pause(500);
             PressKeys("a");
         },
         "Return"},
        {"33-menu-over-the-guide", [this] { Click(program.Guide().left + 60, program.Guide().top + 120, 3); }, "Escape"},
    };
    for (const auto& cover : covers) {
        FocusWindow(program.Window());
        const Screenshot before = program.WaitForGuide();
        cover.open();
        Pause(1000);
        const Screenshot covered = program.Stage(cover.stage);
        EXPECT_GT(covered.Differences(before, program.Guide()), 1000) << cover.stage << ": the window covers the guide";
        PressKeys(cover.closingKey);
        Pause(800);
        const Screenshot after = program.Stage(std::string(cover.stage) + "-closed");
        const Rect changed = Changed(before, after, program.Guide());
        EXPECT_TRUE(changed.Empty() || (changed.Width() <= 6 && changed.Height() <= 6))
            << cover.stage << ": the guide differs in " << changed.Width() << "x" << changed.Height() << " at "
            << changed.left << "," << changed.top;
    }
}

// The copy message stands while the fragment is on the clipboard: a
// navigation and File New empty it, and the status bar says レディ again.
TEST_F(WindowParts, CopyMessageGoesWithTheClipboard) {
    const int idleRight = program.StatusTextRight(TakeScreenshot());
    const auto copyTemplate = [&](const std::string& stage) {
        OpenTemplatePage();
        Click(program.Guide().left + 40, program.Guide().top + 12);
        Pause(600);
        EXPECT_FALSE(ClipboardBytes().empty()) << stage;
        EXPECT_GT(program.StatusTextRight(program.Stage(stage)), idleRight + 150)
            << stage << ": the copy message is longer than レディ";
    };

    copyTemplate("34-copied");
    const std::vector<Rect> links = program.Links(program.WaitForGuide());
    ASSERT_FALSE(links.empty());
    Click(links.back().left + 4, links.back().CentreY());
    MovePointer(program.Margin().right + 200, program.Margin().top + 10);
    Pause(800);
    program.WaitForGuide();
    EXPECT_EQ(ClipboardBytes(), "") << "the navigation emptied the clipboard";
    EXPECT_EQ(program.StatusTextRight(program.Stage("35-navigated")), idleRight) << "レディ after the navigation";

    FocusWindow(program.Window());
    PressKeys("ctrl+n");
    Pause(800);
    copyTemplate("36-copied-again");
    FocusWindow(program.Window());
    PressKeys("ctrl+n");
    Pause(800);
    program.WaitForGuide();
    EXPECT_EQ(ClipboardBytes(), "") << "File New emptied the clipboard";
    EXPECT_EQ(program.StatusTextRight(program.Stage("37-file-new")), idleRight) << "レディ after File New";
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

// The divider keeps its share of the width through maximising, restoring
// and resizing; a drag sets a new share, which is then kept.
TEST_F(WindowParts, DividerKeepsItsShareOfTheWidth) {
    const Rect frame = WindowGeometry(program.Window());
    const int row = program.Margin().top + 60;
    // The editor's pane begins right of the divider, whose own width is
    // what stands between half the window and the margin at the start.
    const int divider = MarginLeft(TakeScreenshot(), row) - frame.left - frame.Width() / 2;
    ASSERT_GE(divider, 0);
    ASSERT_LE(divider, 12) << "half and half at the start";
    const auto share = [&](const Screenshot& shot) {
        const Rect now = WindowGeometry(program.Window());
        return double(MarginLeft(shot, row) - now.left - divider) / now.Width();
    };
    // Within a pixel of the share at the window's present width.
    const auto expectShare = [&](const std::string& stage, double expected) {
        const Screenshot shot = program.Stage(stage);
        const int width = WindowGeometry(program.Window()).Width();
        EXPECT_NEAR(share(shot) * width, expected * width, 1.01) << stage;
    };

    StandInWindowManager manager;
    const std::string size = std::to_string(frame.Width()) + " " + std::to_string(frame.Height());
    manager.Send("max " + program.Window());
    expectShare("24-maximised", 0.5);
    manager.Send("restore " + program.Window() + " " + size);
    expectShare("25-restored", 0.5);
    manager.Send("restore " + program.Window() + " 700 520");
    expectShare("25-narrower", 0.5);

    // Dragged to about a third of the width.
    const int from = MarginLeft(TakeScreenshot(), row) - divider / 2 - 1;
    const int to = frame.left + 700 / 3;
    ::Run("xdotool mousemove --sync " + std::to_string(from) + " " + std::to_string(row) +
          " mousedown 1 sleep 0.3 mousemove --sync " + std::to_string((from + to) / 2) + " " + std::to_string(row) +
          " sleep 0.2 mousemove --sync " + std::to_string(to) + " " + std::to_string(row) + " sleep 0.3 mouseup 1");
    Pause(500);
    const double dragged = share(program.Stage("25-divider-dragged"));
    EXPECT_NEAR(dragged, 1.0 / 3, 0.02);
    manager.Send("max " + program.Window());
    expectShare("25-dragged-maximised", dragged);
    manager.Send("restore " + program.Window() + " " + size);
    expectShare("25-dragged-restored", dragged);
}

}  // namespace
