// A page file that cannot be written: false, nothing written, nothing thrown.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "PageTestSupport.h"

using namespace pagetest;

namespace {

// The name is only for failure messages, where it tells which writer met which obstacle.
struct Writer {
    const char* name;
    StepType write;
};

// One writer of each kind: menu, fragment page, fixed page, shared writer.
const Writer kWriters[] = {
    {"index", StepType::index},
    {"ground", StepType::ground},
    {"add_character", StepType::add_character},
    {"change_normal_camera", StepType::change_normal_camera},
    {"delete_conflict", StepType::delete_conflict},
    {"delete_movable_range", StepType::delete_movable_range},
};

// Ways to make opening the page file for writing fail through the shape of the folder tree alone,
// with no permissions involved, so they hold for root as well.
enum class Obstacle { MissingFolder, ParentIsAFile, FolderInPlaceOfFile };

struct Unopenable {
    const char* name;
    Obstacle obstacle;
};

const Unopenable kUnopenable[] = {
    {"missing folder", Obstacle::MissingFolder},
    {"parent is a regular file", Obstacle::ParentIsAFile},
    {"a folder stands where the file goes", Obstacle::FolderInPlaceOfFile},
};

// Sets up the obstacle inside dir and returns the path the writer is to try. A missing folder
// needs no setup, because a fresh TempDir has no LumoStudioHTML in it.
std::string Prepare(const TempDir& dir, Obstacle obstacle) {
    switch (obstacle) {
    case Obstacle::MissingFolder: return dir.File("LumoStudioHTML/page.html");
    case Obstacle::ParentIsAFile: {
        std::FILE* f = std::fopen(dir.File("plain").c_str(), "wb");
        std::fclose(f);
        return dir.File("plain/page.html");
    }
    case Obstacle::FolderInPlaceOfFile:
        std::filesystem::create_directory(dir.File("page.html"));
        return dir.File("page.html");
    }
    return {};
}

// Counts at every depth, so a stray file counts wherever below the path it was left.
std::size_t EntriesUnder(const std::string& path) {
    std::size_t count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(path); it != std::filesystem::recursive_directory_iterator(); ++it)
        ++count;
    return count;
}

TEST(UnopenablePageFile, WritesNothingAndReturnsFalse) {
    const GuideState state = StateWithObjects(1);
    for (const Unopenable& u : kUnopenable) {
        for (const Writer& w : kWriters) {
            TempDir dir;
            const std::string path = Prepare(dir, u.obstacle);
            // Taken after Prepare, because the obstacle may be an entry itself: 0 for the missing
            // folder, 1 for the other two.
            const std::size_t before = EntriesUnder(dir.path());
            // Starts as true so that a writer that throws, and so assigns nothing, fails the
            // EXPECT_FALSE too.
            bool result = true;
            EXPECT_NO_THROW(result = CallWriter(w.write, path, 0, state)) << w.name << ", " << u.name;
            EXPECT_FALSE(result) << w.name << ", " << u.name;
            EXPECT_EQ(EntriesUnder(dir.path()), before) << w.name << ", " << u.name;
            // The count would still be 1 if a page file had taken the folder's place; a file with
            // content is not empty, so this tells them apart.
            if (u.obstacle == Obstacle::FolderInPlaceOfFile) {
                EXPECT_TRUE(std::filesystem::is_empty(path)) << w.name;
            }
        }
    }
}

// Root writes through a missing write permission, so as root the write is
// tried by a child that has become an ordinary user (nobody), in a folder of
// its own as a user's page folder is.
bool WritesAsOrdinaryUser(const std::string& folder, const std::string& path) {
    if (geteuid() != 0) return CallWriter(StepType::index, path, 0, StateWithObjects(1));
    const uid_t nobody = 65534;
    EXPECT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    EXPECT_EQ(chown(path.c_str(), nobody, nobody), 0);
    const pid_t child = fork();
    if (child == 0) {
        // Groups go first and the user id last, since a process that has given up root may no
        // longer change its groups. Exit code 2 is kept for a failure here.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        // The child leaves by _exit so that it does not run the exit handlers or flush the buffers
        // it shares as copies with the test process. Code 0 means the write was refused, 1 that it
        // succeeded.
        _exit(CallWriter(StepType::index, path, 0, StateWithObjects(1)) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not become nobody";
    // Only a clean exit with 0 counts as refused. A child that was killed or exited with 2 yields
    // true, so the caller's EXPECT_FALSE fails as well.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(UnopenablePageFile, ReadOnlyFileKeepsItsOldContent) {
    TempDir dir;
    const std::string path = dir.File("index.html");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("old page", f);
        std::fclose(f);
    }
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(WritesAsOrdinaryUser(dir.path(), path));
    EXPECT_EQ(ReadFile(path), "old page");
}

}  // namespace
