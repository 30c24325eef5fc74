// Programs started the way the compiler library starts the game, and ended
// the way a newer run ends the game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "OrphanedPrograms.h"
#include "ScratchFolder.h"
#include "StartProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kGrace{400};
constexpr char kReport[] = "report";

// The report the watcher leaves: the ending in words, nothing for exit 0.
std::string EndingInWords(const ProgramEnding& ending) {
    if (!ending.bySignal && ending.number == 0)
        return {};
    return (ending.bySignal ? "signal " : "exit ") + std::to_string(ending.number) + "\n";
}

std::string ReadReport() {
    std::ifstream in(kReport, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "(none)";
}

// A shell script as the program. It notes its own number and its watcher's
// in "pid" once it has set its traps, so that the test follows it from then
// on. A script that kills itself leaves no core behind.
std::optional<StartedProgram> StartScript(const std::string& traps, const std::string& body) {
    return StartProgram({"/bin/sh", "-c", "ulimit -c 0; " + traps + "; echo $$ $PPID > pid.part && mv pid.part pid; " + body},
                        {kReport, EndingInWords});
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
        ASSERT_GT(pid, 0) << "the program never noted its number";
        ASSERT_EQ(programs.Ending(pid), "running");

        const auto before = Clock::now();
        program->End(kGrace);
        const auto spent = Clock::now() - before;
        // Not waited for: the watcher has ended by the time End returns.
        EXPECT_EQ(programs.Ending(pid), c.ending) << "the watcher has ended as the program did";
        EXPECT_EQ(ReadReport(), "(none)") << "an ending of ours is no fault";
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
    EXPECT_EQ(programs.Ending(pid, kPatience), "exit 3");
    // Its number is free now and may go to any process; the handle still
    // means the program that ended.
    const auto before = Clock::now();
    program->End(kGrace);
    EXPECT_LT(Clock::now() - before, kGrace);
}

struct BadEndingCase {
    const char* what;
    const char* body;
    const char* ending;
    const char* report;
};

TEST_F(StartedProgramTest, TheWatcherReportsABadEndingThatTheProgramLeftUntold) {
    const BadEndingCase cases[] = {
        {"a crash", "kill -SEGV $$", "signal 11", "signal 11\n"},
        {"killed from outside", "kill -KILL $$", "signal 9", "signal 9\n"},
        {"a code of its own", "exit 3", "exit 3", "exit 3\n"},
        {"its own report", "echo told > report.part; mv report.part report; exit 1", "exit 1", "told\n"},
        {"a sound end", "exit 0", "exit 0", "(none)"},
    };
    for (const BadEndingCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("pid");
        std::filesystem::remove(kReport);
        std::optional<StartedProgram> program = StartScript(":", c.body);
        ASSERT_TRUE(program);
        const pid_t pid = programs.Noted("pid");
        ASSERT_GT(pid, 0) << "the program never noted its number";
        EXPECT_EQ(programs.Ending(pid, kPatience), c.ending);
        EXPECT_EQ(ReadReport(), c.report);
        EXPECT_FALSE(std::filesystem::exists("report.part"));
    }
}

TEST_F(StartedProgramTest, AProgramTheSystemCannotStartIsNoFaultOfAGame) {
    // Executable, but neither a binary nor a script the system can run.
    std::ofstream("not-a-program") << "plain words\n";
    std::filesystem::permissions("not-a-program", std::filesystem::perms::owner_all);
    EXPECT_FALSE(StartProgram({"./not-a-program"}, {kReport, EndingInWords}));
    int status = 0;
    ASSERT_GT(waitpid(-1, &status, 0), 0) << "the watcher, once it has collected the program";
    EXPECT_EQ(ReadReport(), "(none)");
}

TEST_F(StartedProgramTest, ACallerThatIgnoresItsChildrenStillHasTheEndingReported) {
    // The system collects the children of such a caller at once, and would
    // the watcher's too, had it kept the setting.
    signal(SIGCHLD, SIG_IGN);
    std::optional<StartedProgram> program = StartScript(":", "exit 3");
    const bool reported = WaitUntil([] { return std::filesystem::exists(kReport); });
    signal(SIGCHLD, SIG_DFL);
    // The watcher, unless the system has collected it already.
    waitpid(-1, nullptr, 0);
    ASSERT_TRUE(program);
    EXPECT_TRUE(reported) << "the watcher never wrote its report";
    EXPECT_EQ(ReadReport(), "exit 3\n");
}

TEST_F(StartedProgramTest, TheWatcherHoldsNoneOfTheCallersFiles) {
    // Closed by exec, so the program never has it; only the watcher, a fork
    // of this process that never execs, could keep it open.
    int ours[2];
    ASSERT_EQ(pipe2(ours, O_CLOEXEC), 0);
    std::optional<StartedProgram> program = StartScript(":", "exec sleep 30");
    ASSERT_TRUE(program);
    const pid_t pid = programs.Noted("pid");
    ASSERT_GT(pid, 0) << "the program never noted its number";
    close(ours[1]);
    pollfd end{ours[0], POLLIN, 0};
    ASSERT_EQ(poll(&end, 1, static_cast<int>(milliseconds(kPatience).count())), 1) << "the pipe ends with our side of it";
    char byte;
    EXPECT_EQ(read(ours[0], &byte, 1), 0);
    close(ours[0]);
    EXPECT_EQ(programs.Ending(pid), "running");
}

TEST_F(StartedProgramTest, LettingGoLeavesTheProgramRunningAndNoChildBehind) {
    std::optional<StartedProgram> program = StartScript(":", "exec sleep 30");
    ASSERT_TRUE(program);
    const pid_t pid = programs.Noted("pid");
    ASSERT_GT(pid, 0) << "the program never noted its number";
    program.reset();
    // A program that letting go had ended would end at once: a tenth of a
    // second shows that it goes on.
    EXPECT_EQ(programs.Ending(pid, milliseconds(100)), "running");
    // The program's first parent is gone already: nothing else is left to
    // collect while the program runs.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), 0);
}

}  // namespace
