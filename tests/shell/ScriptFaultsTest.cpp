// A script that is wrong, in the real program under Xvfb: the compiler's
// message in the box, the caret and a mark at the failing line, the mark
// gone once that line is edited; a fault while the game runs marked the
// same way once the game has ended; F5 compiles and runs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "WatchedGames.h"
#include "WindowTest.h"

namespace {
using namespace std::chrono_literals;

const Rgb kFaultBand{255, 150, 150};

// Lines "mes "line N"", with the given ones replaced; LF ends, as a person's
// paste from elsewhere brings them.
std::string Script(int lines, const std::map<int, std::string>& replaced) {
    std::string script;
    for (int line = 1; line <= lines; ++line) {
        const auto found = replaced.find(line);
        script += (found != replaced.end() ? found->second : "\tmes \"line " + std::to_string(line) + "\"") + "\n";
    }
    return script;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

class ScriptFaults : public WindowTest {
protected:
    void SetUp() override {
        // The games' watchers are orphaned at once; this test collects them.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        WindowTest::SetUp();
        ASSERT_TRUE(Start()) << program->ErrorOutput();
        ASSERT_FALSE(program->SawLibraryNotice());
        program->WaitForGuide();
        idleStatusRight = program->StatusTextRight(TakeScreenshot());
    }
    void TearDown() override {
        EndGames();
        if (program && program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // Empties the editor and pastes the script into it through the clipboard;
    // the editor then holds all of it.
    void PasteScript(const std::string& script) {
        OfferOnClipboard(script);
        ASSERT_TRUE(Until("the script on the clipboard", [&] { return ClipboardBytes() == script; }));
        FocusWindow(program->Window());
        program->ClickEditorEnd();
        PressKeys("ctrl+a BackSpace ctrl+v");
        ASSERT_EQ(program->EditorText(), script);
        program->ClickEditorEnd();
    }

    void ClickRun() {
        Rect play;
        const bool shown = Until("the run button on the toolbar", [&] {
            play = TakeScreenshot().Find(program->ToolBar(), [](const Rgb& c) { return Near(c, {0, 255, 0}, 0); });
            return !play.Empty();
        });
        if (!shown) program->Stage("fault-no-run-button");
        ASSERT_FALSE(play.Empty());
        Click(play.left + 3, play.CentreY());
        // Left over the button, the pointer is over it again once the game's
        // window above it goes, and the bar then shows the button's prompt
        // in place of what the run said.
        MovePointerAway();
    }

    Rect WaitForFaultBand(const std::string& what) {
        Rect band;
        Until(what, [&] { return !(band = FaultBand(TakeScreenshot())).Empty(); });
        Settled(program->Editor());
        return band;
    }

    Rect FaultBand(const Screenshot& shot) const {
        return shot.Find(program->MarginOn(shot), [](const Rgb& c) { return Near(c, kFaultBand, 8); });
    }

    // The editor's row (from 0, the top one) that a band covers.
    int RowOf(const Rect& band) const { return (band.top - program->Margin().top) / band.Height(); }

    std::string WaitForGame(const std::string& caption) {
        std::vector<std::string> windows;
        Until("the game " + caption, [&] { return !(windows = FindWindows("^" + caption + "$")).empty(); });
        return windows.empty() ? std::string() : windows.front();
    }

    int idleStatusRight = -1;
};

TEST_F(ScriptFaults, ACompileErrorIsShownMarkedAtItsLineAndTheMarkGoesWithTheEdit) {
    ASSERT_EQ(program->Links(program->WaitForGuide()).size(), 1u);
    FollowLink(0);
    const Rect arrow = program->Arrow(program->WaitForGuide(), kArrowRed);
    ASSERT_FALSE(arrow.Empty()) << "the template's arrow";

    PasteScript(Script(60, {{35, "\tmez \"oops\""}}));
    ClickRun();
    const std::string box = ReadNotice("LumoStudio", "fault-10-compile-box");
    // The script is none the guide led to, so the check's finding follows the
    // compiler's message after an empty line.
    EXPECT_EQ(box.substr(0, box.find('\n')),
              "Default.hsp(35) : error : 「mez」という命令はありません（「mes」の間違いではありませんか）");
    EXPECT_NE(box.find("\n\nスクリプトがガイドと違うところがあります。"), std::string::npos) << box;

    WaitForFaultBand("line 35's number marked");
    const Screenshot marked = program->Stage("fault-11-line-35-marked");
    const Rect band = FaultBand(marked);
    ASSERT_FALSE(band.Empty()) << "line 35's number is marked";
    EXPECT_EQ(RowOf(band), 4) << "line 35 stands 4 lines below the top, as the arrow's line would";
    EXPECT_TRUE(program->Arrow(marked, kArrowRed).Empty()) << "the arrow's line 1 is scrolled away";
    EXPECT_GT(program->StatusTextRight(marked), idleStatusRight + 300) << "the message in the status bar";

    // The caret waits at the start of line 35: what is typed lands there, in
    // the marked row, and the mark goes.
    PressKeys("x");
    Until("editing line 35 to take the mark away", [&] { return FaultBand(TakeScreenshot()).Empty(); });
    Settled(program->Editor());
    const Screenshot edited = program->Stage("fault-12-line-35-edited");
    EXPECT_TRUE(FaultBand(edited).Empty()) << "editing line 35 took the mark away";
    const Rect typed = edited.Find(program->Editor(), [&](const Rgb& c) { return c.r + c.g + c.b > 600; });
    const Rect changed = [&] {
        Rect r;
        for (int y = program->Editor().top; y <= program->Editor().bottom; ++y)
            for (int x = program->Editor().left; x <= program->Editor().right - 30; ++x) {
                const Rgb a = edited.At(x, y), b = marked.At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) r.Add(x, y);
            }
        return r;
    }();
    ASSERT_FALSE(typed.Empty());
    ASSERT_FALSE(changed.Empty());
    EXPECT_GE(changed.top, band.top - 1);
    EXPECT_LE(changed.bottom, band.bottom + 1) << "only the marked row changed";
    EXPECT_EQ(Lines(program->EditorText()).at(34), "x\tmez \"oops\"");

    // Back at the top the arrow is where it was before the compile.
    FocusWindow(program->Window());
    PressKeys("ctrl+Home");
    Until("the arrow back in view", [&] { return !program->Arrow(TakeScreenshot(), kArrowRed).Empty(); });
    Settled(program->Editor());
    const Rect arrowAgain = program->Arrow(program->Stage("fault-13-arrow-kept"), kArrowRed);
    EXPECT_EQ(arrowAgain.top, arrow.top);
    EXPECT_EQ(arrowAgain.bottom, arrow.bottom);
}

TEST_F(ScriptFaults, TheMarkFollowsItsLineWhenLinesAboveComeAndGoAndACompileThatSucceedsClearsIt) {
    PasteScript(Script(40, {{35, "\tmez \"oops\""}}));
    PressKeys("F5");
    EXPECT_EQ(ReadNotice("LumoStudio", "fault-20-box").rfind("Default.hsp(35) : error : ", 0), 0u);
    WaitForFaultBand("line 35 marked");
    const Rect band = FaultBand(program->Stage("fault-21-marked"));
    ASSERT_FALSE(band.Empty());
    // Two new lines above it, at the top of the view: the mark moves down two rows.
    program->ClickEditorAt(program->Margin().top + 3);
    PressKeys("Home Return Return");
    Until("the mark two rows lower", [&] {
        const Rect now = FaultBand(TakeScreenshot());
        return !now.Empty() && RowOf(now) == RowOf(band) + 2;
    });
    Settled(program->Editor());
    const Rect moved = FaultBand(program->Stage("fault-22-lines-added-above"));
    ASSERT_FALSE(moved.Empty()) << "the line itself is unchanged";
    EXPECT_EQ(RowOf(moved), RowOf(band) + 2);
    PressKeys("BackSpace");
    Until("the mark one row lower than at first", [&] {
        const Rect now = FaultBand(TakeScreenshot());
        return !now.Empty() && RowOf(now) == RowOf(band) + 1;
    });
    Settled(program->Editor());
    EXPECT_EQ(RowOf(FaultBand(program->Stage("fault-23-line-removed-above"))), RowOf(band) + 1);

    // Fixed elsewhere than in the line (the mistake is made harmless by a
    // command of that name), the script compiles and the mark goes.
    program->ClickEditorEnd();
    PressKeys("Return");
    ::Run("xdotool type --delay 30 '#module'");
    PressKeys("Return");
    ::Run("xdotool type --delay 30 '#deffunc mez str s'");
    PressKeys("Return");
    ::Run("xdotool type --delay 30 'return'");
    PressKeys("Return");
    ::Run("xdotool type --delay 30 '#global'");
    Settled(program->Editor());
    EXPECT_FALSE(FaultBand(program->Stage("fault-24-fixed-below")).Empty()) << "line 36 still marked";
    PressKeys("F5");
    // A script that compiles runs: its game is the sign the compile is over.
    Until("the game of the compiled script", [] { return !LiveGames().empty(); });
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "no box: the script compiled";
    EndGames();
    FocusWindow(program->Window());
    Until("a compile that succeeds to take the mark away", [&] { return FaultBand(TakeScreenshot()).Empty(); });
    Until("レディ again", [&] { return program->StatusTextRight(TakeScreenshot()) == idleStatusRight; });
    const Screenshot compiled = program->Stage("fault-25-compiled");
    EXPECT_TRUE(FaultBand(compiled).Empty()) << "a compile that succeeds takes the mark away";
    EXPECT_EQ(program->StatusTextRight(compiled), idleStatusRight) << "and its message: レディ again";
}

TEST_F(ScriptFaults, AFaultWhileTheGameRunsIsMarkedOnceTheGameHasEnded) {
    PasteScript("\tscreen 0, 160, 120\n\ttitle \"Dividing game\"\n\ta = 0\n\tawait 300\n\tmes 10 / a\n\tstop\n");
    ClickRun();
    ASSERT_FALSE(WaitForGame("Dividing game").empty());
    // The run-time program's own box stays; the game has not ended yet.
    std::vector<std::string> boxes;
    Until("the game's fault box", [&] { return !(boxes = FindWindows("^hsp3\\.exe$")).empty(); });
    ASSERT_FALSE(boxes.empty()) << "the game's fault box";
    // Nothing shows a mark that is not to come: the editor is watched while
    // the box stands, as long as a mark would take to show.
    HoldsFor("no mark while the game still runs", [&] { return FaultBand(TakeScreenshot()).Empty(); }, 800ms);
    const Screenshot whileShown = program->Stage("fault-30-game-box");
    EXPECT_TRUE(FaultBand(whileShown).Empty()) << "nothing is marked while the game still runs";
    FocusWindow(boxes.front());
    PressKeys("Return");

    Rect band;
    Screenshot ended;
    Until("line 5 marked once the game has ended", [&] { return !(band = FaultBand(ended = TakeScreenshot())).Empty(); });
    ended = Settled(program->Editor());
    band = FaultBand(ended);
    program->Stage("fault-31-game-ended");
    ASSERT_FALSE(band.Empty()) << "line 5 is marked once the game has ended";
    EXPECT_EQ(RowOf(band), 4) << "line 5, with lines 1 to 4 above it";
    EXPECT_GT(program->StatusTextRight(ended), idleStatusRight + 150) << "the message in the status bar";
    PressKeys("x");
    EXPECT_EQ(Lines(program->EditorText()).at(4), "x\tmes 10 / a") << "the caret at the start of line 5";
}

TEST_F(ScriptFaults, AGameKilledWhileItRunsIsToldInABoxAndMarksNoLine) {
    const std::string script = "\tscreen 0, 160, 120\n\ttitle \"Doomed game\"\n*main\n\tawait 16\n\tgoto *main\n";
    PasteScript(script);
    ClickRun();
    const std::string game = WaitForGame("Doomed game");
    ASSERT_FALSE(game.empty());
    const pid_t pid = std::atoi(::Run("xdotool getwindowpid " + game).c_str());
    ASSERT_GT(pid, 0);
    // As the system kills a program when memory runs out.
    kill(pid, SIGKILL);
    const std::string box = ReadNotice("LumoStudio", "fault-50-killed-box");
    EXPECT_EQ(box, "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 9: 強制終了）");
    const Screenshot told = program->Stage("fault-51-killed-told");
    EXPECT_TRUE(FaultBand(told).Empty()) << "no line is marked";
    EXPECT_GT(program->StatusTextRight(told), idleStatusRight + 150) << "the message in the status bar";
    PressKeys("x");
    EXPECT_EQ(program->EditorText(), script + "x") << "the caret stays at the end";
}

TEST_F(ScriptFaults, F5CompilesAndRunsFromEitherPane) {
    PasteScript("\tscreen 0, 160, 120\n\ttitle \"F5 game\"\n*main\n\tawait 16\n\tgoto *main\n");
    PressKeys("F5");
    const std::string first = WaitForGame("F5 game");
    ASSERT_FALSE(first.empty()) << "F5 in the editor";
    const std::string firstPid = ::Run("xdotool getwindowpid " + first);
    program->Stage("fault-40-f5-game");
    FocusWindow(program->Window());
    program->ClickEditorEnd();
    PressKeys("F6 F5");
    // The system may hand the new game's window the old one's number; the
    // process is another.
    const auto pid = [](const std::string& window) { return ::Run("xdotool getwindowpid " + window); };
    std::vector<std::string> now;
    Until("the newest game alone", [&] { return (now = FindWindows("^F5 game$")).size() == 1 && pid(now.front()) != firstPid; });
    program->Stage("fault-41-f5-again");
    ASSERT_EQ(now.size(), 1u) << "one game, the newest";
    EXPECT_NE(pid(now.front()), firstPid) << "F5 in the guide started it again";
}

}  // namespace
