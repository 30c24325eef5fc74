// The first-run course in the real program under Xvfb, driven by pointer
// clicks and keys, checked by what a person sees: pixels, the clipboard's
// bytes and the files the program writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Cp932Text.h"
#include "GuideState.h"
#include "GuidePageTable.h"
#include "WindowTest.h"

namespace {

// The welcome form of the home page as the guide must write it: code page
// 932, CR LF.
std::string WelcomePageBytes() {
    const std::string text =
        "<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
        "<meta http-equiv=\"content-style-type\" content=\"text/css\" />\n"
        "<link href=\"./style.css\" rel=\"stylesheet\" type=\"text/css\" />\n"
        "</head>\n<body>\n"
        "<h1>プログラミング入門ツール「Lumo Studio」へようこそ！</h1>\n"
        "<p>あなたが作りたいゲームを、選択肢から追加したい機能を選んでスクリプトをコピーアンドペーストしていくだけで、思い通りのゲームが作れます。</p>\n"
        "<p>左のこの画面に選択肢が現れ、選択して進んで行けば、右のプログラミング画面に追加すべきスクリプトが、左画面に色付きで表示されるので選択してコピーし、その色の矢印のところに貼り付けてください。</p>\n"
        "<p>わからないことがあったらヘルプファイルを見てください。</p>\n"
        "<p>では初期化コードなどを含んだスクリプトの型となるテンプレートから始めましょう。</p>\n"
        "<h3><a href=\"template.html\">テンプレートを書く</a></h3>\n"
        "\n"
        "</body>\n</html>\n";
    const std::string cp932 = Utf8ToCp932(text).value();
    std::string crlf;
    for (char c : cp932) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// What the guide model says for a page: the step it records.
void Record(GuideState& state, const std::string& page) {
    auto match = GuidePageTable().Match(page);
    ASSERT_TRUE(match);
    const PageRow& row = *match->row;
    state.RecordStep(row.object == StepObject::Page ? match->number : -1, row.type, row.mode, row.lineCount);
}

std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    return lines;
}

// The editor's text as it reaches the clipboard here: the toolkit's copy
// hands lines over with LF alone, whatever the editor holds.
std::string AsCopiedFromEditor(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// Inserts a fragment before line `line` (counted from 0) of a CR LF text.
std::string InsertAtLine(const std::string& text, int line, const std::string& fragment) {
    std::size_t at = 0;
    for (int i = 0; i < line; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at) + fragment + text.substr(at);
}

class FirstRunCourse : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::filesystem::remove(TestAppDir() + "/Default/hsptmp");
        std::filesystem::remove(TestAppDir() + "/LumoStudioHTML/index.html");
        ASSERT_TRUE(Start()) << program->ErrorOutput();
    }
    void TearDown() override {
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
        EXPECT_EQ(program->ErrorOutput().find("ALSA"), std::string::npos) << program->ErrorOutput();
    }

    // Puts the clipboard at the start of the arrow's line in the editor.
    // The program takes keys and clicks in the order they come, so what
    // reads the editor next reads it pasted.
    void PasteAtArrow(const Screenshot& shot) {
        const Rect arrow = program->Arrow(shot, kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
    }
};

TEST_F(FirstRunCourse, CopiesPastesAndRestartsAsTheGuideSays) {
    GuideState model;
    Record(model, "index");

    // Start: the welcome form, its exact bytes on disk; numbers, no arrow.
    Screenshot shot = program->WaitForGuide();
    program->Stage("01-start");
    EXPECT_EQ(ReadFile(program->PagePath("index.html")), WelcomePageBytes());
    EXPECT_TRUE(program->MarginHasNumbers(shot));
    EXPECT_TRUE(program->Arrow(shot, kArrowRed).Empty());
    const int idleStatusRight = program->StatusTextRight(shot);
    EXPECT_GT(idleStatusRight, 0);
    ASSERT_EQ(program->Links(shot).size(), 1u);

    // The link is followed: the template page, a red arrow at line 1.
    FollowLink(0);
    Record(model, "template");
    shot = program->Stage("02-template-page");
    const Rect arrow = program->Arrow(shot, kArrowRed);
    ASSERT_FALSE(arrow.Empty());
    EXPECT_LT(arrow.top - program->Margin().top, 20) << "the arrow stands at the first line";

    // A click on the page's link copies instead: the template on the
    // clipboard, the status bar says so, the page stays.
    const Screenshot beforeCopy = program->WaitForGuide();
    const std::vector<Rect> links = program->Links(beforeCopy);
    ASSERT_FALSE(links.empty());
    Click(links.back().left + 4, links.back().CentreY());
    MovePointerAway();
    const std::string templateText = model.BuildSnippet(false);
    ExpectClipboard(templateText, "the template on the clipboard");
    Until("the copy message in the status bar",
          [&] { return program->StatusTextRight(TakeScreenshot()) > idleStatusRight + 150; });
    shot = program->Stage("03-template-copied");
    EXPECT_EQ(CountLines(templateText), 49u);
    EXPECT_GT(program->StatusTextRight(shot), idleStatusRight + 150) << "the copy message is longer than レディ";
    EXPECT_EQ(program->WaitForGuide().Differences(beforeCopy, program->Guide()), 0) << "the page did not react";

    // Pasted into the editor at the arrow: 49 lines.
    PasteAtArrow(shot);
    shot = program->Stage("04-template-pasted");
    std::string expected = templateText;
    const std::string pasted = program->EditorText();
    EXPECT_EQ(pasted, AsCopiedFromEditor(expected));
    EXPECT_EQ(std::count(pasted.begin(), pasted.end(), '\n'), 49);

    // Home, then a new object: copy its load block, paste it at the arrow.
    FollowLink(-1);
    Record(model, "index");
    program->Stage("05-first-object-form");
    FollowLink(0);
    Record(model, "add_character");
    const Screenshot loadPage = program->Stage("06-add-character");
    EXPECT_FALSE(program->Arrow(loadPage, kArrowRed).Empty());
    CopyByClick(model.BuildSnippet(false));
    PasteAtArrow(program->Stage("07-load-block-copied"));
    expected = InsertAtLine(expected, model.LatestStep().m_line, model.BuildSnippet(false));
    program->Stage("08-load-block-pasted");

    // "次は": the display block, then its paste; the arrow has moved.
    FollowLink(-1);
    Record(model, "disp_character");
    shot = program->Stage("09-display-page");
    ASSERT_FALSE(program->Arrow(shot, kArrowRed).Empty());
    // The editor keeps the arrow's line 4 lines below the top, so the arrow
    // moved when the numbers beside it changed.
    EXPECT_GT(shot.Differences(loadPage, program->Margin()), 50) << "the arrow moved";
    CopyByClick(model.BuildSnippet(false));
    PasteAtArrow(program->Stage("10-display-block-copied"));
    expected = InsertAtLine(expected, model.LatestStep().m_line, model.BuildSnippet(false));
    program->Stage("11-display-block-pasted");
    EXPECT_EQ(program->EditorText(), AsCopiedFromEditor(expected));

    // Compile and run: the script file holds the editor's bytes, or the
    // compiler library is missing and the program says so again.
    const Rect toolbar = program->ToolBar();
    const Screenshot tools = TakeScreenshot();
    const Rect play = tools.Find(toolbar, [](const Rgb& c) { return Near(c, {0, 255, 0}, 0); });
    ASSERT_FALSE(play.Empty());
    Click(play.left + 3, play.CentreY());
    if (program->SawLibraryNotice()) {
        Until("the missing library named again", [] { return !FindWindows("^LumoStudio$").empty(); });
    } else {
        const std::string script = Utf8ToCp932(expected).value();
        Until("the script file written", [&] { return ReadFile(program->DefaultPath("hsptmp")) == script; });
        EXPECT_EQ(ReadFile(program->DefaultPath("hsptmp")), script);
        Until("the game's window", [] { return !FindWindows("^Lumo Studio for HSP3$").empty(); });
    }
    program->Stage("12-compiled");
    // The game runs in the run-time program's window, when there is one;
    // it is closed as its close box would, and any notice goes too.
    for (const std::string& game : FindWindows("^Lumo Studio for HSP3$")) {
        program->Stage("12-game-running");
        StandInWindowManager().Send("close " + game);
    }
    Until("the game's window to close", [] { return FindWindows("^Lumo Studio for HSP3$").empty(); });
    program->CloseNotices();

    // File New: no question, an empty editor, the welcome form, no arrow.
    FocusWindow(program->Window());
    const Screenshot beforeNew = program->WaitForGuide();
    PressKeys("ctrl+n");
    shot = program->WaitForPageAfter(beforeNew);
    program->Stage("13-file-new");
    EXPECT_EQ(FindWindows("LumoStudio").size(), 1u) << "nothing was asked";
    EXPECT_EQ(ReadFile(program->PagePath("index.html")), WelcomePageBytes());
    EXPECT_TRUE(program->Arrow(shot, kArrowRed).Empty());
    EXPECT_TRUE(program->MarginHasNumbers(shot));
    EXPECT_EQ(ClipboardBytes(), "") << "a new document empties the clipboard";
    const Rect editorInk = shot.Find({program->Editor().left + 10, program->Editor().top + 20, program->Editor().right - 20,
                                      program->Editor().bottom - 20},
                                     [](const Rgb& c) { return c.r + c.g + c.b > 300; });
    EXPECT_TRUE(editorInk.Empty()) << "the editor shows no text";
}

}  // namespace
