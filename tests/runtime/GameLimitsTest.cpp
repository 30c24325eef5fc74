// The bounds a game cannot pass, whatever its script does: the memory it
// may hold and the time the test mode gives it. Each program is compiled by
// our compiler and run by hsp3.exe as a program of its own, measured from
// outside as a user would: its time on the clock and its peak of memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "Compiler.h"
#include "Cp932Text.h"
#include "RuntimeProcess.h"

extern char** environ;

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "limits";

struct Measured {
    int exitCode = -1;
    milliseconds spent{0};
    // When the run-time last wrote to standard error (the moment it says it
    // stopped a run), from the start.
    milliseconds lastSaid{0};
    long peakKilobytes = 0;  // the largest resident size the run reached
    milliseconds processorTime{0};  // user and system time the run took
    std::string err;
};

// Runs the compiled script with `options` in a folder of its own; a run that
// outlives `patience` is killed, so that a bound that does not hold fails the
// test instead of the machine.
Measured RunMeasured(const std::string& name, const std::string& script, std::vector<std::string> options,
             milliseconds patience = milliseconds(20000)) {
    const fs::path folder = kRoot / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const CompileOutput compiled =
        CompileSource(Utf8ToCp932(script).value(), "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(compiled.problems.empty()) << "first problem on line " << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(folder / "obj", compiled.object);

    options.insert(options.begin(), {HSP3_EXE, (folder / "obj").string(), "--frames", "1000000"});
    std::vector<char*> argv;
    for (std::string& o : options)
        argv.push_back(o.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, (folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Measured run;
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    timespec startedOnTheWall{};
    clock_gettime(CLOCK_REALTIME, &startedOnTheWall);
    EXPECT_EQ(posix_spawn(&pid, HSP3_EXE, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t got = wait4(pid, &status, WNOHANG, &usage);
        if (got == pid)
            break;
        if (std::chrono::steady_clock::now() - start > patience) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            ADD_FAILURE() << name << " still ran after " << patience.count() << " ms";
            break;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    run.spent = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    run.processorTime = milliseconds((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
                                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000);
    run.err = ReadFileBytes(folder / "err.txt");
    struct stat said{};
    if (stat((folder / "err.txt").c_str(), &said) == 0)
        run.lastSaid = std::chrono::duration_cast<milliseconds>(
            std::chrono::seconds(said.st_mtim.tv_sec - startedOnTheWall.tv_sec) +
            std::chrono::nanoseconds(said.st_mtim.tv_nsec - startedOnTheWall.tv_nsec));
    return run;
}

struct MemoryCase {
    const char* name;
    const char* script;
    int line;
};

class GameMemory : public ::testing::TestWithParam<MemoryCase> {};

// Each would hold gigabytes within seconds; under a limit of 64 MB each
// stops at its line with HSP's message, its peak far below what it asked for.
TEST_P(GameMemory, StopsTheGameAtItsLineWithHspsMessage) {
    const MemoryCase& c = GetParam();
    const Measured run = RunMeasured(c.name, c.script, {"--memory-mb", "64"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("#Error in line " + std::to_string(c.line) + " "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("メモリの確保ができませんでした"), std::string::npos) << run.err;
    EXPECT_LT(run.spent, milliseconds(5000));
    // The sanitizers' own shadow and quarantine come on top of the limit.
    EXPECT_LT(run.peakKilobytes, 512 * 1024) << "peak resident size in KB";
}

const MemoryCase kMemoryCases[] = {
    {"DoublingString", "s = \"ab\"\nrepeat 40\ns += s\nloop\nmes \"never\"", 3},
    {"DoublingStrrep", "s = \"ab\"\nrepeat 40\nstrrep s, \"a\", \"aa\"\nloop\nmes \"never\"", 3},
    // The buffer is taken when first written to, so the poke faults.
    {"BufferFilledByPoke", "sdim s, 64000000, 1000\nrepeat 15625\npoke s, cnt * 4096, 1\nloop", 3},
    {"ManyBuffers", "repeat 100\nbuffer cnt + 1, 4000, 4000\nloop", 2},
};

INSTANTIATE_TEST_SUITE_P(Runtime, GameMemory, ::testing::ValuesIn(kMemoryCases),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

TEST(GameMemoryOption, AGameWellWithinTheDefaultRunsAsBefore) {
    // Sixteen megabytes held: nothing a beginner's game comes near.
    const Measured run = RunMeasured("WithinDefault", "s = \"ab\"\nrepeat 23\ns += s\nloop\nmes strlen(s)\nend", {});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Measured refused = RunMeasured("ZeroMegabytes", "end", {"--memory-mb", "0"});
    EXPECT_EQ(refused.exitCode, 2) << "no limit at all is no limit to ask for";
}

struct TimeCase {
    const char* name;
    const char* script;
};

class GameTime : public ::testing::TestWithParam<TimeCase> {};

// The limit is on the clock, however long each step takes: a loop that
// scans four megabytes a step, or appends to a note that grows, is ended
// within a tenth of a second of its 500 ms, at the moment the run-time says
// so on standard error, and the process is gone a tenth of a second after.
// The clock starts once the program is up, so the time of a program that
// ends at once is allowed on top: measured just before the run and just
// after, and the longer taken, since on a machine loaded by other builds
// the cost of a start changes from one second to the next. Such a machine
// also holds a process off its core now and then, and the tenth of a second
// after the run is then as long as that start's time on the clock was
// longer than its time on the processor.
TEST_P(GameTime, EndsTheRunWithinATenthOfASecondOfItsLimit) {
    const Measured before = RunMeasured(std::string(GetParam().name) + "Start", "end", {});
    const Measured run = RunMeasured(GetParam().name, GetParam().script, {"--max-ms", "500"});
    const Measured after = RunMeasured(std::string(GetParam().name) + "StartAfter", "end", {});
    const Measured& start = before.spent >= after.spent ? before : after;
    const double held = std::max(1.0, double(start.spent.count()) / double(std::max<long long>(1, start.processorTime.count())));
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("--max-ms"), std::string::npos) << run.err;
    EXPECT_GE(run.lastSaid, milliseconds(500));
    EXPECT_LT(run.lastSaid, milliseconds(600) + start.spent) << "the run ended";
    EXPECT_LT((run.spent - run.lastSaid).count(), 100 * held) << "the process ended after the run";
}

const TimeCase kTimeCases[] = {
    {"CostlySteps", "s = \"ab\"\nrepeat 21\ns += s\nloop\nrepeat\nn = instr(s, 0, \"z\")\nloop"},
    {"GrowingNote", "sdim n\nnotesel n\nrepeat\nnoteadd \"line of the note\", 0\nloop"},
    {"CheapSteps", "*main\na += 1\ngoto *main"},
};

INSTANTIATE_TEST_SUITE_P(Runtime, GameTime, ::testing::ValuesIn(kTimeCases),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

}  // namespace
