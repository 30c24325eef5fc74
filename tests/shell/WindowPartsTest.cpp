// The main window's parts in the real program: the guide's own context menu
// and keys, the guide's repaint after a window covered it, the toolbar's
// buttons with their prompts and tooltips, the About box, the status text
// of a copy and the divider's share of the width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "WindowTest.h"

namespace {

using namespace std::chrono_literals;

bool Same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The box of the pixels where two shots differ within the area.
Rect Changed(const Screenshot& a, const Screenshot& b, const Rect& area) {
    Rect changed;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (!Same(a.At(x, y), b.At(x, y))) changed.Add(x, y);
    return changed;
}

class WindowParts : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The program must draw its guide right by itself, whatever the
        // session tells the web engine.
        unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
        StartAndWaitForGuide();
    }
    void TearDown() override {
        if (program && program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // Follows the only link of the welcome page, to the template page.
    Screenshot OpenTemplatePage() {
        EXPECT_EQ(program->Links(program->WaitForGuide()).size(), 1u);
        FollowLink(0);
        return program->WaitForGuide();
    }

    // File New, and the welcome page it brings.
    void FileNew() {
        const Screenshot before = program->WaitForGuide();
        FocusWindow(program->Window());
        PressKeys("ctrl+n");
        program->WaitForPageAfter(before);
    }

    int StatusRight() { return program->StatusTextRight(TakeScreenshot()); }
};

TEST_F(WindowParts, GuideContextMenuHoldsOnlyCopy) {
    const Screenshot before = program->WaitForGuide();
    const Rect screen{0, 0, before.Width() - 1, before.Height() - 1};
    Click(program->Guide().CentreX(), program->Guide().CentreY(), 3);
    Until("a menu to appear", [&] { return TakeScreenshot().Differences(before, screen) > 0; });
    Settled(screen);
    const Screenshot menu = program->Stage("20-guide-context-menu");
    // The pop-up is what changed on the screen; one item is one text line.
    const Rect shown = Changed(menu, before, screen);
    ASSERT_FALSE(shown.Empty()) << "a menu appeared";
    EXPECT_LT(shown.Height(), 50) << "one item only";
    // Its one item copies the page's selection: nothing is selected, so the
    // clipboard stays empty, and the page is still the one shown.
    Click(shown.left + 15, shown.CentreY());
    Until("the menu to go", [&] { return TakeScreenshot().Differences(before, shown) == 0; });
    EXPECT_EQ(program->WaitForGuide().Differences(before, program->Guide()), 0);
}

TEST_F(WindowParts, AltLeftAndBackspaceDoNothingInTheGuide) {
    OpenTemplatePage();
    const std::string indexBefore = ReadFile(program->PagePath("index.html"));
    const Screenshot before = program->WaitForGuide();
    for (const char* keys : {"alt+Left", "BackSpace", "alt+Right"}) {
        PressKeys(keys);
        // A key that does nothing shows nothing to wait for: the guide is
        // watched for as long as going back would take to show.
        HoldsFor(std::string("the same page after ") + keys,
                 [&] { return TakeScreenshot().Differences(before, program->Guide()) == 0; }, 700ms);
    }
    program->Stage("21-after-back-keys");
    EXPECT_EQ(ReadFile(program->PagePath("index.html")), indexBefore) << "no page was routed";
}

TEST_F(WindowParts, AboutShowsIconTextAndDefaultOk) {
    FocusWindow(program->Window());
    PressKeys("alt+h a");
    std::vector<std::string> about;
    Until("the About box", [&] { return !(about = FindWindows("^バージョン情報 LumoStudio$")).empty(); });
    ASSERT_EQ(about.size(), 1u);
    const Rect box = WindowGeometry(about.front());
    Until("the About box drawn", [&] { return TakeScreenshot().Find(box, [](const Rgb& c) { return c.r > 230 && c.g > 200 && c.b < 110; }).Width() > 2; });
    const Screenshot shot = program->Stage("22-about");
    EXPECT_FALSE(shot.Find(box, [](const Rgb& c) { return Near(c, {1, 1, 1}, 255) && c.b > 150 && c.r < 120; })
                     .Empty())
        << "the blue tile of the icon";
    EXPECT_FALSE(shot.Find(box, [](const Rgb& c) { return c.r > 230 && c.g > 200 && c.b < 110; }).Empty())
        << "the icon's yellow sparkle";
    PressKeys("Return");
    Until("Return to press the default OK", [] { return FindWindows("^バージョン情報 LumoStudio$").empty(); });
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
         [] { PressKeys("alt+h a"); },
         "Return"},
        {"33-menu-over-the-guide", [this] { Click(program->Guide().left + 60, program->Guide().top + 120, 3); }, "Escape"},
    };
    for (const auto& cover : covers) {
        FocusWindow(program->Window());
        const Screenshot before = program->WaitForGuide();
        cover.open();
        Until(std::string(cover.stage) + ": a window over the guide",
              [&] { return TakeScreenshot().Differences(before, program->Guide()) > 1000; });
        Settled(program->Guide());
        const Screenshot covered = program->Stage(cover.stage);
        EXPECT_GT(covered.Differences(before, program->Guide()), 1000) << cover.stage << ": the window covers the guide";
        PressKeys(cover.closingKey);
        // A guide that is not drawn again keeps a blank patch for good.
        const auto repainted = [&] {
            const Rect changed = Changed(before, TakeScreenshot(), program->Guide());
            return changed.Empty() || (changed.Width() <= 6 && changed.Height() <= 6);
        };
        Until(std::string(cover.stage) + ": the guide drawn again", repainted);
        const Screenshot after = program->Stage(std::string(cover.stage) + "-closed");
        const Rect changed = Changed(before, after, program->Guide());
        EXPECT_TRUE(changed.Empty() || (changed.Width() <= 6 && changed.Height() <= 6))
            << cover.stage << ": the guide differs in " << changed.Width() << "x" << changed.Height() << " at "
            << changed.left << "," << changed.top;
    }
}

// The copy message stands while the fragment is on the clipboard: a
// navigation and File New empty it, and the status bar says レディ again.
TEST_F(WindowParts, CopyMessageGoesWithTheClipboard) {
    const int idleRight = StatusRight();
    const auto copyTemplate = [&](const std::string& stage) {
        OpenTemplatePage();
        Click(program->Guide().left + 40, program->Guide().top + 12);
        Until(stage + ": the fragment on the clipboard", [] { return !ClipboardBytes().empty(); });
        Until(stage + ": the copy message", [&] { return StatusRight() > idleRight + 150; });
        EXPECT_GT(program->StatusTextRight(program->Stage(stage)), idleRight + 150)
            << stage << ": the copy message is longer than レディ";
    };

    copyTemplate("34-copied");
    FollowLink(-1);
    ExpectClipboard("", "the navigation to empty the clipboard");
    Until("レディ after the navigation", [&] { return StatusRight() == idleRight; });
    EXPECT_EQ(program->StatusTextRight(program->Stage("35-navigated")), idleRight) << "レディ after the navigation";

    FileNew();
    copyTemplate("36-copied-again");
    FileNew();
    ExpectClipboard("", "File New to empty the clipboard");
    Until("レディ after File New", [&] { return StatusRight() == idleRight; });
    EXPECT_EQ(program->StatusTextRight(program->Stage("37-file-new")), idleRight) << "レディ after File New";
}

TEST_F(WindowParts, ToolbarButtonsShareTheFirstOnesSizeAndShowPrompts) {
    const Rect bar = program->ToolBar();
    const int idleRight = StatusRight();
    MovePointer(program->Editor().CentreX(), program->Editor().CentreY());
    const Screenshot plain = Settled(bar);
    // The buttons' icons stand apart on the bar's plain ground; hovering a
    // button lights its whole face, and the lit area is its size.
    const Rgb ground = plain.At(bar.left + 1, bar.top + 1);
    std::vector<std::pair<int, int>> icons;
    for (int x = bar.left + 2; x < bar.left + 420; ++x) {
        const bool ink = !plain.Find({x, bar.top + 3, x, bar.bottom - 3}, [&](const Rgb& c) { return !Near(c, ground, 30); })
                              .Empty();
        if (!ink) continue;
        if (!icons.empty() && x - icons.back().second <= 4)
            icons.back().second = x;
        else
            icons.push_back({x, x});
    }
    std::vector<Rect> faces;
    for (const auto& [left, right] : icons) {
        const int x = (left + right) / 2;
        if (right - left < 8 || faces.size() == 6 || (!faces.empty() && x <= faces.back().right + 2)) continue;
        MovePointer(x, (bar.top + bar.bottom) / 2);
        Rect face;
        Until("the face of the button at x " + std::to_string(x) + " lit", [&] {
            face = Changed(TakeScreenshot(), plain, bar);
            return !face.Empty() && face.Width() > 20;
        });
        if (!face.Empty() && face.Width() > 20) faces.push_back(Changed(Settled(bar), plain, bar));
    }
    ASSERT_EQ(faces.size(), 5u);
    for (const Rect& face : faces) {
        EXPECT_NEAR(face.Width(), faces[0].Width(), 2);
        EXPECT_NEAR(face.Height(), faces[0].Height(), 2);
    }
    // On 実行 the status bar shows its prompt and, after a moment, the tooltip.
    MovePointer(faces[3].CentreX(), faces[3].CentreY());
    const Rect below{bar.left, bar.bottom + 1, bar.right, program->StatusBar().top - 1};
    Until("the prompt of 実行 and its tooltip", [&] {
        const Screenshot shot = TakeScreenshot();
        return program->StatusTextRight(shot) > idleRight + 40 && shot.Differences(plain, below) > 100;
    });
    const Screenshot hover = program->Stage("23-toolbar-prompt-and-tooltip");
    EXPECT_GT(program->StatusTextRight(hover), idleRight + 40) << "コンパイルして実行 is longer than レディ";
    EXPECT_GT(hover.Differences(plain, below), 100) << "a tooltip appeared";
    MovePointer(program->Editor().CentreX(), program->Editor().CentreY());
    Until("レディ again", [&] { return StatusRight() == idleRight; });
}

TEST_F(WindowParts, DoubleClickCopiesAndSecondClickReachesThePage) {
    OpenTemplatePage();
    DoubleClick(program->Guide().left + 40, program->Guide().top + 12);
    std::string copied;
    Until("the fragment on the clipboard", [&] { return !(copied = ClipboardBytes()).empty(); });
    program->Stage("26-double-click-copied");
    EXPECT_EQ(copied.rfind("#include \"e3dhsp3.as\"\r\n", 0), 0u) << copied.substr(0, 40);
    // The copy is done for this page: the link is followed at once.
    const std::string home = ReadFile(program->PagePath("index.html"));
    FollowLink(-1);
    EXPECT_NE(ReadFile(program->PagePath("index.html")), home) << "the home page was routed and rewritten";
    ExpectClipboard("", "routing to empty the clipboard");
}

TEST_F(WindowParts, HighlightedMenuItemShowsItsPromptUntilTheMenuCloses) {
    const int idleRight = StatusRight();
    FocusWindow(program->Window());
    PressKeys("alt+e");
    Until("the prompt of the highlighted item", [&] { return StatusRight() > idleRight + 100; });
    const Screenshot open = program->Stage("27-edit-menu-prompt");
    EXPECT_GT(program->StatusTextRight(open), idleRight + 100) << "選択範囲を切り取ってクリップボードに保存";
    PressKeys("Escape");
    Until("レディ again", [&] { return StatusRight() == idleRight; });
}

TEST_F(WindowParts, EditCommandsGoToTheActivePane) {
    // The guide: a double click on the welcome page (no fragment) selects a
    // word, and Edit > Copy copies the page's selection.
    DoubleClick(program->Guide().left + 60, program->Guide().top + 28);
    FocusWindow(program->Window());
    PressKeys("alt+e c");
    std::string word;
    Until("the word on the clipboard", [&] { return !(word = ClipboardBytes()).empty(); });
    EXPECT_EQ(word.find('\n'), std::string::npos) << word;

    // The editor: what is typed there is copied, cut and pasted back.
    program->ClickEditorEnd();
    ::Run("xdotool type --delay 40 lumo");
    PressKeys("ctrl+a");
    FocusWindow(program->Window());
    PressKeys("alt+e c");
    ExpectClipboard("lumo", "the typed word on the clipboard");
    PressKeys("alt+e t");
    Until("the cut word gone from the editor", [&] { return program->ShowsNoText(TakeScreenshot()); });
    program->Stage("28-editor-cut");
    PressKeys("alt+e p alt+e p");
    EXPECT_EQ(program->EditorText(), "lumolumo");
}

TEST_F(WindowParts, LockIndicatorsFollowTheKeys) {
    const Rect area{program->StatusBar().right - 180, program->StatusBar().top + 2, program->StatusBar().right - 20,
                    program->StatusBar().bottom - 2};
    auto ink = [&] { return TakeScreenshot().Find(area, [](const Rgb& c) { return c.r + c.g + c.b < 200; }); };
    EXPECT_TRUE(ink().Empty()) << "no lock key is on";
    PressKeys("Caps_Lock");
    Until("CAP in the status bar", [&] { return !ink().Empty(); });
    program->Stage("29-caps-lock");
    PressKeys("Caps_Lock");
    Until("CAP gone from the status bar", [&] { return ink().Empty(); });
}

TEST_F(WindowParts, ViewMenuHidesAndShowsToolbarAndStatusBar) {
    const int x = program->Margin().left + 20;
    auto marginSpan = [&] {
        return TakeScreenshot().Find({x, 0, x, 799}, [](const Rgb& c) { return Near(c, {200, 200, 200}, 0); });
    };
    const Rect shown = marginSpan();
    FocusWindow(program->Window());
    PressKeys("alt+v t");
    Until("the panes to take the toolbar's place", [&] { return marginSpan().top < shown.top - 20; });
    program->Stage("30-toolbar-hidden");
    PressKeys("alt+v s");
    Until("the panes to take the status bar's place", [&] { return marginSpan().bottom > shown.bottom + 10; });
    PressKeys("alt+v t alt+v s");
    Until("the toolbar and the status bar back",
          [&] { const Rect now = marginSpan(); return now.top == shown.top && now.bottom == shown.bottom; });
    const Rect again = marginSpan();
    EXPECT_EQ(again.top, shown.top);
    EXPECT_EQ(again.bottom, shown.bottom);
}

TEST_F(WindowParts, F6MovesTheKeyboardToTheOtherPane) {
    Click(program->Guide().left + 40, program->Guide().bottom - 20);
    FocusWindow(program->Window());
    PressKeys("F6");
    // The web view hands a key it does not use back to the window only after
    // its page has seen it; the editor shows its caret once it has the keys.
    Until("the editor's caret", [&] {
        const Rect& editor = program->Editor();
        const Rect caret = TakeScreenshot().Find({editor.left, editor.top, editor.right - 30, editor.bottom - 30},
                                                 [](const Rgb& c) { return c.r + c.g + c.b > 300; });
        return !caret.Empty() && caret.Width() <= 3 && caret.Height() >= 8;
    });
    PressKeys("k");
    EXPECT_EQ(program->EditorText(), "k") << "F6 went from the guide to the editor";
    PressKeys("shift+F6 z");
    program->Stage("31-after-shift-f6");
    EXPECT_EQ(program->EditorText(), "k") << "Shift+F6 went back to the guide";
}

// The divider keeps its share of the width through maximising, restoring
// and resizing; a drag sets a new share, which is then kept.
TEST_F(WindowParts, DividerKeepsItsShareOfTheWidth) {
    const Rect frame = WindowGeometry(program->Window());
    const int row = program->Margin().top + 60;
    // The editor's pane begins right of the divider, whose own width is
    // what stands between half the window and the margin at the start.
    const int divider = MarginLeft(TakeScreenshot(), row) - frame.left - frame.Width() / 2;
    ASSERT_GE(divider, 0);
    ASSERT_LE(divider, 12) << "half and half at the start";
    const auto share = [&](const Screenshot& shot) {
        const Rect now = WindowGeometry(program->Window());
        return double(MarginLeft(shot, row) - now.left - divider) / now.Width();
    };
    // Within a pixel of the share at the window's present width, once the
    // window has the width the manager gave it.
    const auto expectShare = [&](const std::string& stage, int width, double expected) {
        Until(stage + ": the window " + std::to_string(width) + " wide",
              [&] { return WindowGeometry(program->Window()).Width() == width; });
        Until(stage + ": the divider at its share", [&] {
            return std::abs(share(TakeScreenshot()) * width - expected * width) <= 1.01;
        });
        const Screenshot shot = program->Stage(stage);
        EXPECT_NEAR(share(shot) * width, expected * width, 1.01) << stage;
    };

    StandInWindowManager manager;
    const std::string size = std::to_string(frame.Width()) + " " + std::to_string(frame.Height());
    const int screenWidth = TakeScreenshot().Width();
    manager.Send("max " + program->Window());
    expectShare("24-maximised", screenWidth, 0.5);
    manager.Send("restore " + program->Window() + " " + size);
    expectShare("25-restored", frame.Width(), 0.5);
    manager.Send("restore " + program->Window() + " 700 520");
    expectShare("25-narrower", 700, 0.5);

    // Dragged to about a third of the width.
    const int from = MarginLeft(TakeScreenshot(), row) - divider / 2 - 1;
    const int to = frame.left + 700 / 3;
    ::Run("xdotool mousemove --sync " + std::to_string(from) + " " + std::to_string(row) +
          " mousedown 1 mousemove --sync " + std::to_string((from + to) / 2) + " " + std::to_string(row) +
          " mousemove --sync " + std::to_string(to) + " " + std::to_string(row) + " mouseup 1");
    Until("the divider dragged to a third", [&] { return std::abs(share(TakeScreenshot()) - 1.0 / 3) <= 0.02; });
    const double dragged = share(program->Stage("25-divider-dragged"));
    EXPECT_NEAR(dragged, 1.0 / 3, 0.02);
    manager.Send("max " + program->Window());
    expectShare("25-dragged-maximised", screenWidth, dragged);
    manager.Send("restore " + program->Window() + " " + size);
    expectShare("25-dragged-restored", frame.Width(), dragged);
}

}  // namespace
