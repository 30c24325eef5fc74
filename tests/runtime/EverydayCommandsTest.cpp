// The everyday commands that programs written elsewhere need (pictures
// in cells, colours by hue, shapes of four corners, check boxes and lists,
// Windows messages, UTF-16 text, the desktop, memory shared by pointers,
// module variables): short programs compiled by
// our compiler and run by hsp3.exe in its test mode, judged by what they
// printed, what the state lists and the files they left.
#include <gtest/gtest.h>

#include <map>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

// Each program gets a folder of its own below this one, named after its case.
const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "everyday";

struct Outcome {
    ProcessResult process;
    Json state;
    // Kept so that a test can read the files the program saved, such as the pictures of bmpsave.
    fs::path folder;
};

// The script is UTF-8 here, code page 932 in the file it is compiled from.
Outcome RunProgram(const std::string& name, const std::string& script, const std::vector<std::string>& options = {},
                   const std::map<std::string, std::string>& files = {}) {
    Outcome outcome;
    outcome.folder = kRoot / name;
    // A state.json left by an earlier run would otherwise pass for this run's when the program
    // fails to write one.
    fs::remove_all(outcome.folder);
    fs::create_directories(outcome.folder);
    // Files the script expects to find go in after the folder is emptied and before the program
    // starts.
    for (const auto& [file, bytes] : files)
        WriteFileBytes(outcome.folder / file, bytes);
    const CompileOutput compiled =
        CompileSource(Utf8ToCp932(script).value(), "Default.hsp", [](const std::string&) { return std::nullopt; });
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // compile problem the run therefore goes on, and later checks may fail as well; the first
    // problem is the one to read.
    EXPECT_TRUE(compiled.problems.empty()) << "first problem on line " << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(outcome.folder / "obj", compiled.object);
    // The frame count ends programs that loop for ever or stop. Three frames are numbers 0 to 2,
    // so a case that schedules keys or the mouse must do it within them.
    std::vector<std::string> args{"obj", "--frames", "3", "--state", "state.json"};
    // A case's options follow the common ones, so it can add input without repeating the frames
    // and the state file.
    args.insert(args.end(), options.begin(), options.end());
    outcome.process = RunIn(outcome.folder, HSP3_EXE, args);
    // Read whatever the exit code was: the fault tests look in the state for how the program
    // ended.
    outcome.state = Json::Parse(ReadFileBytes(outcome.folder / "state.json"));
    return outcome;
}

// Joins the printed lines, so that "a" and "b" give "a|b". The bar is added only once some text is
// there, so an empty first line leaves no trace: "" and "b" give just "b".
std::string Printed(const Json& state) {
    std::string out;
    for (const Json& line : state["printed"].items)
        out += (out.empty() ? "" : "|") + line.text;
    return out;
}

struct CommandCase {
    // Serves as the test's name and as the run's folder. It must hold only letters, digits and
    // underscores, as gtest asks, and be unique across all the tables, since RunProgram empties
    // the folder of that name first.
    const char* name;
    const char* script;
    const char* printed;  // the mes lines joined with '|'
    // The default lets a table row leave the options out.
    std::vector<std::string> options = {};
};

// gtest finds this through the argument's namespace and prints the case's name in failures;
// without it the struct would be shown as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// Holds nothing itself. The tables below feed this one fixture, each under its own prefix, so a
// new command needs only a new row.
class EverydayCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(EverydayCommand, PrintsWhatHspGives) {
    const CommandCase& c = GetParam();
    // `seen` gathers what RGB_NOW notes.
    const Outcome run = RunProgram(c.name, std::string("sdim seen\n") + c.script, c.options);
    // Comes first and ends the test, so that a program stopped by a fault shows its error text and
    // not merely a difference in output.
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(Printed(run.state), c.printed);
}

// Notes the colour the last command chose (or pget read), and prints the
// notes at the end: mes itself draws, and would spoil the pixels to come.
#define RGB_NOW "seen += \"\" + ginfo_r + \",\" + ginfo_g + \",\" + ginfo_b + \";\"\n"
#define SHOW_SEEN "mes seen\n"

// The expected values put 192 steps on the hue circle, 32 to each sixth: 0 is red, 32 yellow, 64
// green, and 192 is red again, while -32 counts as 160, magenta. Hue 16 lies halfway from red to
// yellow, and its green of 127.5 is cut to 127. Without saturation the hue does not matter and the
// value alone gives the grey, 200,200,200. Saturation and value of 999 count as 255.
const CommandCase kColours[] = {
    {"HsvcolorGoesRoundTheHues",
     "hsvcolor 0, 255, 255\n" RGB_NOW "hsvcolor 32, 255, 255\n" RGB_NOW "hsvcolor 64, 255, 255\n" RGB_NOW
     "hsvcolor 96, 255, 255\n" RGB_NOW "hsvcolor 128, 255, 255\n" RGB_NOW "hsvcolor 160, 255, 255\n" RGB_NOW
     "hsvcolor 192, 255, 255\n" RGB_NOW "hsvcolor -32, 255, 255\n" RGB_NOW SHOW_SEEN,
     "255,0,0;255,255,0;0,255,0;0,255,255;0,0,255;255,0,255;255,0,0;255,0,255;"},
    {"HsvcolorBetweenHuesAndWithoutSaturation",
     "hsvcolor 16, 255, 255\n" RGB_NOW "hsvcolor 100, 0, 200\n" RGB_NOW "hsvcolor 40, 255, 0\n" RGB_NOW
     "hsvcolor 0, 999, 999\n" RGB_NOW SHOW_SEEN,
     "255,127,0;200,200,200;0,0,0;255,0,0;"},
    {"SyscolorGivesTheDesktopsParts", "syscolor 15\n" RGB_NOW "syscolor 5\n" RGB_NOW "syscolor 8\n" RGB_NOW "syscolor 13\n" RGB_NOW SHOW_SEEN,
     "240,240,240;255,255,255;0,0,0;0,120,215;"},
};

// The lambda names each test after its row, so that one case can be picked with a filter and a
// failure is found by name instead of by index.
INSTANTIATE_TEST_SUITE_P(Colours, EverydayCommand, testing::ValuesIn(kColours), [](const auto& info) { return std::string(info.param.name); });

// Centring gives (1280 - 640) / 2 = 320 and (800 - 400) / 2 = 200. A celload without a number, or
// with -1, takes the lowest free one: 2 while 0 and 1 are in use, then 3 once 2 and 5 are taken
// too. It leaves the drawing target at 0, so the script needs gsel 5 to measure the picture, and
// keeps the size in w and h until it is back on the window. For celput, cell 1 is the blue right
// half of the 8 × 4 picture and cell 0 the white left half.
const CommandCase kScreens[] = {
    // The test mode's desktop is 1280 × 800, so a program that centres its window can.
    {"DesktopSizeCentresAWindow",
     "mes \"\" + ginfo(20) + \"x\" + ginfo(21) + \" \" + ginfo_dispx + \"x\" + ginfo_dispy\n"
     "screen 0, 640, 400\nmes \"\" + ((ginfo(20) - ginfo_winx) / 2) + \",\" + ((ginfo(21) - ginfo_winy) / 2)\n",
     "1280x800 1280x800|320,200"},
    {"BgscrMakesAScreenAsScreenDoes",
     "bgscr 0, 320, 200\nmes \"\" + ginfo_winx + \"x\" + ginfo_winy + \" \" + ginfo_sx\n"
     "bgscr 2, 100, 50\nmes \"\" + ginfo_sel + \" \" + ginfo_sx + \"x\" + ginfo_sy\n",
     "320x200 320|2 100x50"},
    {"CelloadKeepsTheScreenDrawnOn",
     "buffer 1, 20, 10\ncolor 255, 0, 0\nboxf\nbmpsave \"cell.bmp\"\ngsel 0\n"
     "celload \"cell.bmp\"\nmes \"\" + stat + \" \" + ginfo_sel\ncelload \"cell.bmp\", 5\nmes \"\" + stat + \" \" + ginfo_sel\n"
     "gsel 5\nw = ginfo_sx : h = ginfo_sy\npget 19, 9\n" RGB_NOW "gsel 0\nmes \"\" + w + \"x\" + h\n"
     "celload \"cell.bmp\", -1\nmes stat\n" SHOW_SEEN,
     "2 0|5 0|20x10|3|255,0,0;"},
    {"CelloadedCellsAreDrawnByCelput",
     "buffer 1, 8, 4\ncolor 0, 0, 255\nboxf 4, 0, 7, 3\nbmpsave \"two.bmp\"\ngsel 0\ncelload \"two.bmp\", 3\n"
     "celdiv 3, 4, 4\npos 10, 10\ncelput 3, 1\npget 11, 11\n" RGB_NOW "pos 20, 10\ncelput 3, 0\npget 21, 11\n" RGB_NOW SHOW_SEEN,
     "0,0,255;255,255,255;"},
};

INSTANTIATE_TEST_SUITE_P(Screens, EverydayCommand, testing::ValuesIn(kScreens), [](const auto& info) { return std::string(info.param.name); });

// The right and bottom edges stay out of a filled shape: corners at 10 and 50 colour pixel 49 but
// not 50. The blend is taken at pixel centres: at x = 0 of 100 the red is 255 × 0.995, rounded to
// 254, and at x = 50 it is 255 × 0.495, rounded to 126. The picture of grotate is centred on the
// pen, so 20 × 10 at 100 covers x from 90 to 110. A quarter turn brings its red left half to the
// top and leaves it 10 wide, so 190,100 stays white.
const CommandCase kShapes[] = {
    {"GsquareFillsFourCornersWithTheColour",
     "x = 10, 50, 50, 10\ny = 10, 10, 30, 30\ncolor 0, 200, 0\ngsquare -1, x, y\n"
     "pget 11, 11\n" RGB_NOW "pget 49, 29\n" RGB_NOW "pget 50, 30\n" RGB_NOW "pget 9, 20\n" RGB_NOW SHOW_SEEN,
     "0,200,0;0,200,0;255,255,255;255,255,255;"},
    {"GsquareFillsAShapeThatIsNoRectangle",
     "x = 10, 30, 50, 30\ny = 30, 10, 30, 50\ncolor 0, 0, 0\ngsquare -1, x, y\n"
     "pget 30, 30\n" RGB_NOW "pget 12, 12\n" RGB_NOW "pget 30, 48\n" RGB_NOW SHOW_SEEN,
     "0,0,0;255,255,255;0,0,0;"},
    {"GsquareStretchesABuffersPicture",
     "buffer 1, 8, 8\ncolor 255, 0, 0\nboxf 0, 0, 3, 7\ncolor 0, 0, 255\nboxf 4, 0, 7, 7\ngsel 0\n"
     "x = 0, 80, 80, 0\ny = 0, 0, 40, 40\nu = 0, 8, 8, 0\nv = 0, 0, 8, 8\ngsquare 1, x, y, u, v\n"
     "pget 5, 20\n" RGB_NOW "pget 75, 20\n" RGB_NOW "pget 85, 20\n" RGB_NOW SHOW_SEEN,
     "255,0,0;0,0,255;255,255,255;"},
    {"GsquareBlendsItsCornersColours",
     "x = 0, 100, 100, 0\ny = 0, 0, 10, 10\nc = $FF0000, $0000FF, $0000FF, $FF0000\ngsquare -257, x, y, c\n"
     "pget 0, 5\n" RGB_NOW "pget 50, 5\n" RGB_NOW "pget 99, 5\n" RGB_NOW SHOW_SEEN,
     "254,0,1;126,0,129;1,0,254;"},
    {"GrotateTurnsAboutThePen",
     "buffer 1, 20, 10\ncolor 255, 0, 0\nboxf 0, 0, 9, 9\ncolor 0, 0, 255\nboxf 10, 0, 19, 9\ngsel 0\n"
     "gmode 0, 20, 10\npos 100, 100\ngrotate 1, 0, 0, 0\npget 95, 100\n" RGB_NOW "pget 105, 100\n" RGB_NOW
     "pos 200, 100\ngrotate 1, 0, 0, M_PI / 2\npget 200, 95\n" RGB_NOW "pget 200, 105\n" RGB_NOW "pget 190, 100\n" RGB_NOW
     "pos 300, 100\ngrotate 1, 0, 0, 0, 40, 20\npget 282, 100\n" RGB_NOW "pget 318, 100\n" RGB_NOW SHOW_SEEN,
     "255,0,0;0,0,255;255,0,0;0,0,255;255,255,255;255,0,0;0,0,255;"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, EverydayCommand, testing::ValuesIn(kShapes), [](const auto& info) { return std::string(info.param.name); });

// In the expected output vartype is 2 for a string, 3 for a real and 4 for an int. Offsets and
// sizes of dupptr are in bytes: varptr(a) + 8 passes over two ints, so w has the two elements a(2)
// and a(3), and adding 5 to w(1) turns 40 into 45. A new dim of v ends the sharing and leaves a at
// zero with length 2, which with v(2) prints 027. In the UTF-16 case a surrogate pair gives one
// question mark, while two low surrogates in a row give two.
const CommandCase kVariables[] = {
    {"DimtypeMakesArraysOfEachType",
     "dimtype a, 4, 3\nmes \"\" + vartype(a) + \" \" + length(a)\ndimtype b, 3, 2, 5\nmes \"\" + vartype(b) + \" \" + length(b) + \" \" + length2(b)\n"
     "dimtype s, 2, 4\ns(3) = \"x\"\nmes \"\" + vartype(s) + \" \" + length(s) + s(3)\ndimtype t, vartype(\"int\"), 2\nmes vartype(t)\n",
     "4 3|3 2 5|2 4x|4"},
    {"CnvstowWritesUtf16",
     "sdim w, 64\ncnvstow w, \"Aあ\"\nmes \"\" + wpeek(w, 0) + \" \" + wpeek(w, 2) + \" \" + wpeek(w, 4)\n"
     "cnvstow w, \"\"\nmes wpeek(w, 0)\n",
     "65 12354 0|0"},
    {"CnvwtosReadsUtf16BackToCodePage932",
     "sdim w, 64\ncnvstow w, \"漢字とかな、ABC\"\nmes cnvwtos(w)\n"
     "dim d, 4\nwpoke d, 0, $3042\nwpoke d, 2, $41\nmes cnvwtos(d)\n"
     // A character the code page lacks, and a lone surrogate, become '?'.
     "wpoke d, 0, $D83D\nwpoke d, 2, $DE00\nwpoke d, 4, $44\nwpoke d, 6, 0\nmes cnvwtos(d)\nwpoke d, 0, $DC00\nmes cnvwtos(d)\n",
     "漢字とかな、ABC|あA|?D|?\?D"},
    {"VarptrAndDupptrShareAnIntArray",
     "dim a, 4\na = 10, 20, 30, 40\ndupptr v, varptr(a), 16\nmes \"\" + v + \" \" + v(3)\nv(1) = 99\nmes a(1)\n"
     // A pointer some elements on, and one to an element named by its index.
     "dupptr w, varptr(a) + 8, 8\nw(1) += 5\nmes \"\" + w + \" \" + a(3) + \" \" + length(w)\ndupptr x, varptr(a(1)), 4\nmes x\n"
     "foreach w\nmes \"w\" + cnt\nloop\n"
     "mes varptr(a) = varptr(a)\nmes varptr(a) != varptr(w)\n",
     "10 40|99|30 45 2|99|w0|w1|1|1"},
    {"DupptrSharesAStringBufferAndARealArray",
     "sdim s, 32\ns = \"hello\"\ndupptr t, varptr(s), 32, 2\nt = \"bye\"\nmes s\npoke t, 1, 'o'\nmes s\n"
     "ddim d, 2\ndupptr e, varptr(d), 16, 3\ne(1) = 2.5\nmes d(1)\n",
     "bye|boe|2.500000"},
    {"DupptrEndsWithADimOrTheLocalItShares",
     "dim a, 2\ndupptr v, varptr(a), 8\ndim v, 3\nv(2) = 7\nmes \"\" + a(0) + length(a) + v(2)\n"
     "share\nmes g\nend\n#deffunc share local mine\ndim mine, 2\nmine(1) = 5\ndupptr g, varptr(mine), 8\nmes g(1)\nreturn\n",
     "027|5|0"},
    {"ChgdispLeavesTheDisplayAlone", "buffer 1\nbmpsave \"a.bmp\"\ncelload \"a.bmp\"\nmes stat\nchgdisp 0\nmes stat\n", "2|0"},
};

INSTANTIATE_TEST_SUITE_P(Variables, EverydayCommand, testing::ValuesIn(kVariables), [](const auto& info) { return std::string(info.param.name); });

// The remainder operator of the script is a backslash, doubled here for C++. In the while loop odd
// numbers take _continue and 8 takes _break, so 2, 4 and 6 are printed. The second case keeps hwnd
// from the start and compares it after a new screen and another buffer, because a program may
// store it once and use it later.
const CommandCase kProgramFlow[] = {
    {"BreakAndContinueByTheirMacroNames",
     "repeat 6\nif cnt = 1 : _continue\nif cnt = 4 : _break\nmes cnt\nloop\n"
     "i = 0\nwhile 1\ni++\nif i \\ 2 : _continue\nif i > 6 : _break\nmes i\nwend\n"
     "for k, 0, 10\nif k = 2 : _break\nmes \"k\" + k\nnext\n",
     "0|2|3|2|4|6|k0|k1"},
    {"HwndIsOneNonzeroNumberThroughTheRun",
     "h = hwnd\nmes h != 0\nawait 16\nscreen 0, 320, 240\nbuffer 2\ngsel 0\nmes h = hwnd\n", "1|1"},
};

// A module with variables of its own for each instance, and commands that
// run on one: the start of the programs below.
#define COUNTER_MODULE                                                                                         \
    "goto *main\n#module counter n, step\n#modinit int start, int by\nn = start : step = by\nreturn\n"        \
    "#modterm\nmes \"term \" + n\nreturn\n#modfunc bump\nn += step\nreturn\n"                               \
    "#modfunc twice\nbump thismod\nbump thismod\nreturn\n#modcfunc value\nreturn n\n"                        \
    "#modfunc drop\ndelmod thismod\nreturn\n#global\n*main\n"

// In the first case c starts at 5 and one bump of 1 gives 6; c.1 starts at 10 and twice adds 3 two
// times, giving 16; the module may also be named by a string in other case. In the second, foreach
// passes over elements 1 and 2, the next newmod reuses element 1 so the length stays 4, and
// deleting that element twice prints only one "term 7". In the last, a dim over an instance makes
// list an int array without printing a term line.
const CommandCase kModules[] = {
    {"NewmodMakesInstancesWithVariablesOfTheirOwn",
     COUNTER_MODULE "newmod c, counter, 5, 1\nnewmod c, counter, 10, 3\nnewmod c, \"Counter\", 100, 0\n"
     "bump c\ntwice c.1\nmes \"\" + value(c) + \" \" + value(c.1) + \" \" + value(c(2))\n"
     "mes \"\" + vartype(c) + \" \" + length(c)\n",
     "6 16 100|5 3"},
    {"DelmodEndsAnInstanceAndForeachPassesOverIt",
     COUNTER_MODULE "repeat 4\nnewmod c, counter, cnt * 10, 1\nloop\ndelmod c.1\ndrop c.2\n"
     "foreach c\nmes \"\" + cnt + \": \" + value(c.cnt)\nloop\n"
     // The first element without an instance takes the next one.
     "newmod c, counter, 7, 0\nmes \"\" + value(c.1) + \" \" + length(c)\ndelmod c.1\ndelmod c.1\n",
     "term 10|term 20|0: 0|3: 30|7 4|term 7"},
    {"ModuleVariablesInCommandsAndLocals",
     COUNTER_MODULE "make\nend\n#deffunc make local list\nnewmod list, counter, 1, 2\nbump list\nmes value(list)\n"
     "dim list, 2\nmes vartype(list)\nreturn\n",
     "3|4"},
};

INSTANTIATE_TEST_SUITE_P(Modules, EverydayCommand, testing::ValuesIn(kModules), [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ProgramFlow, EverydayCommand, testing::ValuesIn(kProgramFlow), [](const auto& info) { return std::string(info.param.name); });

// Message $100 is a key press, and wparam holds the key: 32 for space, 38 for up, 40 for down.
// $204, printed as 516, is a press of the right button; its lparam packs the place as x + y ×
// 65536, so 10,10 gives 655370. The left press has no oncmd of its own and goes to onclick, while
// the right one is printed by the oncmd label alone. In the last case the space key falls in frame
// 1, while oncmd is still off, and is not kept for later.
const CommandCase kMessages[] = {
    {"OncmdTakesKeyPresses",
     "oncmd gosub *cmd, $100\n*main\nawait 16\ngoto *main\n*cmd\nmes \"\" + iparam + \" \" + wparam + \" \" + lparam\nreturn\n",
     "256 32 0|256 38 0",
     {"--keys", "1:VK_SPACE", "--keys", "2:VK_UP"}},
    {"OncmdTakesMouseButtonsBeforeOnclick",
     "onclick gosub *click\noncmd gosub *cmd, $204\n*main\nawait 16\ngoto *main\n"
     "*cmd\nmes \"cmd \" + iparam + \" \" + wparam + \" \" + lparam\nreturn\n*click\nmes \"click \" + iparam\nreturn\n",
     "click 0|cmd 516 2 655370",
     {"--mouse", "0-3:10,10", "--keys", "1:VK_LBUTTON", "--keys", "2:VK_RBUTTON"}},
    {"OncmdOffAndOnAgain",
     "oncmd gosub *cmd, $100\noncmd 0\n*main\nawait 16\nn++\nif n = 1 : oncmd 1\ngoto *main\n*cmd\nmes \"key \" + wparam\nreturn\n",
     "key 40",
     {"--keys", "1:VK_SPACE", "--keys", "2:VK_DOWN"}},
};

INSTANTIATE_TEST_SUITE_P(Messages, EverydayCommand, testing::ValuesIn(kMessages), [](const auto& info) { return std::string(info.param.name); });

// The objects as the state lists them, after what the script did with them.
TEST(EverydayObjects, CheckBoxesListsAndTheirLooks) {
    // Objects are numbered in the order they are made: check box 0, combo box 1, list 2, button 3.
    // The script changes them after making them, so the state must show the later looks: objgray
    // turns the combo box off, objenable turns the list off and on again, and objprm replaces the
    // list's text. The final stop keeps the program waiting until its frames run out.
    const Outcome run = RunProgram("objects",
                                   "objsize 120, 24\nobjcolor 255, 0, 0\ntick = 1\nchkbox \"音を出す\", tick\n"
                                   "level = 1\ncombox level, 120, \"やさしい\\nふつう\\nむずかしい\"\n"
                                   "objmode 2, 0\nobjcolor 0, 0, 0\npick = 0\nlistbox pick, 80, \"A\\nB\"\n"
                                   "objgray 1, 0\nobjenable 2, 0\nobjenable 2, 1\nobjprm 0, 0\nmes tick\n"
                                   "objprm 2, \"C\\nD\\nE\"\nbuffer 3, 64, 72\ngsel 0\nobjimage 3, 0, 0, 0, 24, 0, 48\nbutton \"go\", *go\n"
                                   "mes \"\" + mousex + level + pick\nstop\n*go\nstop\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    // The first 0 shows that objprm also reached the variable tick, which began at 1. The second
    // line joins mousex 0, level 1 and pick 0.
    EXPECT_EQ(Printed(run.state), "0|010");
    const Json& objects = run.state["objects"];
    // Ends the test on a wrong count, since the loop below indexes four objects.
    ASSERT_EQ(objects.items.size(), 4u);
    struct Expected {
        const char* kind;
        const char* text;
        int value;
        bool enabled;
        // The colour set by the last objcolor before the object was made: red for the first two,
        // black from the list on.
        int textColour;
        int y, height;
    };
    // Each object starts where the one before it ends: 0, 24, then 48. The list is 80 high and so
    // ends at 128, and the line printed by mes tick takes 18 more, which puts the button at 146.
    const Expected expected[] = {
        {"chkbox", "音を出す", 0, true, 0xFF0000, 0, 24},
        {"combox", "やさしい\r\nふつう\r\nむずかしい", 1, false, 0xFF0000, 24, 24},
        {"listbox", "C\r\nD\r\nE", 0, true, 0, 48, 80},
        // Below the list and the line mes wrote.
        {"button", "go", 0, true, 0, 146, 24},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].kind);
        const Json& o = objects[i];
        EXPECT_EQ(o["kind"].text, expected[i].kind);
        EXPECT_EQ(o["text"].text, expected[i].text);
        EXPECT_EQ(o["value"].number, expected[i].value);
        EXPECT_EQ(o["enabled"].flag, expected[i].enabled);
        EXPECT_EQ(o["textColour"].number, expected[i].textColour);
        EXPECT_EQ(o["area"][1].number, expected[i].y);
        EXPECT_EQ(o["area"][3].number, expected[i].height);
    }
}

// Builds the expected files byte by byte and compares them whole, so a wrong header field, row
// order or padding byte fails the test. The second picture, one pixel wide, shows that the current
// screen is saved at its own size.
TEST(EverydayFiles, BmpsaveWritesTheScreenAsA24BitBmp) {
    const Outcome run = RunProgram("bmpsave",
                                   "screen 0, 2, 2\ncolor 255, 0, 0\npset 0, 0\ncolor 0, 0, 255\npset 1, 1\nbmpsave \"shot.bmp\"\n"
                                   "buffer 1, 1, 1\ncolor 1, 2, 3\npset 0, 0\nbmpsave \"buffer.bmp\"\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    auto header = [](int width, int height, int pixelBytes) {
        std::string h = "BM";
        // Appends a number with its lowest byte first, as BMP stores it: 54 in four bytes becomes
        // 36 00 00 00 in hex. The shift binds tighter than the mask, so one byte is picked at a
        // time.
        auto put = [&h](std::uint32_t v, int bytes) {
            for (int k = 0; k < bytes; ++k)
                h += static_cast<char>(v >> (8 * k) & 0xFF);
        };
        // The size of the whole file: 14 bytes of file header, 40 of picture header, then the
        // pixels.
        put(static_cast<std::uint32_t>(54 + pixelBytes), 4);
        put(0, 4);
        put(54, 4);
        put(40, 4);
        put(static_cast<std::uint32_t>(width), 4);
        // A positive height tells readers that the rows run from the bottom up.
        put(static_cast<std::uint32_t>(height), 4);
        put(1, 2);
        put(24, 2);
        put(0, 4);
        put(static_cast<std::uint32_t>(pixelBytes), 4);
        put(2835, 4);
        put(2835, 4);
        put(0, 4);
        put(0, 4);
        return h;
    };
    // Rows from the bottom, blue, green, red, each padded to four bytes.
    const std::string bottom("\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 8), top("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    // Two pixels of 3 bytes make 6, padded to 8, and two rows make the 16 bytes of pixels. The
    // single pixel of the other file takes 3 bytes, padded to 4. The strings are built with
    // explicit lengths because they contain zero bytes.
    EXPECT_EQ(ReadFileBytes(run.folder / "shot.bmp"), header(2, 2, 16) + bottom + top);
    EXPECT_EQ(ReadFileBytes(run.folder / "buffer.bmp"), header(1, 1, 4) + std::string("\x03\x02\x01\x00", 4));
}

// Mode 16 is what makes exec open a file or an address; a plain command line without it ends in a
// fault, as a row of kFaults shows. The readme file has to be supplied, since a missing one is a
// fault too.
TEST(EverydayFiles, ExecOpensFilesAndAddressesWithTheDesktop) {
    const Outcome run = RunProgram("exec", "exec \"readme.txt\", 16\nexec \"https://example.org/\", 16\nmes \"on\"\n", {},
                                   {{"readme.txt", "hello"}});
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(Printed(run.state), "on");
    // The state lists what was opened in the order of the calls. The count is asserted first
    // because both entries are indexed below.
    ASSERT_EQ(run.state["opened"].items.size(), 2u);
    EXPECT_EQ(run.state["opened"][0].text, "readme.txt");
    EXPECT_EQ(run.state["opened"][1].text, "https://example.org/");
}

struct FaultCase {
    const char* name;
    const char* script;
    // Counted from 1 in the script as written, together with any lines a macro puts in front.
    int line;
    const char* message;  // part of what hsp3.exe reports
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class EverydayFault : public testing::TestWithParam<FaultCase> {};

// Runs the script without the sdim line that EverydayCommand puts in front, so the numbers in the
// table match the script's own lines.
TEST_P(EverydayFault, StopsAtItsLine) {
    const FaultCase& c = GetParam();
    const Outcome run = RunProgram(c.name, c.script);
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_NE(run.process.err.find("#Error in line " + std::to_string(c.line) + " "), std::string::npos) << run.process.err;
    EXPECT_NE(run.process.err.find(c.message), std::string::npos) << run.process.err;
    // Even a program that faults has to write its state, and to say there why it ended.
    EXPECT_EQ(run.state["endedBy"].text, "fault");
}

// Many rows run a good command first, so that the reported line is shown to be the failing one.
// COUNTER_MODULE takes 22 lines, which puts the second line after it at 24. Two ints are 8 bytes,
// so a view of 12 is too long, and an offset of 2 falls inside an element. A view of 8 bytes has
// two elements: v(2) faults although a(2) exists. With its two-byte terminator "a" fills the 4
// bytes of one int exactly, while "abc" needs 8.
const FaultCase kFaults[] = {
    {"ExecOfACommandLine", "mes 1\nexec \"notepad memo.txt\"", 2, "サポートされない機能を選択しました (exec notepad memo.txt)"},
    {"ExecOfAMissingFile", "exec \"gone.txt\", 16", 1, "ファイルが見つからないか無効な名前です (gone.txt)"},
    {"ChgdispToAnotherResolution", "mes 1\nchgdisp 1, 640, 480", 2, "サポートされない機能を選択しました (chgdisp)"},
    {"CelloadOfAMissingFile", "celload \"gone.bmp\", 2", 1, "ファイルが見つからないか無効な名前です (gone.bmp)"},
    {"CelloadOverTheWindow", "buffer 1\nbmpsave \"a.bmp\"\ncelload \"a.bmp\", 0", 3, "パラメータの値が異常です"},
    {"SyscolorOfNoPart", "syscolor 15\nsyscolor 31", 2, "パラメータの値が異常です"},
    {"DimtypeOfALabelsType", "dimtype a, 4\ndimtype a, 1, 3", 2, "パラメータの値が異常です"},
    {"GsquareWithTooFewCorners", "x = 0, 1, 2, 3\ny = 0, 1, 2\ngsquare -1, x, y", 3, "パラメータの値が異常です"},
    {"GsquareOfAMissingBuffer", "x = 0, 1, 2, 3\ny = 0, 1, 2, 3\ngsquare 7, x, y, x, y", 3, "パラメータの値が異常です"},
    {"GsquareOfAnUnknownMode", "x = 0, 1, 2, 3\ngsquare -2, x, x", 2, "パラメータの値が異常です"},
    {"GrotateOfAMissingBuffer", "grotate 4, 0, 0, 1.0", 1, "パラメータの値が異常です"},
    {"ObjgrayOfNoObject", "chkbox \"a\", c\nobjgray 1, 0", 2, "パラメータの値が異常です"},
    {"ObjimageOfAMissingBuffer", "objimage 9", 1, "パラメータの値が異常です"},
    {"SendmsgHasNoWindowToSendTo", "mes 1\nsendmsg hwnd, $10, 0, 0\nmes 2",
     2, "「sendmsg」はWindowsのウィンドウにメッセージを送る命令なので、このランタイムでは使えません"},
    {"DupptrOfANumberVarptrNeverGave", "a = 1\ndupptr v, $40000000 + 12, 4", 2,
     "「dupptr」に渡されたポインタは、varptr で得た、いまもある変数のものではありません"},
    {"DupptrOfAProcessAddress", "dupptr v, 4096, 4", 1, "「dupptr」に渡されたポインタは、varptr で得た、いまもある変数のものではありません"},
    {"DupptrOfALocalThatWent", "keep\ndupptr v, p, 4\nend\n#deffunc keep local mine\ndim mine, 2\np = varptr(mine)\nreturn", 2,
     "「dupptr」に渡されたポインタは、varptr で得た、いまもある変数のものではありません"},
    {"DupptrPastTheMemory", "dim a, 2\ndupptr v, varptr(a), 12", 2, "バッファオーバーフローが発生しました"},
    {"DupptrAsAnotherType", "dim a, 2\ndupptr v, varptr(a), 8, 2", 2, "サポートされない機能を選択しました (dupptr: 元の変数と違う型)"},
    {"DupptrFromInsideAnElement", "dim a, 2\ndupptr v, varptr(a) + 2, 4", 2, "サポートされない機能を選択しました (dupptr: 要素の途中から)"},
    {"IndexPastADupptrView", "dim a, 4\ndupptr v, varptr(a), 8\nv(1) = 1\nv(2) = 1", 4, "配列の要素が無効です (v(2))"},
    {"ModfuncOnAVariableWithoutAnInstance", COUNTER_MODULE "x = 1\nbump x", 24,
     "モジュール変数の要素に、newmod で作ったものがありません"},
    {"ModfuncOnAnInstanceDelmodEnded", COUNTER_MODULE "newmod c, counter, 1, 1\ndelmod c\nmes value(c)", 25,
     "モジュール変数の要素に、newmod で作ったものがありません"},
    {"ModfuncOnAnotherModulesInstance",
     "goto *main\n#module a\n#modfunc hello\nreturn\n#global\n#module b\n#global\n*main\nnewmod v, b\nhello v", 10,
     "パラメータの型が違います (a)"},
    {"NewmodOfAModuleNobodyDefines", "newmod v, nowhere", 1, "パラメータの値が異常です (newmod nowhere)"},
    {"CnvstowPastAnIntArray", "dim d, 1\ncnvstow d, \"a\"\ncnvstow d, \"abc\"", 3, "バッファオーバーフローが発生しました"},
};

INSTANTIATE_TEST_SUITE_P(Faults, EverydayFault, testing::ValuesIn(kFaults), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
