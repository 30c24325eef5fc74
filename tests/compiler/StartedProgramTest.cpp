// Programs started the way the compiler library starts the game, and ended
// the way a newer run ends the game.
#include <gtest/gtest.h>

#include "OrphanedPrograms.h"
#include "ScratchFolder.h"
#include "StartProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kGrace{400};

// A shell script as the program. It notes its own number in "pid" once it
// has set its traps, so that the test follows it from then on.
std::optional<StartedProgram> StartScript(const std::string& traps, const std::string& body) {
    return StartProgram({"/bin/sh", "-c", traps + "; echo $$ > pid.part && mv pid.part pid; " + body});
}

class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programs.Ready()); }
    ScratchFolder folder;
    OrphanedPrograms programs;
};

struct EndCase {
    const char* what;
    const char* traps;
    const char* body;
    const char* ending;
    bool takesTheGrace;  // killed once the grace has passed
};

TEST_F(StartedProgramTest, EndAsksTheProgramToCloseAndKillsItWhenItDoesNot) {
    const EndCase cases[] = {
        {"closes when asked", "trap 'exit 7' TERM", "while :; do sleep 0.02; done", "exit 7", false},
        {"dies of the request", ":", "exec sleep 30", "signal 15", false},
        {"ignores the request", "trap '' TERM", "exec sleep 30", "signal 9", true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("pid");
        std::optional<StartedProgram> program = StartScript(c.traps, c.body);
        ASSERT_TRUE(program);
        const pid_t pid = programs.Noted("pid");
        ASSERT_GT(pid, 0);
        ASSERT_EQ(programs.Ending(pid), "running");

        const auto before = Clock::now();
        program->End(kGrace);
        const auto spent = Clock::now() - before;
        EXPECT_EQ(programs.Ending(pid, milliseconds(100)), c.ending);
        if (c.takesTheGrace) {
            EXPECT_GE(spent, kGrace);
            EXPECT_LT(spent, kGrace + milliseconds(300));
        } else {
            EXPECT_LT(spent, kGrace);
        }
    }
}

TEST_F(StartedProgramTest, EndingAProgramThatEndedByItselfSignalsNothing) {
    std::optional<StartedProgram> program = StartScript(":", "exit 3");
    ASSERT_TRUE(program);
    const pid_t pid = programs.Noted("pid");
    EXPECT_EQ(programs.Ending(pid, milliseconds(2000)), "exit 3");
    // Its number is free now and may go to any process; the handle still
    // means the program that ended.
    const auto before = Clock::now();
    program->End(kGrace);
    EXPECT_LT(Clock::now() - before, kGrace);
}

TEST_F(StartedProgramTest, LettingGoLeavesTheProgramRunningAndNoChildBehind) {
    std::optional<StartedProgram> program = StartScript(":", "exec sleep 30");
    ASSERT_TRUE(program);
    const pid_t pid = programs.Noted("pid");
    program.reset();
    EXPECT_EQ(programs.Ending(pid, milliseconds(100)), "running");
    // The program's first parent is gone already: nothing else is left to
    // collect while the program runs.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), 0);
}

}  // namespace
