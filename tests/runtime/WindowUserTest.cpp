// hsp3.exe in a real window under Xvfb, answered the way a person would:
// a Yes/No dialog by its keys, a check box and the picture by clicks, the
// game closed again and again while its onexit keeps it. Checked by the
// window's caption, which the scripts set from what they saw.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "Compiler.h"
#include "RuntimeProcess.h"
#include "RuntimeWindows.h"
#include "StartedRuntime.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "window_user";

fs::path ScriptFolder(const std::string& name, const std::string& script) {
    const fs::path dir = kRoot / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const CompileOutput out = CompileSource(script, "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(out.problems.empty()) << "the first problem is on line " << (out.problems.empty() ? 0 : out.problems[0].line);
    WriteFileBytes(dir / "obj", out.object);
    return dir;
}

TEST(WindowUser, ADialogGivesStatAsThePersonAnswered) {
    struct Case {
        const char* name;
        int type;
        const char* keys;  // what the person types in the dialog
        int stat;
    };
    const Case cases[] = {
        {"yes", 2, "Return", 6},
        {"no", 2, "alt+n", 7},
        {"warning_no", 3, "alt+n", 7},
        {"ok", 0, "Return", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string caption = std::string("Question ") + c.name;
        const fs::path dir = ScriptFolder(std::string("dialog_") + c.name,
                                          "\tscreen 0, 200, 100\r\n\ttitle \"Asking\"\r\n\tdialog \"Save?\", " + std::to_string(c.type) +
                                              ", \"" + caption + "\"\r\n\ttitle \"Answer \" + stat\r\n\tstop\r\n");
        StartedRuntime program(dir, {"obj"});
        const std::string window = FindWindow("Asking");
        const std::string dialog = FindWindow(caption);
        ASSERT_FALSE(dialog.empty()) << "no dialog came";
        Shell("xdotool windowactivate --sync " + dialog + " 2>/dev/null || xdotool windowfocus --sync " + dialog);
        Shell("xdotool key " + std::string(c.keys));
        EXPECT_EQ(CaptionBecomes(window, "Answer " + std::to_string(c.stat)), "Answer " + std::to_string(c.stat));
        AskToClose(window);
        EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
    }
}

TEST(WindowUser, ClicksTickACheckBoxAndReachOncmd) {
    const fs::path dir = ScriptFolder("clicks",
                                      "\tscreen 0, 200, 100\r\n\ttitle \"Clicks\"\r\n\tchkbox \"tick\", t\r\n"
                                      "\toncmd gosub *cmd, $201\r\n*main\r\n\ttitle \"t \" + t + \" \" + msg\r\n\tawait 16\r\n\tgoto *main\r\n"
                                      "*cmd\r\n\tmsg = \"\" + iparam + \" \" + wparam + \" \" + (lparam & $ffff) + \",\" + (lparam >> 16)\r\n"
                                      "\treturn\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("t 0 0");
    ASSERT_FALSE(window.empty());
    Shell("xdotool mousemove --window " + window + " 8 12 click 1");
    EXPECT_EQ(CaptionBecomes(window, "t 1 0"), "t 1 0") << "the click on the box ticks it, and is no click on the picture";
    Shell("xdotool mousemove --window " + window + " 120 70 click 1");
    EXPECT_EQ(CaptionBecomes(window, "t 1 513 1 120,70"), "t 1 513 1 120,70");
    AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
}

// Xvfb's screen is 1280 × 800, so a program that centres its window can.
TEST(WindowUser, GinfoGivesTheDisplaysSize) {
    const fs::path dir = ScriptFolder("desktop", "\tscreen 0, 200, 100\r\n\ttitle \"Desktop \" + ginfo(20) + \"x\" + ginfo(21)\r\n\tstop\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Desktop 1280x800");
    EXPECT_FALSE(window.empty()) << "the caption did not show the display's size";
    if (!window.empty())
        AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
}

// Each request to close, by the close box or by SIGTERM, runs onexit once;
// a handler that returns keeps the game, and the next request runs it again.
TEST(WindowUser, EveryCloseRequestRunsOnexitOnce) {
    const fs::path dir = ScriptFolder("requests",
                                      "\tscreen 0, 200, 100\r\n\ttitle \"Requests 0\"\r\n\tonexit gosub *bye\r\n*main\r\n\tawait 16\r\n"
                                      "\tgoto *main\r\n*bye\r\n\tn++\r\n\ttitle \"Requests \" + n\r\n\tif n = 3 : end 9\r\n\treturn\r\n");
    StartedRuntime program(dir, {"obj"});
    const std::string window = FindWindow("Requests 0");
    ASSERT_FALSE(window.empty());
    AskToClose(window);
    EXPECT_EQ(CaptionBecomes(window, "Requests 1"), "Requests 1");
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(CaptionBecomes(window, "Requests 2"), "Requests 2");
    EXPECT_EQ(program.Wait(std::chrono::milliseconds(300)), -1) << "the handler returned, so the game goes on";
    AskToClose(window);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 9);
}

}  // namespace
