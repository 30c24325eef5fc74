// Numbers at the edges of an int, out-of-range reals and extreme waits: each
// script has a defined outcome, and the sanitizers of the test build (which
// include float-to-int casts) stop the test on anything undefined.
#include <gtest/gtest.h>

#include "ScriptRunner.h"

namespace {

using Case = PrintCase;

// Runs small scripts in process and compares what they print, where they fail or what they ask of
// their host. The table holds scripts that must finish, and the fault test those that must stop at
// a given line. The last two tests build a Machine over a host of their own and run the
// Interpreter directly, since they look at the recorded waits and at the effect of keepPrinted.
class AtTheEdges : public testing::TestWithParam<Case> {};

TEST_P(AtTheEdges, GiveWhatHspsIntsAndRealsGive) {
    ScriptRunner runner;
    const ScriptRun run = runner.Run(GetParam().script);
    // An error ends the test here with its description, so the output is compared only for a
    // script that ran to its end.
    ASSERT_FALSE(run.error) << DescribeError(*run.error, "test.hsp");
    EXPECT_EQ(Joined(run.printed), GetParam().printed);
}

// Out-of-range reals saturate first and int arithmetic wraps afterwards: in x = 5, x += 1e20 the
// real becomes 2147483647, and adding 5 wraps to -2147483644. Shift counts keep five bits, so 33
// acts as 1, -1 as 31 and 40 as 8, which makes 1.5 << 40 equal to 1 << 8 = 256. Division drops the
// fraction and the remainder takes the sign of the left side: -2147483648 / 7 is -306783378 with
// remainder -2.
const Case kCases[] = {
    // The literal is folded when the script is loaded, the variable negated when it runs.
    {"NegatingTheSmallestInt", "a = -2147483648\nmes a\nb = -a\nmes b\nmes -(-2147483647 - 1)", "-2147483648|-2147483648|-2147483648"},
    {"ConstantsFoldedAtTheEdge", "#const LOW -2147483648\n#const WRAP 2147483647 + 1\nmes LOW\nmes WRAP\nmes -LOW",
     "-2147483648|-2147483648|-2147483648"},
    {"EnumPastTheLargestInt", "#enum A = 2147483647\n#enum B\nmes A\nmes B", "2147483647|-2147483648"},
    {"RealsSaturateInBitwiseOperators",
     "mes 1e308 | 0\nmes -1e308 | 0\nmes sqrt(-1) | 0\nmes 1e308 & -1\nmes 2.9 ^ 1\nmes 1e300 * 1e300 >> 1",
     "2147483647|-2147483648|0|2147483647|3|1073741823"},
    {"RealsSaturateAsIntDoes", "mes int(1e308)\nmes int(-1e308)\nmes int(sqrt(-1))\nx = 5\nx += 1e20\nmes x",
     "2147483647|-2147483648|0|-2147483644"},
    {"ShiftCountsTakeTheirLowFiveBits", "mes 1 << 33\nmes 1 << -1\nmes -8 >> 1\nmes -1 >> 40\nmes 1.5 << 40\nmes 3 << 31",
     "2|-2147483648|-4|-1|256|-2147483648"},
    {"AbsOfTheSmallestIntIsItself", "mes abs(-2147483648)\nmes abs(-7)", "-2147483648|7"},
    {"RepeatCountsPastTheLargestInt", "repeat 3, 2147483646\nmes cnt\nloop", "2147483646|2147483647|-2147483648"},
    {"ContinueWithTheSmallestInt", "repeat\nif cnt = -2147483648 : mes cnt : break\nif cnt = 0 : continue -2147483648\nmes \"never\"\nloop",
     "-2147483648"},
    {"DivisionByWrittenNumbersGoesTowardsZero",
     "a = -7\nb = a \\ 3\nmes b\nb = a / 2\nmes b\nb = a \\ -3\nmes b\nb = a / 1\nmes b\nm = -2147483648\nb = m / -1\nmes b\nb = m \\ -1\nmes b\n"
     "b = m / 7\nmes b\nb = m \\ 7\nmes b\nn = 2147483647\nb = n / -2\nmes b\nb = n \\ -2\nmes b\nb = m / m\nmes b",
     "-1|-3|-1|-7|-2147483648|0|-306783378|-2|-1073741823|1|1"},
    {"ArithmeticWrapsInCompoundAssignments", "a = -2147483648\na -= 1\nmes a\nb = 65536\nb *= 65536\nmes b\nc = -2147483648\nc /= -1\nmes c",
     "2147483647|0|-2147483648"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, AtTheEdges, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(AtTheEdges, FaultsAtTheEdgesNameTheirLine) {
    struct Fault {
        const char* script;
        std::int32_t line;
    };
    const Fault faults[] = {
        {"mes 1\na(2147483647) = 1, 2\nmes 2", 2},
        {"mes 1\n#const A 1 / 0\nmes A", 2},
        {"mes 1\n#enum B = 1 \\ 0", 2},
        {"mes 1\na = 2147483647 / 0", 2},
        {"mes 1\na = 5\nb = a \\ 0", 3},
        {"mes 1\nrepeat 2\na += 1 / cnt\nloop", 3},
    };
    for (const Fault& f : faults) {
        ScriptRunner runner;
        const ScriptRun run = runner.Run(f.script);
        // This has to be an ASSERT, because the next check reads through run.error.
        ASSERT_TRUE(run.error) << f.script;
        EXPECT_EQ(run.error->line, f.line) << f.script;
    }
}

// A host that notes how long each wait asked for.
class WaitRecorder : public QuietHost {
public:
    std::vector<std::int32_t> waits;
    // Returns at once, so the test does not sleep through the waits it records.
    void Await(std::int32_t milliseconds) override { waits.push_back(milliseconds); }
};

TEST(AtTheEdges, WaitsAreClampedToWhatAnIntOfMillisecondsHolds) {
    WaitRecorder host;
    Machine machine(host);
    machine.canvas.Resize(16, 16, {});
    const Program program = CompileProgram("wait 2147483647\nwait -2147483648\nwait 5\nawait 2147483647\nawait -1\nwait 214748364\nwait\nawait",
        "test.hsp");
    ASSERT_FALSE(Interpreter(program, machine).Run());
    // wait counts in units of 10 ms and await in single ones: wait 5 asks for 50. 214748364 is the
    // largest count whose tenfold still fits, giving 2147483640; anything above is clamped to
    // 2147483647, and negative values become 0. Without a number, wait asks for 1000 and await for
    // 0.
    EXPECT_EQ(host.waits, (std::vector<std::int32_t>{2147483647, 0, 50, 2147483647, 0, 2147483640, 1000, 0}));
}

// Only the test mode reports what mes wrote; a game in the window that
// prints every frame keeps nothing of it.
TEST(AtTheEdges, MesOutputIsKeptOnlyWhenAskedFor) {
    // Both settings are set explicitly, so the test does not depend on the default of keepPrinted.
    for (const bool keep : {false, true}) {
        QuietHost host;
        Machine machine(host);
        machine.keepPrinted = keep;
        machine.canvas.Resize(16, 16, {});
        const Program program = CompileProgram("repeat 2000\nmes \"line \" + cnt\nloop", "test.hsp");
        ASSERT_FALSE(Interpreter(program, machine).Run());
        EXPECT_EQ(machine.printed.size(), keep ? 2000u : 0u);
    }
}

}  // namespace
