// What stands in for the user in hsp3.exe's test mode: the answers to
// Yes/No dialogs, the mouse and its buttons, and a request to close sent as
// SIGTERM. Each program is compiled by our compiler and run as a program of
// its own; its state file and exit code are what the caller of the test
// mode reads.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Compiler.h"
#include "Json.h"
#include "RuntimeProcess.h"
#include "StartedRuntime.h"

namespace fs = std::filesystem;

namespace {

// Each test compiles a short script into a folder under kRoot, runs hsp3.exe on it there and
// compares what the run left behind with a table of expected results. CompiledIn prepares the
// folder, RunWith runs the program and parses its state file, and Printed flattens the printed
// lines into one string. The option test looks at exit codes alone. The close tests signal a
// program while it runs, so they start it themselves and wait for a file the script writes before
// sending SIGTERM.
const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "user";

fs::path CompiledIn(const std::string& name, const std::string& script) {
    const fs::path folder = kRoot / name;
    // Emptying the folder keeps an earlier run's files out: an old state.json would pass for this
    // run's result, and an old ready.txt would let the close tests send their signal too early.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The callback answers nullopt to whatever name it is asked for, so these scripts have to be
    // complete in themselves.
    const CompileOutput compiled = CompileSource(script, "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(compiled.problems.empty()) << "first problem on line " << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(folder / "obj", compiled.object);
    return folder;
}

struct Outcome {
    ProcessResult process;
    Json state;
};

Outcome RunWith(const std::string& name, const std::string& script, std::vector<std::string> options) {
    const fs::path folder = CompiledIn(name, script);
    // The common arguments go in front of the case's own: {"--frames", "1"} becomes obj --state
    // state.json --frames 1.
    options.insert(options.begin(), {"obj", "--state", "state.json"});
    Outcome run;
    run.process = RunIn(folder, HSP3_EXE, options);
    // The state is parsed whatever the exit code was, since the ending cases expect one after a
    // fault or a timeout too.
    run.state = Json::Parse(ReadFileBytes(folder / "state.json"));
    return run;
}

std::string Printed(const Json& state) {
    std::string out;
    for (const Json& line : state["printed"].items)
        out += (out.empty() ? "" : "|") + line.text;
    return out;
}

struct DialogCase {
    const char* name;
    int type;
    std::vector<std::string> options;
    int stat;
    const char* answer;  // as the state lists it
};

// GoogleTest finds this overload by the argument's type and shows the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class TestModeDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(TestModeDialog, AnswersAndListsIt) {
    const DialogCase& c = GetParam();
    // The frame count is not optional here: --answer without --frames is refused with exit code 2,
    // as the option table below checks.
    std::vector<std::string> options{"--frames", "1"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const Outcome run = RunWith(std::string("dialog_") + c.name, "dialog \"Save?\", " + std::to_string(c.type) + ", \"Game\"\nmes stat\n", options);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(Printed(run.state), std::to_string(c.stat));
    // This has to be an ASSERT, because the lines below index the first dialog.
    ASSERT_EQ(run.state["dialogs"].items.size(), 1u);
    const Json& dialog = run.state["dialogs"][0];
    EXPECT_EQ(dialog["text"].text, "Save?");
    EXPECT_EQ(dialog["type"].number, c.type);
    EXPECT_EQ(dialog["answer"].text, c.answer);
}

// Types 0 and 1 can only be confirmed, so stat is 1 even with --answer no. Types 2 and 3 ask Yes
// or No: stat is 6 for yes, which is also the answer when none is given, and 7 for no.
const DialogCase kDialogs[] = {
    {"InfoIsOk", 0, {}, 1, "ok"},
    {"WarningIsOkWhateverTheAnswer", 1, {"--answer", "no"}, 1, "ok"},
    {"YesNoAnswersYesUnlessTold", 2, {}, 6, "yes"},
    {"YesNoAnsweredYes", 2, {"--answer", "yes"}, 6, "yes"},
    {"YesNoAnsweredNo", 2, {"--answer", "no"}, 7, "no"},
    {"WarningYesNoAnsweredNo", 3, {"--answer", "no"}, 7, "no"},
};

// The generator turns each row's name into part of the test's name, so names must be unique in
// their table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Types, TestModeDialog, testing::ValuesIn(kDialogs), [](const auto& info) { return std::string(info.param.name); });

struct MouseCase {
    const char* name;
    std::vector<std::string> options;  // besides --frames 4
    const char* script;                // prints once a frame, four frames
    const char* printed;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class TestModeMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(TestModeMouse, IsSeenByTheScript) {
    const MouseCase& c = GetParam();
    std::vector<std::string> options{"--frames", "4"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const Outcome run = RunWith(std::string("mouse_") + c.name, c.script, options);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(Printed(run.state), c.printed);
}

// One pass of the loop is one frame: it prints, then await lets the next frame come. Starting with
// a string makes + join the values instead of adding them.
const char* const kWhere = "*main\nmes \"\" + mousex + \",\" + mousey + \",\" + ginfo_mx\nawait 16\ngoto *main\n";
const char* const kButtons = "*main\ngetkey l, 1\ngetkey r, 2\ngetkey m, 4\nmes \"\" + l + r + m\nawait 16\ngoto *main\n";
// The 256 lets stick go on reporting the left button while it is held; otherwise it would be seen
// only in the frame where it goes down.
const char* const kStick = "*main\nstick s, 256\nmes s\nawait 16\ngoto *main\n";
// Main-loop lines start with f and handler lines with click, so the output also shows between
// which frames the jump came.
const char* const kClick =
    "onclick gosub *click\n*main\nmes \"f\" + mousex\nawait 16\ngoto *main\n"
    "*click\nmes \"click \" + iparam + \" \" + wparam + \" \" + lparam\nreturn\n";

// Frames count from 0 and ranges include both ends, so 1-2 covers the second and third lines
// printed. Where ranges overlap, the later --mouse wins, but --keys add up: in ButtonsByName frame
// 2 holds all three buttons. A button held for two frames makes one click, and lparam packs the
// place as y * 65536 + x: 40 * 65536 + 30 = 2621470.
const MouseCase kMouse[] = {
    {"StaysAtTheCornerUntoldAndGoesBack", {"--mouse", "1-2:30,40"}, kWhere, "0,0,0|30,40,30|30,40,30|0,0,0"},
    {"OneFramePlace", {"--mouse", "3:7,9"}, kWhere, "0,0,0|0,0,0|0,0,0|7,9,7"},
    {"TheLaterRangeWins", {"--mouse", "0-3:1,1", "--mouse", "2:5,6"}, kWhere, "1,1,1|1,1,1|5,6,5|1,1,1"},
    {"ScriptMovesItOutsideTheRanges", {"--mouse", "1:8,8"}, "mouse 3, 4\n*main\nmes \"\" + mousex + \",\" + mousey\nawait 16\ngoto *main\n",
     "3,4|8,8|3,4|3,4"},
    {"ButtonsByName", {"--keys", "1-2:VK_LBUTTON", "--keys", "2:VK_RBUTTON+VK_MBUTTON"}, kButtons, "000|100|111|000"},
    {"ButtonsByNumber", {"--keys", "0:1+2"}, kButtons, "110|000|000|000"},
    {"StickSeesTheButtonsHeld", {"--keys", "1-2:VK_LBUTTON", "--keys", "3:VK_RBUTTON"}, kStick, "0|256|256|512"},
    {"LeftClickWhereTheMouseIs", {"--mouse", "0-3:30,40", "--keys", "1-2:VK_LBUTTON"}, kClick,
     "f30|click 0 1 2621470|f30|f30|f30"},
    {"RightAndMiddleClicks", {"--mouse", "0-3:5,2", "--keys", "1:VK_RBUTTON", "--keys", "2:4"}, kClick,
     "f5|click 1 2 131077|f5|click 2 16 131077|f5|f5"},
    {"ClicksWithoutOnclickJumpNowhere", {"--keys", "1:VK_LBUTTON"}, kWhere, "0,0,0|0,0,0|0,0,0|0,0,0"},
    {"AButtonIsNoKeyForOnkey", {"--keys", "1:VK_LBUTTON+VK_SPACE"},
     "onkey gosub *key\n*main\nmes \"f\"\nawait 16\ngoto *main\n*key\nmes \"key \" + iparam\nreturn\n", "f|key 32|f|f|f"},
};

INSTANTIATE_TEST_SUITE_P(Frames, TestModeMouse, testing::ValuesIn(kMouse), [](const auto& info) { return std::string(info.param.name); });

struct OptionCase {
    std::vector<std::string> options;
    int exitCode;
};

TEST(TestModeOptions, TakeTheWholeIntRangeAndRefuseWhatTheyCannotMean) {
    // The script ends at once, so even the largest frame count costs no time, and one compiled
    // object serves all the rows.
    const fs::path folder = CompiledIn("options", "end\n");
    const OptionCase cases[] = {
        {{"--frames", "1000000000"}, 0},
        {{"--frames", "2147483647"}, 0},
        {{"--frames", "2147483648"}, 2},
        {{"--frames", "-1"}, 2},
        {{"--frames", "1", "--max-ms", "2147483647"}, 0},
        {{"--frames", "1", "--keys", "0-2147483647:VK_LBUTTON"}, 0},
        {{"--frames", "1", "--keys", "0:VK_XBUTTON9"}, 2},
        {{"--frames", "1", "--mouse", "0-3:30,40"}, 0},
        {{"--frames", "1", "--mouse", "0-3:30"}, 2},
        {{"--frames", "1", "--mouse", "3-1:30,40"}, 2},
        {{"--frames", "1", "--mouse", "0:-5,4"}, 2},
        {{"--frames", "1", "--mouse", "0:70000,4"}, 2},
        {{"--frames", "1", "--answer", "no"}, 0},
        {{"--frames", "1", "--answer", "maybe"}, 2},
        {{"--mouse", "0:1,1"}, 2},
        {{"--answer", "no"}, 2},
    };
    for (const OptionCase& c : cases) {
        std::vector<std::string> args{"obj"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string shown;
        for (const std::string& a : c.options)
            shown += a + " ";
        const ProcessResult result = RunIn(folder, HSP3_EXE, args);
        // An EXPECT lets the remaining rows run after a mismatch, and the message lists the
        // options that tell this row apart.
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << result.err;
    }
}

struct EndingCase {
    const char* script;
    std::vector<std::string> options;
    int exitCode;
    const char* endedBy;
};

TEST(TestModeEnding, TheStateSaysHowTheRunEnded) {
    // The script's own end code is passed on, as in end 2. The loop without await never finishes a
    // frame, so only --max-ms can stop it, with exit code 4.
    const EndingCase cases[] = {
        {"mes 1\nend 2\n", {"--frames", "5"}, 2, "end"},
        {"mes 1\n", {"--frames", "5"}, 0, "end"},
        {"mes 1\nstop\n", {"--frames", "5"}, 0, "stop"},
        {"*main\nawait 16\ngoto *main\n", {"--frames", "5"}, 0, "frames"},
        {"*main\ngoto *main\n", {"--frames", "2147483647", "--max-ms", "200"}, 4, "max-ms"},
        {"a = 1 / 0\n", {"--frames", "5"}, 1, "fault"},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> options = c.options;
        // The rows share one folder, which works because it is emptied and compiled anew for each.
        const Outcome run = RunWith("ending", c.script, options);
        EXPECT_EQ(run.process.exitCode, c.exitCode) << run.process.err;
        EXPECT_EQ(run.state["endedBy"].text, c.endedBy);
    }
}

// Waits for the file the script writes once it is ready for the request.
bool Appears(const fs::path& file, std::chrono::seconds time) {
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto until = std::chrono::steady_clock::now() + time;
    while (!fs::exists(file))
        if (std::chrono::steady_clock::now() >= until)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

struct CloseCase {
    const char* name;
    const char* setup;    // before the script says it is ready
    const char* handler;  // the code after the main loop
    int exitCode;
    const char* endedBy;
    const char* printed;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class TestModeClose : public testing::TestWithParam<CloseCase> {};

TEST_P(TestModeClose, RunsOnexitOnceOrEndsAtOnceAndWritesTheState) {
    const CloseCase& c = GetParam();
    // The setup comes before the ready file is written, so onexit is already in force when the
    // signal is sent. The handler stands after the endless loop and is reached only by its jump.
    const std::string script = std::string(c.setup) +
                               "notesel ready\nnoteadd \"ready\"\nnotesave \"ready.txt\"\n"
                               "*main\nawait 16\ngoto *main\n" +
                               c.handler;
    const fs::path folder = CompiledIn(std::string("close_") + c.name, script);
    // With the largest frame count the frame limit cannot end the run before the request does.
    StartedRuntime program(folder, {"obj", "--frames", "2147483647", "--state", "state.json"});
    ASSERT_TRUE(Appears(folder / "ready.txt", std::chrono::seconds(20))) << "the script never got ready";
    kill(program.Pid(), SIGTERM);
    // A program killed by the signal itself would give 128 + 15 = 143, and one still running gives
    // -1; no row expects either. The state file is read only after this, once the program has
    // ended.
    ASSERT_EQ(program.Wait(std::chrono::seconds(20)), c.exitCode) << "a close request must end the run, and not by the signal";
    const Json state = Json::Parse(ReadFileBytes(folder / "state.json"));
    EXPECT_EQ(state["endedBy"].text, c.endedBy);
    EXPECT_EQ(state["exitCode"].number, c.exitCode);
    EXPECT_EQ(Printed(state), c.printed);
}

// A handler that ends the script itself is reported as end with its own code; close means no
// handler was in force. In OneRequestRunsTheHandlerOnce the handler awaits three frames after
// counting: a second jump in that time would print bye 2 and change the exit code from 1.
const CloseCase kClose[] = {
    {"NoHandlerEndsAtOnce", "", "", 0, "close", ""},
    {"GotoHandlerEndsWithItsCode", "onexit *bye\n", "*bye\nmes \"bye\"\nend 3\n", 3, "end", "bye"},
    {"GosubHandlerEndsWithItsCode", "onexit gosub *bye\n", "*bye\nmes \"bye\"\nend 5\n", 5, "end", "bye"},
    {"OneRequestRunsTheHandlerOnce", "onexit gosub *bye\nn = 0\n",
     "*bye\nn++\nmes \"bye \" + n\nrepeat 3\nawait 16\nloop\nend n\n", 1, "end", "bye 1"},
    {"HandlerTurnedOffIsNoHandler", "onexit *bye\nonexit 0\n", "*bye\nmes \"bye\"\nend 3\n", 0, "close", ""},
};

INSTANTIATE_TEST_SUITE_P(Requests, TestModeClose, testing::ValuesIn(kClose), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
