// Programs started the way the compiler library starts the game, and ended
// the way a newer run ends the game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "OrphanedPrograms.h"
#include "ScratchFolder.h"
#include "StartProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kGrace{400};
constexpr char kReport[] = "report";
constexpr char kSilence[] = "silent";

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
                        {kReport, EndingInWords, kSilence});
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
    EXPECT_FALSE(StartProgram({"./not-a-program"}, {kReport, EndingInWords, kSilence}));
    int status = 0;
    ASSERT_GT(waitpid(-1, &status, 0), 0) << "the watcher, once it has collected the program";
    EXPECT_EQ(ReadReport(), "(none)");
}

TEST_F(StartedProgramTest, ACallerThatIgnoresItsChildrenStillHasTheEndingReported) {
    // The system collects the children of such a caller at once, and would
    // the watcher's too, had it kept the setting.
    signal(SIGCHLD, SIG_IGN);
    std::optional<StartedProgram> program = StartScript(":", "exit 3");
    const bool reported = Eventually([] { return std::filesystem::exists(kReport); });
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

struct CallerGoneCase {
    const char* what;
    const char* traps;
    const char* body;
    const char* ending;
};

// However the program that started a game ends (here it is killed, the end
// that leaves it no word to say), the game does not outlive it: asked to
// close, and killed a second later when it does not.
TEST_F(StartedProgramTest, AProgramEndsWithTheCallerThatStartedIt) {
    const CallerGoneCase cases[] = {
        {"closes when asked", "trap 'exit 7' TERM", "while :; do sleep 0.02; done", "exit 7"},
        {"ignores the request", "trap '' TERM", "exec sleep 30", "signal 9"},
    };
    for (const CallerGoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("pid");
        const std::string script =
            std::string("ulimit -c 0; ") + c.traps + "; echo $$ $PPID > pid.part && mv pid.part pid; " + c.body;
        const pid_t caller = fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            execl(PROGRAM_STARTER, PROGRAM_STARTER, "/bin/sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // A check that fails below must not leave the caller running: it
        // holds the test's output open, and ctest would wait for it.
        struct EndedAtLast {
            pid_t pid;
            void End() {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                pid = -1;
            }
            ~EndedAtLast() {
                if (pid > 0) End();
            }
        } callerGone{caller};
        const pid_t pid = programs.Noted("pid");
        ASSERT_GT(pid, 0) << "the program never noted its number";
        ASSERT_EQ(programs.Ending(pid, milliseconds(200)), "running");
        const auto before = Clock::now();
        callerGone.End();
        EXPECT_EQ(programs.Ending(pid, kPatience), c.ending) << "the program outlived its caller";
        EXPECT_LT(Clock::now() - before, milliseconds(2500));
        EXPECT_EQ(ReadReport(), "(none)") << "an ending its caller brought about is no fault";
    }
}

// Our run-time program tells its watcher now and then that it still answers;
// one that has told once and then says nothing for five seconds is noted as
// silent until it speaks again. A program that never tells is never noted.
TEST_F(StartedProgramTest, TheWatcherNotesAProgramThatHasStoppedAnswering) {
    std::filesystem::remove(kSilence);
    const auto started = Clock::now();
    std::optional<StartedProgram> program =
        StartScript(":", "printf b >&$LUMO_BEAT_FD; sleep 7; printf b >&$LUMO_BEAT_FD; exec sleep 30");
    ASSERT_TRUE(program);
    const pid_t pid = programs.Noted("pid");
    ASSERT_GT(pid, 0) << "the program never noted its number";
    ASSERT_TRUE(Eventually([] { return std::filesystem::exists(kSilence); }, milliseconds(6500)))
        << "the silence was never noted";
    const auto noted = Clock::now() - started;
    EXPECT_GE(noted, milliseconds(5000));
    std::ifstream note(kSilence, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(note), std::istreambuf_iterator<char>()), std::to_string(pid) + "\r\n");
    EXPECT_TRUE(Eventually([] { return !std::filesystem::exists(kSilence); })) << "the note stays after the program spoke again";
    program->End(kGrace);
    EXPECT_FALSE(std::filesystem::exists(kSilence));

    std::filesystem::remove("pid");
    std::optional<StartedProgram> mute = StartScript(":", "exec sleep 30");
    ASSERT_TRUE(mute);
    ASSERT_GT(programs.Noted("pid"), 0);
    std::this_thread::sleep_for(milliseconds(6000));  // the silence that would have been noted, had it ever told
    EXPECT_FALSE(std::filesystem::exists(kSilence)) << "a program that never told is not taken for silent";
    mute->End(kGrace);
}

}  // namespace
