/*
 * Runs small scripts through ScriptRunner and checks what they print, where they stop and what
 * they leave behind. Two tables drive the parameterised tests: kCases pairs a script with the
 * texts it prints, kFaults pairs one with the fault and the line that must end it. The single
 * tests after them cover what a row cannot say, by setting limits or requests on runner.host
 * before Run and reading runner.host and runner.machine after it. Each script gets a ScriptRunner
 * of its own, so no case sees another's variables, random numbers or canvas.
 */
#include <gtest/gtest.h>

#include "Cp932Text.h"
#include "ScriptRunner.h"

namespace {

using Case = PrintCase;

// Carries one row of kCases to the test body, which reads it through GetParam(); the fixture holds
// no state of its own.
class Prints : public testing::TestWithParam<Case> {};

TEST_P(Prints, WhatTheScriptSays) {
    // A new runner for each row matters to RndIsTheSameOnEveryRun: the four numbers it expects are
    // the first four that a new runner draws.
    ScriptRunner runner;
    const ScriptRun run = runner.Run(GetParam().script);
    // The streamed description is evaluated only when the assertion fails, so *run.error is read
    // only when there is an error. ASSERT ends the test here, because a script that stopped early
    // would otherwise fail a second time over its shortened output.
    ASSERT_FALSE(run.error) << DescribeError(*run.error, "test.hsp");
    // Joined puts | between the printed texts, so the expected string has one entry for each mes
    // that ran. A script that printed a | itself could not be told from one with two calls.
    EXPECT_EQ(Joined(run.printed), GetParam().printed);
}

// Scripts are escaped twice, for C++ and for the script: 7\\3 here is the script's remainder 7\3,
// which is 1. Some rows prove more than their output shows. In FunctionsOfOneReturn, add also adds
// cnt, so with cnt at 10 the inner call gives 1+2+10 = 13 and the outer 13+3+10 = 26; then
// glued(rnd(10)) gives g1 and the next rnd(10) gives 7, the first two numbers of the fixed
// sequence, so the argument was evaluated exactly once. GotoOutOfALoopLeavesIt leaves a repeat by
// goto dozens of times and still ends with looplev 0.
const Case kCases[] = {
    {"Precedence", "mes 1+2*3\nmes (1+2)*3\nmes 7\\3\nmes 1<<4|1\nmes 2+3=5\nmes -2*-3", "7|9|1|17|1|6"},
    {"LeftOperandDecidesTheType", "mes 1+0.5\nmes 0.5+1\nmes \"a\"+1\nmes 10/4\nmes 10.0/4\nmes 1+\"2\"", "1|1.500000|a1|2|2.500000|3"},
    {"ComparisonsBindTighterThanLogic", "a=1\nb=2\nmes a=1 || b=3\nmes a=2 && b=2\nmes a!b\nmes \"abc\"=\"abc\"", "1|0|1|1"},
    {"IntsWrapAround", "a=2147483647\na++\nmes a", "-2147483648"},
    {"AutoInitialisedVariables", "mes x\nx += 2\nmes x\nmes null", "0|2|0"},
    {"ArraysAndTheirIndexForms", "dim a, 3\na(2) = 7\na.1 = 4\ni = 2\nmes a.i\nmes a(1)\ndim b, 2, 3\nb(1, 2) = 5\nmes b(1, 2)\nmes b.1.2", "7|4|5|5"},
    {"OneDimensionalArraysGrowWhenWritten", "c(3) = 1\nmes length(c)\nd = 1, 2, 3\nmes d(2)\nmes length(d)", "4|3|3"},
    {"StringAndRealArrays", "sdim s, 64, 2\ns.1 = \"x\"\ns(1) += \"y\"\nmes s(1)\nddim r, 2\nr(1) = 0.25\nmes r(1)*2", "xy|0.500000"},
    {"AVariableTakesTheTypeOfWhatIsStoredFirst", "a = 1\na = \"t\"\nmes a + 1\na = 2.5\nmes a", "t1|2.500000"},
    {"Functions", "mes strlen(\"abcd\")\nmes int(\"12ab\")\nmes int(-3.9)\nmes str(3)+\"x\"\nmes double(1)/4\nmes abs(-5)\nmes limit(12, 0, 10)\nmes strmid(\"hello\", 1, 3)\nmes instr(\"hello\", 0, \"ll\")", "4|12|-3|3x|0.250000|5|10|ell|2"},
    {"RndIsTheSameOnEveryRun", "repeat 4\nmes rnd(10)\nloop", "1|7|4|0"},
    {"EscapesInStrings", "mes \"a\\\\b\"\nmes strlen(\"\\n\")\nmes \"q\\\"q\"", "a\\b|2|q\"q"},
    {"OneLineIf", "a = 2\nif a = 1 : mes \"one\" : mes \"still one\"\nif a = 2 : mes \"two\" : mes \"still two\"\nmes \"after\"", "two|still two|after"},
    {"OneLineIfWithElse", "a = 2\nif a = 1 : mes \"one\" : else : mes \"not one\" : mes \"and more\"\nif 1 : if 0 : mes \"x\" : else : mes \"inner else\"", "not one|and more|inner else"},
    {"BlockIf", "a = 3\nif a > 2 {\n mes \"big\"\n if a = 3 {\n  mes \"three\"\n }\n} else {\n mes \"small\"\n}\nif a < 2 {\n mes \"no\"\n} else {\n mes \"else block\"\n}", "big|three|else block"},
    {"RepeatCountsWithCnt", "repeat 3, 5\nmes cnt\nloop\nrepeat 0\nmes \"never\"\nloop\nrepeat\nif cnt = 2 : break\nloop\nmes cnt", "5|6|7|0"},
    {"ContinueAndBreak", "repeat 6\nif cnt \\ 2 : continue\nif cnt = 4 : break\nmes cnt\nloop", "0|2"},
    {"NestedLoopsEachKeepTheirCnt", "repeat 2\nrepeat 2\nmes str(cnt)\nloop\nmes \"outer \" + cnt\nloop", "0|1|outer 0|0|1|outer 1"},
    {"Foreach", "dim a, 3\na = 4, 5, 6\nforeach a\nmes a(cnt)\nloop", "4|5|6"},
    {"WhileDoFor", "i = 0\nwhile i < 3\ni++\nwend\nmes i\ndo\ni--\nuntil i = 0\nmes i\nfor k, 10, 0, -4\nmes k\nnext\nfor k, 0, 0\nmes \"never\"\nnext", "3|0|10|6|2"},
    {"Switch", "repeat 4\nswitch cnt\ncase 0\nmes \"zero\"\nswbreak\ncase 1\nmes \"one\"\ncase 2\nmes \"one or two\"\nswbreak\ndefault\nmes \"other\"\nswend\nloop\nswitch \"b\"\ncase \"a\"\nmes \"a\"\nswbreak\ncase \"b\"\nmes \"b\"\nswend", "zero|one|one or two|one or two|other|b"},
    {"GotoGosubReturn", "gosub *sub\nmes stat\ngoto *over\nmes \"skipped\"\n*over\nmes \"over\"\nend\n*sub\nmes \"in sub\"\nreturn 5", "in sub|5|over"},
    {"NamelessLabels", "n = 0\n*@\nn++\nif n < 3 : goto *@b\nmes n\ngoto *@f\nmes \"skipped\"\n*@\nmes \"end\"", "3|end"},
    {"OnGotoAndOnGosub", "repeat 3\non cnt gosub *a, *b\nloop\non 5 goto *a\non 1 goto *a, *c\n*a\nmes \"a\"\nreturn\n*b\nmes \"b\"\nreturn\n*c\nmes \"c\"", "a|b|c"},
    {"GotoOutOfALoopLeavesIt", "*again\nn++\nrepeat 3\nif n < 40 : goto *again\nloop\nmes n\nmes looplev", "40|0"},
    {"ModuleCommandsAndTheirParameters",
     "#module\n#deffunc twice int x, var out\nout = x * 2\nreturn\n#deffunc greet str who, double d, local t\nt = \"hi \" + who\nmes t\nmes d\nreturn\n#global\ntwice 21, r\nmes r\ngreet \"you\", 0.5\nmes t",
     "42|hi you|0.500000|0"},
    {"ModuleCodeRunsOnlyWhenCalled", "mes \"first\"\n#module\n#deffunc f\nmes \"in f\"\nreturn\n#global\nmes \"second\"\nf", "first|second|in f"},
    {"ModuleVariablesAreTheirOwn",
     "#module m\n#deffunc setboth\nx = 5\nx@ = 7\nreturn\n#deffunc showmine\nmes x\nreturn\n#global\nx = 1\nsetboth\nmes x\nshowmine",
     "7|5"},
    {"RecursionAndFunctions",
     "#module\n#defcfunc fact int n\nif n <= 1 : return 1\nreturn n * fact(n - 1)\n#deffunc count int n\nif n = 0 : return\nmes n\ncount n - 1\nreturn\n#global\nmes fact(5)\ncount 3",
     "120|3|2|1"},
    {"ReturnFromInsideALoopOfACommand",
     "#module\n#deffunc find array a, int wanted\nforeach a\nif a(cnt) = wanted : return cnt\nloop\nreturn -1\n#global\ndim v, 4\nv = 3, 8, 9, 8\nrepeat 2\nfind v, 8 + cnt\nmes stat\nloop",
     "1|2"},
    {"AppendsReadTheStringAsItWasBefore",
     "s = \"ab\"\ns = s + s\nmes s\nt = \"a\"\nt = t + \"b\" + t\nmes t\nu = \"x\"\nu += u\nmes u\nv = \"n\"\nv += 5\nv = v + 1.5\nmes v",
     "abab|aba|xx|n51.500000"},
    {"AppendsOfWhatFunctionsAnswer",
     "s = \"\"\nrepeat 3 : s = s + str(cnt) + \",\" : loop\nmes s\nt = \"abc\"\nt = t + strmid(t, 1, 2) + strlen(t)\nmes t\n"
     "#module\n#defcfunc grow\ng@ = g@ + \"!\"\nreturn \"?\"\n#global\ng = \"g\"\ng = g + grow()\nmes g",
     "0,1,2,|abcbc3|g?"},
    {"AppendsToElementsAndAliases",
     "sdim t, 8, 3\nt(1) = \"p\"\nt(1) += \"q\"\nt(1) = t(1) + \"r\"\nmes t(1)\nmes strlen(t(0)) + strlen(t(2))\n"
     "#module\n#deffunc app var v\nv += \"!\"\nv = v + \"?\"\nreturn\n#global\napp t(2)\nmes t(2)\nmes t(1)",
     "pqr|0|!?|pqr"},
    {"AppendsEndTheTextWhereItEnds", "sdim b, 16\nb = \"ab\"\npoke b, 3, 'z'\nb += \"c\"\nmes b\nmes peek(b, 3)\npoke b, 4, 'y'\nb = b + \"d\"\nmes b\nmes peek(b, 4)",
     "abc|0|abcd|0"},
    {"IntAssignmentsKeepTheTypesTheyMeet",
     "d = 1.5\nd += 1\nmes d\ns = \"a\"\ns = 5\nmes s + 1\nrepeat 2 : x += cnt * 3 \\ 2 : loop\nmes x\nz = \"z\"\nz += x * 12\nmes z",
     "2.500000|6|1|z12"},
    {"UserFunctionsOfIntsAndAliases",
     "#module\n#defcfunc sq int x\nreturn x*x\n#defcfunc scaled var v\nreturn v*2 + v\\7\n#global\ndim a, 3\na(2) = 50\n"
     "repeat 3 : s += sq(cnt - 1) : loop\nmes s\nmes scaled(a(2))\nmes sq(65536)",
     "2|101|0"},
    {"FunctionsOfOneReturn",
     "#module\n#defcfunc add int a, int b, local z\nreturn a + b + z + cnt\n#defcfunc glued int a\nreturn g@ + a\n"
     "#defcfunc depth\nreturn sublev\n#global\ng = \"g\"\nmes add(1, 2)\nrepeat 1, 10 : mes add(add(1, 2), 3) : loop\n"
     "x = add(4, 5)\nmes stat\nmes glued(rnd(10))\nmes rnd(10)\nmes depth()\nmes add(1)",
     "3|26|9|g1|7|1|1"},
    {"LocalsStartFreshOnEveryCall",
     "#module\n#deffunc fill local t\nmes t\nsdim t, 8, 2\nt(1) = \"x\"\npoke t, 5, 'z'\nreturn\n#deffunc other str s, local u\nmes s + u\nreturn\n"
     "#global\nfill\nfill\nother \"!\"",
     "0|0|!0"},
    {"VarParameterAliasesTheElementGiven", "#module\n#deffunc bump var v\nv += 10\nreturn\n#global\ndim a, 3\nbump a(2)\nmes a(2)\nmes a(0)", "10|0"},
    {"DefinesAndConstants", "#define LIMIT 3\n#const TWICE LIMIT * 2\nmes TWICE\n#enum FIRST = 4\n#enum SECOND\nmes SECOND", "6|5"},
    {"EndStopsTheProgram", "mes \"a\"\nend\nmes \"b\"", "a"},
    {"VirtualKeyNamesAreKnown", "mes VK_UP\nmes VK_LEFT\nmes VK_SPACE", "38|37|32"},
};

// The row's name becomes the last part of the test's name. GoogleTest accepts only letters, digits
// and underscores there and wants each name once in a suite, so a new row needs a name of its own
// without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Scripts, Prints, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// One script that must stop, with the fault expected and the place where it is reported.
struct FaultCase {
    const char* name;
    const char* script;
    Fault fault;
    std::int32_t line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing row would be shown as the raw bytes of the struct instead of its
// script.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.script; }

class Stops : public testing::TestWithParam<FaultCase> {};

TEST_P(Stops, WithTheFaultAndItsLine) {
    ScriptRunner runner;
    const ScriptRun run = runner.Run(GetParam().script);
    // Everything below dereferences run.error, so the test has to end here when the script ran
    // through. The message then shows what it printed instead of stopping.
    ASSERT_TRUE(run.error) << "printed " << Joined(run.printed);
    EXPECT_EQ(run.error->fault, GetParam().fault) << DescribeError(*run.error, "test.hsp");
    EXPECT_EQ(run.error->line, GetParam().line);
    EXPECT_NE(DescribeError(*run.error, "test.hsp").find("line " + std::to_string(GetParam().line) + " (test.hsp)"), std::string::npos);
}

const FaultCase kFaults[] = {
    {"IndexOutOfRange", "dim a, 3\nmes \"ok\"\nmes a(3)", Fault::BadIndex, 3},
    {"NegativeIndex", "dim a, 3\ni = -1\na(i) = 1", Fault::BadIndex, 3},
    {"ReadingBeyondAnAutoVariable", "x = 1\nmes x(1)", Fault::BadIndex, 2},
    {"IndexInsideACommand", "#module\n#deffunc f\ndim b, 2\nmes b(5)\nreturn\n#global\nf", Fault::BadIndex, 4},
    {"DivisionByZero", "a = 0\nmes \"before\"\nb = 10 / a", Fault::DivisionByZero, 3},
    {"ModuloByZero", "a = 0\nb = 10 \\ a", Fault::DivisionByZero, 2},
    {"RealDivisionByZero", "a = 1.5\nb = a / 0", Fault::DivisionByZero, 2},
    {"ConstantDivisionByZero", "mes 1\nmes 1/0", Fault::DivisionByZero, 2},
    {"UndefinedLabelReached", "mes \"start\"\nif 0 : goto *nowhere\ngoto *nowhere", Fault::NoLabel, 3},
    {"UndefinedGosubLabel", "gosub *missing", Fault::NoLabel, 1},
    {"ReturnWithoutGosub", "mes 1\nreturn", Fault::ReturnOutsideSubroutine, 2},
    {"LoopWithoutRepeat", "mes 1\nloop", Fault::LoopWithoutRepeat, 2},
    {"BreakOutsideALoop", "break", Fault::LoopWithoutRepeat, 1},
    {"EndlessRecursion", "*down\ngosub *down", Fault::NestingTooDeep, 2},
    {"OtherTypeIntoAnArrayElement", "dim a, 3\na(1) = \"x\"", Fault::TypeMismatch, 2},
    {"StringMinusNumber", "s = \"a\"\ns = s - 1", Fault::TypeMismatch, 2},
    {"AppendToAnElementOutsideTheArray", "sdim t, 8, 2\nt(1) = t(1) + \"x\"\nt(2) = t(2) + \"x\"", Fault::BadIndex, 3},
    {"RndOfZero", "mes rnd(0)", Fault::BadParameter, 1},
    {"ArrayTooLarge", "mes 1\ndim a, 100000, 100000", Fault::BadParameter, 2},
    {"TooManyArguments", "#module\n#deffunc f int a\nreturn\n#global\nf 1, 2", Fault::TooManyParameters, 5},
    {"TooManyArgumentsOfAFunction", "#module\n#defcfunc f int a\nreturn a\n#global\nmes f(1, 2)", Fault::TooManyParameters, 5},
    {"DivisionByZeroInAFunctionOfOneReturn", "#module\n#defcfunc inv int a\nreturn 100 / a\n#global\nmes inv(4)\nmes inv(0)",
     Fault::DivisionByZero, 3},
    {"UnclosedRepeat", "repeat 2\nmes 1", Fault::Syntax, 1},
    // A script that cannot be compiled stops with the fault of its problem.
    {"ConstantDividingByZero", "mes 1\n#const A 1/0\nmes A", Fault::DivisionByZero, 2},
    {"ConstantOfTwoTypes", "#const A \"a\" - 1", Fault::TypeMismatch, 1},
    {"GotoWithoutItsLabel", "mes 1\ngoto", Fault::MissingParameter, 2},
    {"ForeachOfAValue", "foreach 1\nloop", Fault::NotAVariable, 1},
    {"FunctionTheRuntimeLacks", "mes 1\nmes sysinfo(0)", Fault::Unsupported, 2},
    {"CommandNobodyDefines", "mes 1\nnosuchcommand", Fault::UnknownCommand, 2},
    {"IncludeOfAFileBesideIt", "mes 1\n#include \"sub.as\"", Fault::FileUnreadable, 2},
};

INSTANTIATE_TEST_SUITE_P(Scripts, Stops, testing::ValuesIn(kFaults), [](const auto& info) { return std::string(info.param.name); });

// Reading and running a script recurses; a script nested beyond reason is
// refused with a message instead of overflowing the stack.
TEST(Interpreter, NestingBeyondReasonIsRefused) {
    // Five ways to nest: brackets, a long chain of additions, blocks within blocks, one-line ifs
    // within each other, and a function that calls itself. The first four are deep in their text
    // and are built by repetition; the last is short, and its depth comes only from running it,
    // since f never returns without calling itself again.
    const std::string deep[] = {
        "a = " + std::string(5000, '(') + "1" + std::string(5000, ')'),
        [] { std::string s = "a = 1"; for (int i = 0; i < 3000; ++i) s += "+a"; return s; }(),
        [] { std::string s; for (int i = 0; i < 3000; ++i) s += "if 1 {\n"; for (int i = 0; i < 3000; ++i) s += "}\n"; return s; }(),
        [] { std::string s; for (int i = 0; i < 3000; ++i) s += "if 1 : "; return s + "mes 1"; }(),
        "mes 1\n#module\n#defcfunc f int n\nreturn f(n + 1)\n#global\nmes f(0)",
    };
    // Each script must end in an ordinary fault. An overflowing stack would take the whole test
    // program down, not just this test.
    for (const std::string& script : deep) {
        ScriptRunner runner;
        const ScriptRun run = runner.Run(script);
        // The generated scripts are long, the one with the blocks 3000 * 7 + 3000 * 2 = 27000
        // characters, so a failure shows just the first 40, enough to tell them apart.
        ASSERT_TRUE(run.error) << script.substr(0, 40);
        EXPECT_EQ(run.error->fault, Fault::NestingTooDeep) << script.substr(0, 40);
    }
}

TEST(Interpreter, TheFaultStopsTheProgramThere) {
    ScriptRunner runner;
    // The array v has the single element 0, so v(2) stops the script on its third line. What was
    // printed before the fault is kept, and the mes after it must not run.
    const ScriptRun run = runner.Run("mes \"a\"\ndim v, 1\nmes v(2)\nmes \"never\"");
    ASSERT_TRUE(run.error);
    EXPECT_EQ(Joined(run.printed), "a");
}

TEST(Interpreter, AwaitEndsAFrameForAScriptWithoutAScene) {
    ScriptRunner runner;
    // The script loops without end, so the host's limit is what finishes the run. The first two
    // awaits each let one mes follow, printing 0 and 1; the third uses up the last frame and the
    // run ends inside it, before 2 is printed. Running out of frames is no fault.
    runner.host.framesAllowed = 3;
    const ScriptRun run = runner.Run("repeat\nawait 16\nmes cnt\nloop");
    EXPECT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "0|1");
    EXPECT_EQ(runner.host.frames, 3);
}

TEST(Interpreter, StopEndsARunWithoutAWindow) {
    ScriptRunner runner;
    // With no window there is nothing that could wake the script again, so stop has to end the run
    // instead of waiting; it does so without an error, and mes 2 is not reached.
    const ScriptRun run = runner.Run("mes 1\nstop\nmes 2");
    EXPECT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "1");
}

TEST(Interpreter, OnexitHandsTheCloseRequestToTheScript) {
    ScriptRunner runner;
    // One close request is waiting when the script reaches await. As onexit named a label, the
    // request becomes a jump to *bye instead of ending the program; without that jump the loop
    // around *main would have no way out.
    runner.host.closeRequests = 1;
    const ScriptRun run = runner.Run("onexit *bye\n*main\nawait 16\ngoto *main\n*bye\nmes \"bye\"\nend");
    EXPECT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "bye");
    // The script never takes its onexit back, so the host is still told to pass close requests on
    // when the run is over.
    EXPECT_TRUE(runner.host.catching);
}

TEST(Interpreter, OnexitGosubReturnsToWhereTheScriptWas) {
    ScriptRunner runner;
    runner.host.closeRequests = 1;
    // In the gosub form the handler is a subroutine: its return leads back to just after the await
    // that was interrupted, which is why "after" is printed behind "asked". The end before *asked
    // keeps the script from running into the handler a second time.
    const ScriptRun run = runner.Run("onexit gosub *asked\nawait 0\nmes \"after\"\nonexit 0\nend\n*asked\nmes \"asked\"\nreturn");
    EXPECT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "asked|after");
    EXPECT_FALSE(runner.host.catching) << "onexit 0 lets a close end the program again";
}

TEST(Interpreter, OnexitAlsoWakesAStoppedProgram) {
    ScriptRunner runner;
    runner.host.closeRequests = 1;
    // Unlike in StopEndsARunWithoutAWindow, a request is pending here, so stop does not finish the
    // run but goes on at *bye.
    const ScriptRun run = runner.Run("onexit *bye\nstop\n*bye\nmes \"bye\"");
    EXPECT_EQ(Joined(run.printed), "bye");
}

TEST(Interpreter, EndGivesItsExitCode) {
    ScriptRunner runner;
    runner.Run("end 3");
    // The exit code is kept in the machine, not in the ScriptRun that Run returns, so the runner
    // has to be still there when it is read.
    EXPECT_EQ(runner.machine.exitCode, 3);
    EXPECT_TRUE(runner.machine.ended);
}

TEST(Interpreter, ScreenTitleAndDrawing) {
    ScriptRunner runner;
    const ScriptRun run = runner.Run("screen 0, 200, 100\ntitle \"T\"\ncolor 255, 0, 0\nboxf 10, 10, 20, 20\ncolor 0, 0, 255\npos 50, 50\nmes \"A\"");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(runner.machine.canvas.width, 200);
    EXPECT_EQ(runner.machine.canvas.height, 100);
    EXPECT_EQ(runner.machine.title, "T");
    // One point inside the box, which spans 10 to 20 both ways, and one to the right of it at the
    // same height. Red has no green in it and the untouched ground has full green, so the green
    // channel tells the two apart.
    const Rgb inBox = runner.machine.canvas.Get(15, 15), outside = runner.machine.canvas.Get(30, 15);
    EXPECT_EQ(inBox.r, 255);
    EXPECT_EQ(inBox.g, 0);
    EXPECT_EQ(outside.g, 255);
    // The pen starts at 50 and a line of text is 18 pixels high: 50 + 18 = 68. The search for ink
    // below covers the same 18 rows.
    EXPECT_EQ(runner.machine.penY, 68) << "mes moves the pen down a line";
    // A white ground has a high blue value too, so a pixel counts as blue ink only when its red is
    // low as well. One such pixel is enough, as the exact shape of the glyph depends on the font.
    bool bluish = false;
    for (int y = 50; y < 68; ++y)
        for (int x = 50; x < 62; ++x)
            bluish = bluish || (runner.machine.canvas.Get(x, y).b > 200 && runner.machine.canvas.Get(x, y).r < 100);
    EXPECT_TRUE(bluish) << "the text is written in the colour chosen";
}

TEST(Interpreter, MesWritesJapaneseText) {
    ScriptRunner runner;
    // This source holds the text as UTF-8 while the runner is given CP932, so the whole script is
    // converted first.
    const ScriptRun run = runner.Run(*Utf8ToCp932("color 0, 0, 0\nmes \"日本語\""));
    ASSERT_FALSE(run.error);
    // Counts dark pixels in the area of 60 by 18 where the three glyphs belong; each comparison
    // adds 0 or 1. Column 70 must then be light from top to bottom, which would fail if the bytes
    // were drawn as a longer row of wrong characters.
    int dark = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 60; ++x)
            dark += runner.machine.canvas.Get(x, y).r < 128;
    EXPECT_GT(dark, 40) << "three glyphs of ink";
    for (int y = 0; y < 18; ++y)
        EXPECT_GT(runner.machine.canvas.Get(70, y).r, 250) << "and nothing after them";
}

TEST(Interpreter, DialogSetsStat) {
    ScriptRunner runner;
    // The dialog does not wait for a user here: it is recorded in machine.dialogs and answered at
    // once, and stat holds the answer 1.
    const ScriptRun run = runner.Run("dialog \"hello\", 0, \"cap\"\nmes stat");
    EXPECT_EQ(Joined(run.printed), "1");
    ASSERT_EQ(runner.machine.dialogs.size(), 1u);
    EXPECT_EQ(runner.machine.dialogs[0].text, "hello");
}

TEST(Interpreter, DirCurIsTheCurrentFolder) {
    ScriptRunner runner;
    // Four backslashes here are two in the script and one in the string it builds. The printed
    // text keeps that backslash, and LocalPath turns it into a slash for the file system.
    const ScriptRun run = runner.Run("mes dir_cur + \"\\\\Catch.wav\"");
    EXPECT_EQ(Joined(run.printed), "/nowhere\\Catch.wav");
    EXPECT_EQ(LocalPath(run.printed[0]), "/nowhere/Catch.wav");
}

}  // namespace
