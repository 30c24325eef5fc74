// A program killed at any moment while it saves leaves a recovery file
// that holds the work of one generation whole, the last one or the one
// before, and that the next start takes over and restores.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "RecoveryFile.h"
#include "WorkLoading.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// `typed`: a large work, written whole once and then through its addendum.
void KillWhileSaving(bool typed) {
    char folderName[] = "/tmp/lumo-crash-XXXXXX";
    const std::string folder = mkdtemp(folderName);
    std::mt19937 random(2026);
    long lastGeneration = 0;
    int restored = 0;
    int cutShort = 0;  // kills that stopped a save half way
    constexpr int kKills = 220;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string seed = std::to_string(kill);
        char* argv[] = {const_cast<char*>(RECOVERY_WRITER), const_cast<char*>(folder.c_str()),
                        const_cast<char*>(seed.c_str()), typed ? const_cast<char*>("typed") : nullptr, nullptr};
        int saves[2];
        ASSERT_EQ(pipe(saves), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, saves[1], 1);
        posix_spawn_file_actions_addclose(&actions, saves[0]);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, RECOVERY_WRITER, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(saves[1]);
        // Once the first save is done, at a random moment of the ones after:
        // the pause is the moment, drawn from the time a few saves take.
        char saved;
        ASSERT_EQ(read(saves[0], &saved, 1), 1) << "the writer failed";
        close(saves[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        for (const auto& entry : fs::directory_iterator(folder))
            cutShort += entry.path().extension() == ".tmp";
        std::string bytes;
        bool found = false;
        std::unique_ptr<RecoveryFile> file = RecoveryFile::Open(folder, true, bytes, found);
        ASSERT_TRUE(found) << "kill " << kill << ": the saved work went missing";
        const LoadedWork loaded = LoadWork(bytes);
        ASSERT_EQ(loaded.fault, WorkFault::None) << "kill " << kill;
        const long generation = std::stol(loaded.work.script.substr(loaded.work.script.find(' ') + 1));
        ASSERT_GE(generation, lastGeneration) << "kill " << kill << ": an older work came back";
        lastGeneration = generation;
        ++restored;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string(), own = fs::path(file->Path()).filename().string();
            EXPECT_TRUE(name == own || name == own + ".lock" || (typed && name == own + ".addendum"))
                << entry.path() << ": only the file, its lock and its addendum stay";
        }
    }
    std::printf("%d of %d kills stopped a save half way\n", cutShort, kKills);
    EXPECT_EQ(restored, kKills);
    EXPECT_GT(lastGeneration, kKills) << "kills came during later saves";
    EXPECT_GT(cutShort, kKills / 4) << "kills came in the middle of a save";
    fs::remove_all(folder);
}

TEST(CrashSafety, KilledWhileSavingLeavesTheOldWorkOrTheNew) { KillWhileSaving(false); }

TEST(CrashSafety, KilledWhileSavingALargeWorkAsTypedLeavesTheOldWorkOrTheNew) { KillWhileSaving(true); }

// The file of a running program is its own: a second program starts with
// a file of its own, and takes the first one's over only once it has ended.
TEST(CrashSafety, RunningProgramsNeverShareARecoveryFile) {
    char folderName[] = "/tmp/lumo-owner-XXXXXX";
    const std::string folder = mkdtemp(folderName);
    std::string bytes;
    bool found = false;
    auto first = RecoveryFile::Open(folder, true, bytes, found);
    EXPECT_FALSE(found);
    ASSERT_EQ(first->Write("first's work"), 0);
    auto second = RecoveryFile::Open(folder, true, bytes, found);
    EXPECT_FALSE(found) << "the first program's file is not offered";
    EXPECT_NE(second->Path(), first->Path());
    const std::string firstPath = first->Path();
    first.reset();
    auto third = RecoveryFile::Open(folder, true, bytes, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(third->Path(), firstPath);
    EXPECT_EQ(bytes, "first's work");
    fs::remove_all(folder);
}

}  // namespace
