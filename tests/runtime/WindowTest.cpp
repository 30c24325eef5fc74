// hsp3.exe in a real window under Xvfb, driven with keys the way a person
// would, and checked by what the screen shows.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Desktop.h"
#include "GuidedGame.h"
#include "RuntimeProcess.h"
#include "RuntimeWindows.h"
#include "StartedRuntime.h"
#include "Waiting.h"

namespace fs = std::filesystem;

namespace {

using std::chrono::milliseconds;

// The scripts of this run, in a folder no other run shares.
const fs::path& Root() {
    static const struct Folder {
        Folder() {
            std::string pattern = (fs::temp_directory_path() / "lumo-runtime-window-XXXXXX").string();
            path = mkdtemp(pattern.data());
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
        fs::path path;
    } folder;
    return folder.path;
}

// One window's part of a screenshot, in the window's own coordinates.
struct WindowShot {
    Screenshot screen;
    Rect frame;
    int Width() const { return frame.Width(); }
    Rgb At(int x, int y) const { return screen.At(frame.left + x, frame.top + y); }
};

// What the window shows once `ready` holds of it, the picture the checks
// then look at; kept in the artifacts under `name`. The window shows its
// pictures some frames after the script draws them.
template <class Ready>
WindowShot ShotWhen(const std::string& window, const std::string& name, Ready ready, const std::string& what) {
    WindowShot shot;
    if (!Eventually([&] {
            shot = {TakeScreenshot(std::string(RUNTIME_ARTIFACT_DIR) + "/" + name + ".png"), WindowGeometry(window)};
            return ready(shot);
        }))
        ADD_FAILURE() << "the window never showed " << what;
    return shot;
}

fs::path ScriptFolder(const std::string& name, const std::string& script) {
    EXPECT_TRUE(HasDisplay()) << "no X server to show the window on";
    const fs::path dir = Root() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const CompileOutput out = CompileSource(script, "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(out.problems.empty()) << "the first problem is on line " << out.problems[0].line;
    WriteFileBytes(dir / "obj", out.object);
    return dir;
}

TEST(Window, SizeCaptionPictureAndKeys) {
    const std::string caption = "Keys test キー";
    const fs::path dir = ScriptFolder("keys", *Utf8ToCp932(
                                      "\tscreen 0, 320, 200\r\n\ttitle \"" + caption + "\"\r\n*main\r\n\tgetkey up, 38\r\n"
                                      "\tif up : color 255, 0, 0 : else : color 0, 0, 255\r\n\tboxf\r\n\tawait 16\r\n\tgoto *main\r\n"));
    StartedRuntime program(dir, {"obj"});
    // Found by its program, so that the caption is read back as the
    // program set it rather than matched.
    std::string window;
    ASSERT_TRUE(Eventually([&] {
        return !(window = Shell("xdotool search --onlyvisible --pid " + std::to_string(program.Pid()) + " | head -1")).empty();
    })) << "the program's window never appeared";
    EXPECT_EQ(OutputBecomes("xdotool getwindowname " + window, caption), caption);
    EXPECT_EQ(OutputBecomes("xdotool getwindowgeometry " + window + " | grep Geometry", "  Geometry: 320x200"), "  Geometry: 320x200");
    const WindowShot released = ShotWhen(
        window, "keys_released", [](const WindowShot& s) { return s.At(160, 100).b == 255; }, "its blue");
    ASSERT_EQ(released.Width(), 320);
    EXPECT_EQ(released.At(160, 100).b, 255) << "blue while no key is down";
    EXPECT_EQ(released.At(160, 100).r, 0);

    FocusWindow(window);
    Shell("xdotool keydown Up");
    const WindowShot held = ShotWhen(
        window, "keys_held", [](const WindowShot& s) { return s.At(160, 100).r == 255; }, "red for the up key");
    Shell("xdotool keyup Up");
    EXPECT_EQ(held.At(160, 100).r, 255) << "red while the up key is held";
    EXPECT_EQ(held.At(160, 100).b, 0);
    const WindowShot again = ShotWhen(
        window, "keys_again", [](const WindowShot& s) { return s.At(10, 10).b == 255; }, "blue again");
    EXPECT_EQ(again.At(10, 10).b, 255) << "blue again once it is let go";
}

// The hills below a sky, as the guided game starts.
bool SkyAndGround(const WindowShot& s) {
    return s.At(320, 10).b > s.At(320, 10).r + 60 && s.At(320, 470).g > s.At(320, 470).r + 40;
}

// With the data files the build made: the music plays in a loop (silently
// where no audio device opens), the catch sound waits for its end, the
// figures walk on the hills.
TEST(Window, TheGuidedGameRunsInItsWindow) {
    const fs::path dir = ScriptFolder("game", GuidedGameScript());
    for (const char* file : {"Bgm.mp3", "Catch.wav", "Ground.mqo"})
        fs::copy_file(fs::path(GAME_DATA_DIR) / file, dir / file);
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Lumo Studio for HSP3");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(OutputBecomes("xdotool getwindowgeometry " + window + " | grep Geometry", "  Geometry: 640x480"), "  Geometry: 640x480");
    const WindowShot first = ShotWhen(window, "game_first", SkyAndGround, "the sky and the ground");
    ASSERT_EQ(first.Width(), 640);
    EXPECT_GT(first.At(320, 10).b, first.At(320, 10).r + 60) << "sky";
    EXPECT_GT(first.At(320, 470).g, first.At(320, 470).r + 40) << "ground";

    struct Walk {
        int red = 0, changed = 0;
    };
    const auto walk = [&](const WindowShot& walking) {
        Walk w;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const Rgb p = walking.At(x, y), q = first.At(x, y);
                w.red += p.r > 120 && p.g < 60 && p.b < 60 && std::abs(x - 320) < 200;
                w.changed += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return w;
    };
    FocusWindow(window);
    Shell("xdotool keydown Up");
    const WindowShot walking = ShotWhen(
        window, "game_walking",
        [&](const WindowShot& s) {
            const Walk w = walk(s);
            return w.red > 500 && w.changed > 5000;
        },
        "the steered figure walking");
    Shell("xdotool keyup Up");
    const Walk seen = walk(walking);
    EXPECT_GT(seen.red, 500) << "the steered figure, followed by the camera";
    EXPECT_GT(seen.changed, 5000) << "the ground passes below it as it walks";
}

// Some ink in the middle of the window: its text and its parts are drawn.
bool Drawn(const WindowShot& s) {
    int dark = 0;
    for (int y = s.frame.Height() / 4; y < s.frame.Height() * 3 / 4; ++y)
        for (int x = 0; x < s.Width(); ++x)
            dark += s.At(x, y).r < 100;
    return dark > 20;
}

TEST(Window, ARuntimeErrorIsShownInAMessageBoxNamingTheLine) {
    const fs::path dir = ScriptFolder("error", "\tscreen 0, 320, 200\r\n\ttitle \"Fault test\"\r\n\tz = 0\r\n\tz = 1 / z\r\n\tstop\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string box = FindWindow("hsp3.exe");
    ASSERT_FALSE(box.empty()) << "the message box";
    ShotWhen(box, "error_box", Drawn, "the message box's text");
    FocusWindow(box);
    PressKeys("Return");
    EXPECT_EQ(program.Wait(kPatience), 1) << "the program ends once the message is read";
}

TEST(Window, StopKeepsTheWindowAndItsPictureUntilTheUserClosesIt) {
    const fs::path dir = ScriptFolder("stop", "\tscreen 0, 200, 100\r\n\ttitle \"Stop test\"\r\n\tcolor 0, 128, 0\r\n\tboxf 0, 0, 99, 99\r\n\tawait 0\r\n\tstop\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Stop test");
    ASSERT_FALSE(window.empty());
    // A program that ended at stop would be gone within moments of its
    // caption; it has to stay for a while.
    EXPECT_EQ(program.Wait(milliseconds(700)), -1) << "still there after stop";
    const WindowShot shown = ShotWhen(
        window, "stop", [](const WindowShot& s) { return s.At(50, 50).g == 128; }, "its green");
    ASSERT_EQ(shown.Width(), 200);
    EXPECT_EQ(shown.At(50, 50).g, 128);
    EXPECT_EQ(shown.At(150, 50).g, 255);
    AskToClose(window);
    EXPECT_EQ(program.Wait(kPatience), 0) << "the program ends once its window is closed";
}

TEST(Window, ClosingTheWindowEndsARunningGame) {
    const fs::path dir = ScriptFolder("close", GuidedGameScript());
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Lumo Studio for HSP3");
    ASSERT_FALSE(window.empty());
    ShotWhen(window, "close", SkyAndGround, "the game's first picture");
    AskToClose(window);
    EXPECT_EQ(program.Wait(kPatience), 0) << "the game ends once its window is closed";
}

// SIGTERM, which the compiler library sends when a newer run starts, is a
// request to close like the close box: a script's onexit sees it too.
TEST(Window, TheCloseSignalIsARequestToClose) {
    struct Case {
        const char* caption;
        const char* setUp;  // before the title, which tells that it is done
        const char* rest;
        int code;  // -1: still running
        milliseconds within;
    };
    const Case cases[] = {
        {"Signal plain", "", "*main\r\n\tawait 16\r\n\tgoto *main\r\n", 0, kPatience},
        // The request cuts the five-second wait short, which begins as the
        // caption shows: a wait not cut short would last past half of it.
        {"Signal onexit", "\tonexit *bye\r\n", "*main\r\n\twait 500\r\n\tgoto *main\r\n*bye\r\n\tend 5\r\n", 5, milliseconds(2500)},
        // A program that took the request to close would end at once: it
        // has to go on for a while.
        {"Signal stays", "\tonexit *stay\r\n", "*main\r\n\tawait 16\r\n\tgoto *main\r\n*stay\r\n\tgoto *main\r\n", -1,
         milliseconds(800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::string caption = c.caption;
        const fs::path dir = ScriptFolder(caption.substr(7), "\tscreen 0, 200, 100\r\n" + std::string(c.setUp) + "\ttitle \"" +
                                                                 caption + "\"\r\n" + c.rest);
        StartedRuntime program(dir, {"obj"});
        ASSERT_FALSE(FindWindow(caption).empty());
        kill(program.Pid(), SIGTERM);
        EXPECT_EQ(program.Wait(c.within), c.code);
        if (c.code < 0) {
            kill(program.Pid(), SIGKILL);
            EXPECT_EQ(program.Wait(kPatience), 128 + SIGKILL);
        }
    }
}

TEST(Window, FramesComeAtTheRateTheScriptAsksFor) {
    const fs::path dir = ScriptFolder("rate",
                                      "#include \"e3dhsp3.as\"\r\n\tscreen 0, 320, 200\r\n\tE3DInit 0, -1, 0, 16, 0, s\r\n*main\r\n\tE3DBeginScene s\r\n"
                                      "\tE3DPresent s\r\n\tE3DWaitbyFPS 60, fps\r\n\tn++\r\n\ttitle \"frames \" + n\r\n\tawait 0\r\n"
                                      "\tgoto *main\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("frames [0-9]+");
    ASSERT_FALSE(window.empty());
    auto frames = [&] { return std::stoi(Shell("xdotool getwindowname " + window).substr(7)); };
    const int first = frames();
    // The rate is frames counted over a time: two seconds of them.
    Pause(2000);
    const int rate = (frames() - first) / 2;
    // Loose enough for a busy machine, tight enough to see pacing at work.
    EXPECT_GE(rate, 40);
    EXPECT_LE(rate, 66);
}

TEST(Window, OnexitLetsTheScriptFinishBeforeTheWindowGoes) {
    const fs::path dir = ScriptFolder("onexit",
                                      "\tscreen 0, 200, 100\r\n\tonexit *bye\r\n\ttitle \"Onexit test\"\r\n*main\r\n\tawait 16\r\n"
                                      "\tgoto *main\r\n*bye\r\n\ttitle \"Closing\"\r\n\tcolor 255, 0, 0\r\n\tboxf\r\n\tawait 100\r\n"
                                      "\tawait 1500\r\n\tend 4\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Onexit test");
    ASSERT_FALSE(window.empty());
    AskToClose(window);
    ASSERT_EQ(FindWindow("Closing"), window) << "the window stays while the script finishes";
    const WindowShot closing = ShotWhen(
        window, "onexit", [](const WindowShot& s) { return s.At(100, 50).r == 255; }, "the red its onexit draws");
    EXPECT_EQ(closing.At(100, 50).r, 255);
    EXPECT_EQ(program.Wait(kPatience), 4) << "the script ends with its own code";
}

// The beginner's most common slip: a main loop that never waits. The window
// still shows its picture, says in its caption what is missing, and closes
// from its close box at once.
TEST(Window, ALoopWithoutAwaitStillAnswersItsCloseBoxAndShowsTheHint) {
    // Cheap steps, and steps that cost more and more (a note growing at its
    // top) or milliseconds each (a scan of four megabytes).
    const char* loops[] = {"*main\r\n\ta += 1\r\n\tgoto *main\r\n", "\trepeat\r\n\tloop\r\n",
                           "\tsdim n\r\n\tnotesel n\r\n*main\r\n\tnoteadd \"line of the note\", 0\r\n\tgoto *main\r\n",
                           "\ts = \"ab\"\r\n\trepeat 21\r\n\ts += s\r\n\tloop\r\n*main\r\n\tn = instr(s, 0, \"z\")\r\n\tgoto *main\r\n"};
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        const fs::path dir = ScriptFolder("busy", std::string("\tscreen 0, 200, 100\r\n\ttitle \"Busy\"\r\n\tcolor 255, 0, 0\r\n"
                                                              "\tboxf 0, 0, 99, 99\r\n") + loop);
        StartedRuntime program(dir, {"obj"});
        const std::string window = FindWindow("Busy");
        ASSERT_FALSE(window.empty());
        const std::string hinted = "Busy（ループに await を入れてください）";
        EXPECT_EQ(OutputBecomes("xdotool getwindowname " + window, hinted), hinted);
        const WindowShot shown = ShotWhen(
            window, "busy", [](const WindowShot& s) { return s.At(50, 50).r == 255; }, "the red drawn before the loop");
        ASSERT_EQ(shown.Width(), 200);
        EXPECT_EQ(shown.At(50, 50).r, 255) << "the picture drawn before the loop";
        EXPECT_EQ(shown.At(50, 50).g, 0);
        EXPECT_EQ(shown.At(150, 50).g, 255);
        AskToClose(window);
        // The bound is what the test is about: a busy script must not hold
        // the close box up.
        EXPECT_EQ(program.Wait(std::chrono::seconds(1)), 0) << "closed within a second";
    }
}

// The dark pixels inside a rectangle of the window.
int Ink(const WindowShot& s, int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            dark += s.At(x, y).r < 100 && s.At(x, y).g < 100;
    return dark;
}

// GUI objects are real widgets: what is typed into an input goes into its
// variable, and a button jumps to its label when it is clicked.
TEST(Window, AButtonJumpsToItsLabelAndAnInputFillsItsVariable) {
    const fs::path dir = ScriptFolder("button",
                                      "\tscreen 0, 240, 120\r\n\tsdim s, 64\r\n\tpos 10, 10\r\n\tinput s, 120, 24\r\n"
                                      "\tbutton \"Go\", *go\r\n\ttitle \"Button test\"\r\n\tstop\r\n*go\r\n\ttitle \"Typed \" + s\r\n"
                                      "\tcolor 0, 160, 0\r\n\tboxf 0, 70, 239, 119\r\n\tstop\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Button test");
    ASSERT_FALSE(window.empty());
    // The input at 10,10 and the button "Go" below it, at 10,34.
    const WindowShot before = ShotWhen(
        window, "button_before", [](const WindowShot& s) { return Ink(s, 10, 34, 73, 57) > 0; }, "the button's label");
    ASSERT_EQ(before.Width(), 240);
    EXPECT_EQ(before.At(120, 100).g, 255) << "white below the objects before the click";
    const int emptyInput = Ink(before, 14, 13, 126, 31);
    Shell("xdotool mousemove --window " + window + " 60 22 click 1 type hello");
    ShotWhen(
        window, "button_typed", [&](const WindowShot& s) { return Ink(s, 14, 13, 126, 31) > emptyInput + 30; },
        "the typed text in the input");
    Shell("xdotool mousemove --window " + window + " 42 46 click 1");
    EXPECT_EQ(FindWindow("Typed hello"), window) << "the button's label ran, with the typed text in s";
    const WindowShot after = ShotWhen(
        window, "button_after", [](const WindowShot& s) { return s.At(120, 100).g == 160; }, "the green the label draws");
    EXPECT_EQ(after.At(120, 100).r, 0);
    EXPECT_EQ(after.At(120, 100).g, 160) << "drawn by the code at the label";
    AskToClose(window);
    EXPECT_EQ(program.Wait(kPatience), 0) << "the program ends once its window is closed";
}

// onkey and onclick interrupt a waiting loop: the key's code, the mouse
// button and where it was clicked come in iparam and lparam.
TEST(Window, OnkeyAndOnclickJumpWithWhatTheUserDid) {
    const fs::path dir = ScriptFolder("interrupts",
                                      "\tscreen 0, 200, 100\r\n\tonkey gosub *key\r\n\tonclick *click\r\n\ttitle \"Interrupts\"\r\n"
                                      "*main\r\n\tawait 16\r\n\tgoto *main\r\n*key\r\n\ttitle \"Key \" + iparam\r\n\treturn\r\n"
                                      "*click\r\n\ttitle \"Click \" + iparam + \" \" + (lparam & $ffff) + \",\" + (lparam >> 16)\r\n"
                                      "\tgoto *main\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Interrupts");
    ASSERT_FALSE(window.empty());
    FocusWindow(window);
    PressKeys("a");
    EXPECT_EQ(OutputBecomes("xdotool getwindowname " + window, "Key 65"), "Key 65");
    Shell("xdotool mousemove --window " + window + " 30 40 click 3");
    EXPECT_EQ(OutputBecomes("xdotool getwindowname " + window, "Click 1 30,40"), "Click 1 30,40");
    AskToClose(window);
    EXPECT_EQ(program.Wait(kPatience), 0) << "the program ends once its window is closed";
}

}  // namespace
