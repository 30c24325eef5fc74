// A page file that cannot be written: false, nothing written, nothing thrown.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "PageTestSupport.h"

using namespace pagetest;

namespace {

// The step stands for the writer: CallWriter looks the function up in the page table.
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

// Three different reasons why the path cannot be opened for writing. They hold for root as well,
// since none rests on permissions.
enum class Obstacle { MissingFolder, ParentIsAFile, FolderInPlaceOfFile };

// The name is only used in failure messages, so unlike a test name it may contain spaces.
struct Unopenable {
    const char* name;
    Obstacle obstacle;
};

const Unopenable kUnopenable[] = {
    {"missing folder", Obstacle::MissingFolder},
    {"parent is a regular file", Obstacle::ParentIsAFile},
    {"a folder stands where the file goes", Obstacle::FolderInPlaceOfFile},
};

// Sets up the obstacle inside the folder and returns the path to write to.
std::string Prepare(const TempDir& dir, Obstacle obstacle) {
    switch (obstacle) {
    // The folder in this path is deliberately not created, so a writer that made it would raise
    // the entry count.
    case Obstacle::MissingFolder: return dir.File("LumoStudioHTML/page.html");
    case Obstacle::ParentIsAFile: {
        // An empty regular file used as if it were a folder; no path can lead through it.
        std::FILE* f = std::fopen(dir.File("plain").c_str(), "wb");
        std::fclose(f);
        return dir.File("plain/page.html");
    }
    case Obstacle::FolderInPlaceOfFile:
        std::filesystem::create_directory(dir.File("page.html"));
        return dir.File("page.html");
    }
    // Not reached for the three enumerators, but an enum variable may hold other values, so the
    // function needs a return here.
    return {};
}

// Counts at every depth, without the starting folder itself, so a leftover temporary file is
// noticed wherever it lies.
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
            // A new folder for each of the 18 pairs, so that nothing left by one writer can affect
            // the next.
            TempDir dir;
            const std::string path = Prepare(dir, u.obstacle);
            // Counted after Prepare, so the obstacle is included: 0 entries for the missing
            // folder, 1 for the other two.
            const std::size_t before = EntriesUnder(dir.path());
            // Starts as true so that a writer that throws also fails the check for false.
            bool result = true;
            EXPECT_NO_THROW(result = CallWriter(w.write, path, 0, state)) << w.name << ", " << u.name;
            EXPECT_FALSE(result) << w.name << ", " << u.name;
            EXPECT_EQ(EntriesUnder(dir.path()), before) << w.name << ", " << u.name;
            // A folder replaced by a file would still count as one entry, so the content is
            // checked as well.
            if (u.obstacle == Obstacle::FolderInPlaceOfFile) {
                EXPECT_TRUE(std::filesystem::is_empty(path)) << w.name;
            }
        }
    }
}

// Root writes through a missing write permission, so this one needs an
// ordinary user; the checks above cover root.
TEST(UnopenablePageFile, ReadOnlyFileKeepsItsOldContent) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: a read-only file is writable for root";
    TempDir dir;
    const std::string path = dir.File("index.html");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("old page", f);
        std::fclose(f);
    }
    // Only the file is read-only; its folder stays writable. Renaming over a file asks for
    // permission on the folder alone, so the test also requires a writer that swaps files to
    // respect the mode of the old one.
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(CallWriter(StepType::index, path, 0, StateWithObjects(1)));
    EXPECT_EQ(ReadFile(path), "old page");
}

}  // namespace
