// 実行 pressed while the game still runs, in the real program under Xvfb:
// the game before is ended and only the newest one is left, whether the
// old one closes when asked or has to be killed.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "WatchedGames.h"
#include "WindowTest.h"

namespace {

using Clock = std::chrono::steady_clock;


pid_t WindowPid(const std::string& window) { return std::atoi(Run("xdotool getwindowpid " + window).c_str()); }

const Rgb kFirstColour{255, 0, 255};
const Rgb kNewestColour{0, 0, 255};

// A small game window filled with one colour, small enough to leave the
// toolbar's 実行 free.
std::string GameScript(const std::string& caption, const Rgb& colour, bool staysWhenClosed) {
    std::string script = "screen 0, 160, 120\ntitle \"" + caption + "\"\ncolor " + std::to_string(colour.r) + ", " +
                         std::to_string(colour.g) + ", " + std::to_string(colour.b) + "\nboxf\n";
    if (staysWhenClosed) script += "onexit *stay\n";
    script += "*main\nawait 16\ngoto *main\n";
    if (staysWhenClosed) script += "*stay\ngoto *main\n";
    return script;
}

class OneGameAtATime : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        WindowTest::SetUp();
        ASSERT_TRUE(Start()) << program->ErrorOutput();
        ASSERT_FALSE(program->SawLibraryNotice());
        program->WaitForGuide();
    }
    void TearDown() override {
        EndGames();
        if (program && program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    struct Game {
        std::string window;
        Clock::duration sincePressed{};
    };

    // Types the script into the emptied editor and starts it with 実行 on
    // the toolbar or with the HSP menu's コンパイル・実行, its first item;
    // waits for the game's window.
    Game RunScript(const std::string& script, const std::string& caption, bool fromMenu = false) {
        FocusWindow(program->Window());
        program->ClickEditorEnd();
        PressKeys("ctrl+a BackSpace");
        ::Run("xdotool type --delay 20 '" + script + "'");
        const Screenshot shot = TakeScreenshot();
        const Rect play = shot.Find(program->ToolBar(), [](const Rgb& c) { return Near(c, {0, 255, 0}, 0); });
        if (play.Empty()) return {};
        auto pressed = Clock::now();
        if (fromMenu) {
            program->OpenMenu("alt+s");
            pressed = Clock::now();
            PressKeys("Return");
        } else {
            Click(play.left + 3, play.CentreY());
        }
        std::vector<std::string> windows;
        if (!Until("the game " + caption, [&] { return !(windows = FindWindows("^" + caption + "$")).empty(); }))
            return {};
        return {windows.front(), Clock::now() - pressed};
    }

};

struct RunCase {
    const char* what;
    bool staysWhenClosed;
    bool newestFromMenu;
    const char* ending;  // how the first game ends
};

TEST_F(OneGameAtATime, ASecondRunLeavesOnlyTheNewestGame) {
    const RunCase cases[] = {
        {"a game that closes when asked", false, false, "exit 0"},
        {"a game whose onexit stays, then the menu", true, true, "signal 9"},
    };
    int stage = 0;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string firstCaption = "First game " + std::to_string(stage);
        const Game first = RunScript(GameScript(firstCaption, kFirstColour, c.staysWhenClosed), firstCaption);
        ASSERT_FALSE(first.window.empty());
        const pid_t firstGame = WindowPid(first.window);
        ASSERT_EQ(LiveGames(), std::vector<pid_t>{firstGame});
        const pid_t firstWatcher = WatcherOf(firstGame);

        const std::string newestCaption = "Newest game " + std::to_string(stage);
        const Game newest = RunScript(GameScript(newestCaption, kNewestColour, false), newestCaption, c.newestFromMenu);
        ASSERT_FALSE(newest.window.empty());
        const Rect game = WindowGeometry(newest.window);
        Until("the newest game drawn", [&] {
            return Near(TakeScreenshot().At(game.CentreX(), game.CentreY()), kNewestColour, 0);
        });
        const Screenshot shot = program->Stage("game-" + std::to_string(stage++) + "-newest-only");
        EXPECT_TRUE(Near(shot.At(game.CentreX(), game.CentreY()), kNewestColour, 0)) << "the newest game shows";

        const pid_t newestGame = WindowPid(newest.window);
        EXPECT_NE(newestGame, firstGame);
        EXPECT_EQ(Ending(firstWatcher), c.ending);
        EXPECT_EQ(LiveGames(), std::vector<pid_t>{newestGame});
        EXPECT_TRUE(FindWindows("^" + firstCaption + "$").empty());
        // The old game is given one second, no more; the new one then starts
        // as the first did.
        const auto grace = c.staysWhenClosed ? std::chrono::seconds(1) : std::chrono::seconds(0);
        EXPECT_GE(newest.sincePressed, grace);
        EXPECT_LT(newest.sincePressed, first.sincePressed + grace + std::chrono::milliseconds(700));
        const pid_t newestWatcher = WatcherOf(newestGame);
        kill(newestGame, SIGTERM);
        EXPECT_EQ(Ending(newestWatcher), "exit 0");
    }
}

}  // namespace
