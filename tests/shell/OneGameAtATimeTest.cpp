// 実行 pressed while the game still runs, in the real program under Xvfb:
// the game before is ended and only the newest one is left, whether the
// old one closes when asked or has to be killed.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <time.h>

#include "WatchedGames.h"
#include "WindowTest.h"

namespace {

using Clock = std::chrono::steady_clock;


pid_t WindowPid(const std::string& window) { return std::atoi(Run("xdotool getwindowpid " + window).c_str()); }

// The time since boot, the clock /proc counts process starts on.
std::chrono::nanoseconds SinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// When the process started, since boot, to the clock's tick (10 ms).
std::chrono::nanoseconds StartOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The fields after the command, from the state (3) to the start time (22).
    for (int i = 3; i <= 22; ++i) fields >> field;
    const long long ticks = std::atoll(field.c_str());
    return std::chrono::nanoseconds(ticks * 1000000000LL / sysconf(_SC_CLK_TCK));
}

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
        // When the game before ended (its watcher's end), from the press.
        Clock::duration beforeEnded{};
        int beforeStatus = 0;
        // When the game's process started, from the press.
        Clock::duration started{};
    };

    // Types the script into the emptied editor and starts it with 実行 on
    // the toolbar or with the HSP menu's コンパイル・実行, its first item;
    // waits for the game's window, and meanwhile for the end of the game
    // before, whose watcher is `before`.
    Game RunScript(const std::string& script, const std::string& caption, bool fromMenu = false, pid_t before = -1) {
        FocusWindow(program->Window());
        program->ClickEditorEnd();
        PressKeys("ctrl+a BackSpace");
        ::Run("xdotool type --delay 20 '" + script + "'");
        const Screenshot shot = TakeScreenshot();
        const Rect play = shot.Find(program->ToolBar(), [](const Rgb& c) { return Near(c, {0, 255, 0}, 0); });
        if (play.Empty()) return {};
        auto pressed = Clock::now();
        auto pressedSinceBoot = SinceBoot();
        if (fromMenu) {
            program->OpenMenu("alt+s");
            pressed = Clock::now();
            pressedSinceBoot = SinceBoot();
            PressKeys("Return");
        } else {
            Click(play.left + 3, play.CentreY());
        }
        std::vector<std::string> windows;
        Game game;
        // The end is waited for on a thread of its own, so that it is read
        // when it comes, not when a look at the windows is done.
        std::atomic<bool> beforeEnded{before <= 0};
        std::thread endOfBefore;
        if (before > 0)
            endOfBefore = std::thread([&] {
                if (waitpid(before, &game.beforeStatus, 0) == before) game.beforeEnded = Clock::now() - pressed;
                beforeEnded = true;
            });
        const bool came = Until("the game " + caption, [&] {
            windows = FindWindows("^" + caption + "$");
            game.sincePressed = Clock::now() - pressed;
            return !windows.empty();
        });
        const bool oldEnded = Until("the end of the game before " + caption, [&] { return beforeEnded.load(); });
        if (endOfBefore.joinable()) {
            if (!oldEnded) kill(before, SIGKILL);
            endOfBefore.join();
        }
        if (!came || !oldEnded) return {};
        game.window = windows.front();
        game.started = StartOf(WindowPid(game.window)) - pressedSinceBoot;
        return game;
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
        const Game newest =
            RunScript(GameScript(newestCaption, kNewestColour, false), newestCaption, c.newestFromMenu, firstWatcher);
        ASSERT_FALSE(newest.window.empty());
        const Rect game = WindowGeometry(newest.window);
        Until("the newest game drawn", [&] {
            return Near(TakeScreenshot().At(game.CentreX(), game.CentreY()), kNewestColour, 0);
        });
        const Screenshot shot = program->Stage("game-" + std::to_string(stage++) + "-newest-only");
        EXPECT_TRUE(Near(shot.At(game.CentreX(), game.CentreY()), kNewestColour, 0)) << "the newest game shows";

        const pid_t newestGame = WindowPid(newest.window);
        EXPECT_NE(newestGame, firstGame);
        EXPECT_EQ(WIFEXITED(newest.beforeStatus) ? "exit " + std::to_string(WEXITSTATUS(newest.beforeStatus))
                                                 : "signal " + std::to_string(WTERMSIG(newest.beforeStatus)),
                  c.ending);
        EXPECT_EQ(LiveGames(), std::vector<pid_t>{newestGame});
        EXPECT_TRUE(FindWindows("^" + firstCaption + "$").empty());
        // The old game is given one second, no more; the new one then starts
        // as the first did. The bounds are about time itself, each with the
        // 700 ms a person takes for a prompt reply: the old game's end from
        // the press, the new game's process from that end (what waits there
        // is the program alone), and its window from its process start (the
        // game's own start-up) against the first game's. That start-up runs
        // up to twice as long on a machine loaded by other builds as the one
        // before it; the program's own waits are bounded apart from it, so
        // that a program that waited out the grace of a game already gone
        // still fails.
        const auto grace = c.staysWhenClosed ? std::chrono::seconds(1) : std::chrono::seconds(0);
        const auto prompt = std::chrono::milliseconds(700);
        EXPECT_GE(newest.beforeEnded, grace);
        EXPECT_LT(newest.beforeEnded, grace + prompt) << "the old game ended in time";
        EXPECT_GE(newest.sincePressed, grace);
        // The start is read to the clock's tick.
        EXPECT_LT(newest.started - newest.beforeEnded, prompt) << "the new game started once the old one had ended";
        EXPECT_LT(newest.sincePressed - newest.started, 2 * (first.sincePressed - first.started) + prompt)
            << "the new game came up as the first did";
        const pid_t newestWatcher = WatcherOf(newestGame);
        kill(newestGame, SIGTERM);
        EXPECT_EQ(Ending(newestWatcher), "exit 0");
    }
}

}  // namespace
