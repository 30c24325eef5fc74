// hsp3.exe in a real window under Xvfb, driven with keys the way a person
// would, and checked by what the screen shows.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Compiler.h"
#include "Cp932Text.h"
#include "GuidedGame.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

// Screenshots are written directly into this folder, and each test's script folder goes below it
// under window/.
const fs::path kRoot = RUNTIME_TEST_DIR;

// hsp3.exe started by us, in its folder; stopped by its own id at the end.
class Started {
public:
    // The child process changes into the script's folder before it becomes hsp3.exe, so a relative
    // argument such as obj is found there. If the folder or the program can't be used, the child
    // leaves with 127, the code a shell gives for a command it can't run, and Wait reports that.
    Started(const fs::path& folder, const std::vector<std::string>& args) {
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(127);
            // In a build with AddressSanitizer, a leak report at exit would replace the program's
            // own exit code, which the tests compare. The last argument lets this setting override
            // an inherited one.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::vector<char*> argv{const_cast<char*>(HSP3_EXE)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(HSP3_EXE, argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffered output
            // that the child copied from the test process, which would otherwise run and print
            // twice.
            _exit(127);
        }
    }
    // Also runs when an ASSERT leaves a test early, so no program stays on the screen for the next
    // one. Once Wait has collected the exit code, the system may give the id to another process,
    // and m_done keeps the signal from reaching that one.
    ~Started() {
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGTERM);
            Wait(std::chrono::seconds(5));
        }
    }
    pid_t Pid() const { return m_pid; }
    // The exit code, or -1 when it is still running after the time.
    int Wait(std::chrono::milliseconds time) {
        // Polls every 50 milliseconds instead of blocking, so a program that hangs fails one check
        // and not the whole run. An exit code can be collected only once: a later call finds no
        // child, runs through its full time and returns -1.
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_done = true;
                // A program that ends by a signal gets 128 plus the signal's number, as in a
                // shell: SIGKILL is 9 and gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

// Only the end is trimmed. Leading spaces stay, which is why the expected geometry lines begin
// with two of them.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Goes through sh so that commands can use pipes. The exit status isn't looked at: a command that
// fails shows up as empty or unexpected text in the caller's check.
std::string Shell(const std::string& command) { return Trimmed(RunIn(kRoot, "sh", {"-c", command}).out); }

// What the command prints once it prints the expected text; the window
// shows before the script's first screen and title reach it.
std::string Eventually(const std::string& command, const std::string& expected) {
    std::string seen;
    // Up to 100 tries with a tenth of a second between them, so about ten seconds plus the time
    // the commands take. The last text seen is returned even if it never matched, and the caller's
    // EXPECT_EQ then prints it.
    for (int i = 0; i < 100 && (seen = Shell(command)) != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return seen;
}

// The window of that caption, once it is there.
std::string FindWindow(const std::string& caption) {
    // The caption is a regular expression matched from start to end, so "Busy" doesn't find a
    // window whose caption goes on after that word, and a caller can pass "frames [0-9]+". If no
    // window appears within 20 seconds the result is empty.
    return Shell("timeout 20 xdotool search --sync --onlyvisible --name " + Quote("^" + caption + "$") + " | head -1");
}

// Three bytes a pixel, row after row without padding. In a picture 320 wide, At(160, 100) points
// to byte (100 * 320 + 160) * 3 = 96480. At checks no bounds, so a test should make sure of the
// width before it reads pixels.
struct Screen {
    int width = 0, height = 0;
    std::string rgb;
    const unsigned char* At(int x, int y) const {
        return reinterpret_cast<const unsigned char*>(rgb.data()) + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
};

// What the window shows, grabbed from the screen as a screenshot tool would.
Screen Grab(const std::string& window, const std::string& name) {
    const fs::path png = kRoot / (name + ".png");
    // The raw file made below has no header, so the size must be read from the PNG first. If
    // identify prints nothing, width and height stay 0.
    Shell("import -window " + window + " " + Quote(png.string()));
    Screen s;
    std::sscanf(Shell("identify -format '%w %h' " + Quote(png.string())).c_str(), "%d %d", &s.width, &s.height);
    Shell("convert " + Quote(png.string()) + " rgb:" + Quote((kRoot / (name + ".rgb")).string()));
    s.rgb = ReadFileBytes(kRoot / (name + ".rgb"));
    return s;
}

// What a window manager sends when the user clicks the close button.
void AskToClose(const std::string& window) {
    // The message goes over a connection of its own, separate from the program's. An ASSERT here
    // leaves only this function, and the calling test goes on.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    // xdotool prints window ids as decimal numbers, which stoul reads as they are.
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is an array of longs: first the protocol asked for, then the time
    // of the request.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Closing the connection also sends what is still queued, so the event is on its way when this
    // returns.
    XCloseDisplay(display);
}

fs::path ScriptFolder(const std::string& name, const std::string& script) {
    const fs::path dir = kRoot / "window" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const CompileOutput out = CompileSource(script, "Default.hsp", [](const std::string&) { return std::nullopt; });
    // The text after << is evaluated only when the check fails, so problems[0] is never read from
    // an empty list.
    EXPECT_TRUE(out.problems.empty()) << "the first problem is on line " << out.problems[0].line;
    WriteFileBytes(dir / "obj", out.object);
    return dir;
}

// The script paints the whole window in each pass of its loop, red while key 38 is down and blue
// otherwise, so a single pixel tells the state of the key.
TEST(Window, SizeCaptionPictureAndKeys) {
    const std::string caption = "Keys test キー";
    // The caption goes beyond ASCII on purpose to follow it from CP932 source to the window's
    // title, which is read back as UTF-8.
    const fs::path dir = ScriptFolder("keys", *Utf8ToCp932(
                                      "\tscreen 0, 320, 200\r\n\ttitle \"" + caption + "\"\r\n*main\r\n\tgetkey up, 38\r\n"
                                      "\tif up : color 255, 0, 0 : else : color 0, 0, 255\r\n\tboxf\r\n\tawait 16\r\n\tgoto *main\r\n"));
    Started program(dir, {"obj"});
    // xdotool cannot match a name beyond Latin-1: find the window by its
    // program and read the caption back.
    const std::string window =
        Shell("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(program.Pid()) + " | head -1");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Eventually("xdotool getwindowname " + window, caption), caption);
    EXPECT_EQ(Eventually("xdotool getwindowgeometry " + window + " | grep Geometry", "  Geometry: 320x200"), "  Geometry: 320x200");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Screen released = Grab(window, "keys_released");
    ASSERT_EQ(released.width, 320);
    EXPECT_EQ(released.At(160, 100)[2], 255) << "blue while no key is down";
    EXPECT_EQ(released.At(160, 100)[0], 0);

    // The key stays down on the X server after xdotool has ended, so the grab that follows still
    // sees it held.
    Shell("xdotool windowfocus --sync " + window + " keydown Up sleep 0.5");
    const Screen held = Grab(window, "keys_held");
    // Released before the checks, since a key left down would reach the windows of later tests
    // too.
    Shell("xdotool keyup Up");
    EXPECT_EQ(held.At(160, 100)[0], 255) << "red while the up key is held";
    EXPECT_EQ(held.At(160, 100)[2], 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Grab(window, "keys_again").At(10, 10)[2], 255) << "blue again once it is let go";
}

// With the data files the build made: the music plays in a loop (silently
// where no audio device opens), the catch sound waits for its end, the
// figures walk on the hills.
TEST(Window, TheGuidedGameRunsInItsWindow) {
    // ScriptFolder empties the folder, so the data files can only be copied in afterwards.
    const fs::path dir = ScriptFolder("game", GuidedGameScript());
    for (const char* file : {"Bgm.mp3", "Catch.wav", "Ground.mqo"})
        fs::copy_file(fs::path(GAME_DATA_DIR) / file, dir / file);
    Started program(dir, {"obj"});
    const std::string window = FindWindow("Lumo Studio for HSP3");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Shell("xdotool getwindowgeometry " + window + " | grep Geometry"), "  Geometry: 640x480");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Screen first = Grab(window, "game_first");
    ASSERT_EQ(first.width, 640);
    // The colours are compared by channel with a margin and not as exact values: the sky needs
    // clearly more blue than red, the ground clearly more green than red.
    EXPECT_GT(first.At(320, 10)[2], first.At(320, 10)[0] + 60) << "sky";
    EXPECT_GT(first.At(320, 470)[1], first.At(320, 470)[0] + 40) << "ground";
    Shell("xdotool windowfocus --sync " + window + " keydown Up sleep 1");
    const Screen walking = Grab(window, "game_walking");
    Shell("xdotool keyup Up");
    int red = 0, changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // A pixel counts as the figure when it is strongly red and lies in columns 121 to 519,
            // the middle of the picture where the camera keeps it.
            const unsigned char* p = walking.At(x, y);
            red += p[0] > 120 && p[1] < 60 && p[2] < 60 && std::abs(x - 320) < 200;
            changed += std::memcmp(p, first.At(x, y), 3) != 0;
        }
    EXPECT_GT(red, 500) << "the steered figure, followed by the camera";
    EXPECT_GT(changed, 5000) << "the ground passes below it as it walks";
}

TEST(Window, ARuntimeErrorIsShownInAMessageBoxNamingTheLine) {
    // z is a variable, so the script compiles without a problem and the division fails only when
    // its line runs.
    const fs::path dir = ScriptFolder("error", "\tscreen 0, 320, 200\r\n\ttitle \"Fault test\"\r\n\tz = 0\r\n\tz = 1 / z\r\n\tstop\r\n");
    Started program(dir, {"obj"});
    const std::string box = FindWindow("hsp3.exe");
    ASSERT_FALSE(box.empty()) << "the message box";
    Grab(box, "error_box");
    // Return closes the box. The exit code 1 tells a run that ended in an error from one that was
    // closed normally, which gives 0.
    Shell("xdotool windowfocus --sync " + box + " key Return");
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 1) << "the program ends once the message is read";
}

TEST(Window, StopKeepsTheWindowAndItsPictureUntilTheUserClosesIt) {
    // The box covers columns 0 to 99 of 200, so the pixel at 50 must have its green of 128 while
    // the one at 150 keeps the white background.
    const fs::path dir = ScriptFolder("stop", "\tscreen 0, 200, 100\r\n\ttitle \"Stop test\"\r\n\tcolor 0, 128, 0\r\n\tboxf 0, 0, 99, 99\r\n\tawait 0\r\n\tstop\r\n");
    Started program(dir, {"obj"});
    const std::string window = FindWindow("Stop test");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(program.Wait(std::chrono::milliseconds(700)), -1) << "still there after stop";
    const Screen shown = Grab(window, "stop");
    ASSERT_EQ(shown.width, 200);
    EXPECT_EQ(shown.At(50, 50)[1], 128);
    EXPECT_EQ(shown.At(150, 50)[1], 255);
    AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
}

TEST(Window, ClosingTheWindowEndsARunningGame) {
    // Only obj is in this folder; the data files are not copied for this test.
    const fs::path dir = ScriptFolder("close", GuidedGameScript());
    Started program(dir, {"obj"});
    const std::string window = FindWindow("Lumo Studio for HSP3");
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
}

// SIGTERM, which the compiler library sends when a newer run starts, is a
// request to close like the close box: a script's onexit sees it too.
TEST(Window, TheCloseSignalIsARequestToClose) {
    // The three outcomes of a close request: no onexit and the program ends with 0, a handler that
    // ends it with its own code, and a handler that goes back to the loop and keeps it running.
    struct Case {
        const char* caption;
        const char* rest;  // the script after its screen and title
        int code;          // -1: still running
    };
    const Case cases[] = {
        {"Signal plain", "*main\r\n\tawait 16\r\n\tgoto *main\r\n", 0},
        // The request cuts the five-second wait short.
        {"Signal onexit", "\tonexit *bye\r\n*main\r\n\twait 500\r\n\tgoto *main\r\n*bye\r\n\tend 5\r\n", 5},
        {"Signal stays", "\tonexit *stay\r\n*main\r\n\tawait 16\r\n\tgoto *main\r\n*stay\r\n\tgoto *main\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::string caption = c.caption;
        // Dropping the seven characters of "Signal " leaves plain, onexit or stays as the folder's
        // name.
        const fs::path dir = ScriptFolder(caption.substr(7), "\tscreen 0, 200, 100\r\n\ttitle \"" + caption + "\"\r\n" + c.rest);
        Started program(dir, {"obj"});
        ASSERT_FALSE(FindWindow(caption).empty());
        kill(program.Pid(), SIGTERM);
        // Far shorter than the five-second wait of the second script, so its code 5 can arrive in
        // time only if the request interrupts that wait.
        EXPECT_EQ(program.Wait(std::chrono::milliseconds(800)), c.code);
        if (c.code < 0) {
            // The script has just declined SIGTERM, so the destructor's signal would be declined
            // too and cost its full five seconds. SIGKILL can't be handled, and waiting for it
            // here marks the program as done.
            kill(program.Pid(), SIGKILL);
            EXPECT_EQ(program.Wait(std::chrono::seconds(5)), 128 + SIGKILL);
        }
    }
}

TEST(Window, FramesComeAtTheRateTheScriptAsksFor) {
    // The script counts its frames in the caption, so the rate can be read from outside.
    const fs::path dir = ScriptFolder("rate",
                                      "#include \"e3dhsp3.as\"\r\n\tscreen 0, 320, 200\r\n\tE3DInit 0, -1, 0, 16, 0, s\r\n*main\r\n\tE3DBeginScene s\r\n"
                                      "\tE3DPresent s\r\n\tE3DWaitbyFPS 60, fps\r\n\tn++\r\n\ttitle \"frames \" + n\r\n\tawait 0\r\n"
                                      "\tgoto *main\r\n");
    Started program(dir, {"obj"});
    const std::string window = FindWindow("frames [0-9]+");
    ASSERT_FALSE(window.empty());
    // Skips the seven characters of "frames " and reads the number behind them.
    auto frames = [&] { return std::stoi(Shell("xdotool getwindowname " + window).substr(7)); };
    const int first = frames();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Frames over two seconds, halved: from 25 to 147 is 122 frames, a rate of 61.
    const int rate = (frames() - first) / 2;
    // Loose enough for a busy machine, tight enough to see pacing at work.
    EXPECT_GE(rate, 40);
    EXPECT_LE(rate, 66);
}

TEST(Window, OnexitLetsTheScriptFinishBeforeTheWindowGoes) {
    // The handler waits 1.6 seconds in all before end 4, which leaves time to look at the window
    // after the request.
    const fs::path dir = ScriptFolder("onexit",
                                      "\tscreen 0, 200, 100\r\n\ttitle \"Onexit test\"\r\n\tonexit *bye\r\n*main\r\n\tawait 16\r\n"
                                      "\tgoto *main\r\n*bye\r\n\ttitle \"Closing\"\r\n\tcolor 255, 0, 0\r\n\tboxf\r\n\tawait 100\r\n"
                                      "\tawait 1500\r\n\tend 4\r\n");
    Started program(dir, {"obj"});
    const std::string window = FindWindow("Onexit test");
    ASSERT_FALSE(window.empty());
    AskToClose(window);
    // The same id under the new caption proves that it is the old window and not a second one.
    ASSERT_EQ(FindWindow("Closing"), window) << "the window stays while the script finishes";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Grab(window, "onexit").At(100, 50)[0], 255);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 4);
}

// The beginner's most common slip: a main loop that never waits. The window
// still shows its picture, says in its caption what is missing, and closes
// from its close box at once.
TEST(Window, ALoopWithoutAwaitStillAnswersItsCloseBoxAndShowsTheHint) {
    // One loop jumps back by goto, the other is an endless repeat with nothing in it; neither
    // gives up control by waiting.
    const char* loops[] = {"*main\r\n\ta += 1\r\n\tgoto *main\r\n", "\trepeat\r\n\tloop\r\n"};
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        const fs::path dir = ScriptFolder("busy", std::string("\tscreen 0, 200, 100\r\n\ttitle \"Busy\"\r\n\tcolor 255, 0, 0\r\n"
                                                              "\tboxf 0, 0, 99, 99\r\n") + loop);
        Started program(dir, {"obj"});
        const std::string window = FindWindow("Busy");
        ASSERT_FALSE(window.empty());
        const std::string hinted = "Busy（ループに await を入れてください）";
        // The hint is added behind the script's own title, so this caption is compared in full.
        EXPECT_EQ(Eventually("xdotool getwindowname " + window, hinted), hinted);
        const Screen shown = Grab(window, "busy");
        ASSERT_EQ(shown.width, 200);
        EXPECT_EQ(shown.At(50, 50)[0], 255) << "the picture drawn before the loop";
        EXPECT_EQ(shown.At(50, 50)[1], 0);
        EXPECT_EQ(shown.At(150, 50)[1], 255);
        AskToClose(window);
        EXPECT_EQ(program.Wait(std::chrono::seconds(1)), 0) << "closed within a second";
    }
}

// GUI objects are real widgets: what is typed into an input goes into its
// variable, and a button jumps to its label when it is clicked.
TEST(Window, AButtonJumpsToItsLabelAndAnInputFillsItsVariable) {
    // The input starts at 10, 10 and is 120 by 24, so a click at 60, 22 lands inside it. The
    // button follows below, where 42, 46 hits it.
    const fs::path dir = ScriptFolder("button",
                                      "\tscreen 0, 240, 120\r\n\ttitle \"Button test\"\r\n\tsdim s, 64\r\n\tpos 10, 10\r\n"
                                      "\tinput s, 120, 24\r\n\tbutton \"Go\", *go\r\n\tstop\r\n*go\r\n\ttitle \"Typed \" + s\r\n"
                                      "\tcolor 0, 160, 0\r\n\tboxf 0, 70, 239, 119\r\n\tstop\r\n");
    Started program(dir, {"obj"});
    const std::string window = FindWindow("Button test");
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Screen before = Grab(window, "button_before");
    ASSERT_EQ(before.width, 240);
    // This point lies in the band from row 70 down that only the code at the label paints.
    EXPECT_EQ(before.At(120, 100)[1], 255) << "white below the objects before the click";
    // The pause after the click lets the input take the focus before the letters are typed.
    Shell("xdotool mousemove --window " + window + " 60 22 click 1 sleep 0.3 type hello");
    Shell("xdotool sleep 0.3 mousemove --window " + window + " 42 46 click 1");
    EXPECT_EQ(FindWindow("Typed hello"), window) << "the button's label ran, with the typed text in s";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Screen after = Grab(window, "button_after");
    EXPECT_EQ(after.At(120, 100)[0], 0);
    EXPECT_EQ(after.At(120, 100)[1], 160) << "drawn by the code at the label";
    AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(5)), 0);
}

// onkey and onclick interrupt a waiting loop: the key's code, the mouse
// button and where it was clicked come in iparam and lparam.
TEST(Window, OnkeyAndOnclickJumpWithWhatTheUserDid) {
    // The key handler is a gosub and comes back by return; the click handler is a plain jump and
    // must go to *main itself.
    const fs::path dir = ScriptFolder("interrupts",
                                      "\tscreen 0, 200, 100\r\n\ttitle \"Interrupts\"\r\n\tonkey gosub *key\r\n\tonclick *click\r\n"
                                      "*main\r\n\tawait 16\r\n\tgoto *main\r\n*key\r\n\ttitle \"Key \" + iparam\r\n\treturn\r\n"
                                      "*click\r\n\ttitle \"Click \" + iparam + \" \" + (lparam & $ffff) + \",\" + (lparam >> 16)\r\n"
                                      "\tgoto *main\r\n");
    Started program(dir, {"obj"});
    const std::string window = FindWindow("Interrupts");
    ASSERT_FALSE(window.empty());
    Shell("xdotool windowfocus --sync " + window + " key a");
    // The key arrives as its virtual key code, 65 for the A key, and not as the character a, which
    // would be 97.
    EXPECT_EQ(Eventually("xdotool getwindowname " + window, "Key 65"), "Key 65");
    // X button 3 is the right one and arrives as 1 in iparam. lparam holds x in its low 16 bits
    // and y above them: 30 + 40 * 65536 = 2621470, which the script takes apart again.
    Shell("xdotool mousemove --window " + window + " 30 40 click 3");
    EXPECT_EQ(Eventually("xdotool getwindowname " + window, "Click 1 30,40"), "Click 1 30,40");
    AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(5)), 0);
}

}  // namespace
