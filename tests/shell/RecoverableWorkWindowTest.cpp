// The work that comes back after two windows: a second, unused window
// closed last must not hide the real work, and the File menu lists every
// work there is to go back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LumoStudioWindow.h"
#include "WorkDocument.h"
#include "WorkLoading.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = std::string(LUMO_ARTIFACT_DIR) + "/restorable";
const std::string kUntitled = std::string("^") + LumoStudioWindow::kCaption + "$";
const std::string kUntitledChanged = "^\\*無題 - LumoStudio for HSP 0\\.4$";

std::vector<fs::path> WorkFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed))
        if (entry.path().extension() == ".lmst") found.push_back(entry.path());
    return found;
}

std::vector<std::string> ScriptsIn(const fs::path& folder) {
    std::vector<std::string> scripts;
    for (const fs::path& file : WorkFilesIn(folder)) scripts.push_back(LoadWork(ReadFile(file.string())).work.script);
    return scripts;
}

// Waits up to `seconds` for `done`; false when it did not come.
template <class Done>
bool WaitFor(Done done, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Pause(100);
    }
    return true;
}

class RecoverableWork : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(kArtifacts); }

    std::unique_ptr<LumoStudioWindow> Start(const std::string& caption) {
        auto window = std::make_unique<LumoStudioWindow>(kAppDir, kArtifacts, home);
        EXPECT_TRUE(window->Start(caption)) << window->ErrorOutput();
        return window;
    }

    void Type(LumoStudioWindow& window, const std::string& text) {
        window.ClickEditorEnd();
        ::Run("xdotool type --delay 40 '" + text + "'");
    }

    // File > 復元できる作業…, the item below the HSP script's; the list's
    // window once it shows.
    std::string OpenTheList(LumoStudioWindow& window) {
        FocusWindow(window.Window());
        PressKeys("alt+f");
        Pause(500);
        PressKeys("Down Down Down Down Down Return");
        std::string list;
        WaitFor([&] {
            const auto found = FindWindows("^復元できる作業$");
            if (!found.empty()) list = found.front();
            return !list.empty();
        }, 10);
        return list;
    }

    std::string RecoveryFolder() const { return home + "/state/lumostudio"; }
    std::string KeptFolder() const { return home + "/data/lumostudio/Default/作業"; }

    std::string home = [] {
        char folder[] = "/tmp/lumo-restorable-XXXXXX";
        return std::string(mkdtemp(folder));
    }();
};

TEST_F(RecoverableWork, AnUnusedSecondWindowClosedLastDoesNotHideTheRealWork) {
    // The first window: a work kept by File New, then the real work, unsaved.
    auto first = Start(kUntitled);
    Type(*first, "; first work");
    Pause(300);
    FocusWindow(first->Window());
    PressKeys("ctrl+n");
    ASSERT_TRUE(WaitFor([&] { return WorkFilesIn(KeptFolder()).size() == 1; }, 10)) << "File New kept no work";
    Type(*first, "; real work");
    ASSERT_TRUE(WaitFor([&] { return ScriptsIn(RecoveryFolder()) == std::vector<std::string>{"; real work"}; }, 10))
        << "the real work never reached its recovery file";

    // The second window starts empty beside it, and is closed last.
    auto second = Start(kUntitled);
    EXPECT_EQ(second->EditorText(), "");
    second->Stage("restorable-01-second-window");
    EXPECT_EQ(first->Exit(), 0);
    EXPECT_EQ(second->Exit(), 0);
    EXPECT_EQ(ScriptsIn(RecoveryFolder()), std::vector<std::string>{"; real work"})
        << "the unused window left a recovery file of its own";

    // A work an earlier window left an hour before, which the start passes
    // over for the newer one.
    const std::string older = RecoveryFolder() + "/work-1-1.lmst";
    {
        Work work;
        work.script = "; older window";
        work.unsavedChanges = true;
        const std::string bytes = EncodeWork(work);
        FILE* out = std::fopen(older.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        fs::last_write_time(older, fs::last_write_time(older) - std::chrono::hours(1));
    }

    auto third = Start(kUntitledChanged);
    third->WaitForGuide();
    third->Stage("restorable-02-real-work-back");
    EXPECT_EQ(third->EditorText(), "; real work");

    // The list holds the work now in the window and the one File New kept.
    const std::string list = OpenTheList(*third);
    ASSERT_FALSE(list.empty()) << "the list of restorable work did not open";
    Pause(500);
    third->Stage("restorable-03-list");
    // The second line is the kept work; opening it keeps the current work
    // first, as File New does.
    FocusWindow(list);
    PressKeys("Down Return");
    ASSERT_TRUE(WaitFor([&] { return FindWindows("^復元できる作業$").empty(); }, 10)) << "the list stayed open";
    ASSERT_TRUE(WaitFor([&] { return third->Caption().rfind("作業 ", 0) == 0; }, 10)) << third->Caption();
    third->WaitForGuide();
    third->Stage("restorable-04-kept-work-opened");
    EXPECT_EQ(third->EditorText(), "; first work");
    std::vector<std::string> kept = ScriptsIn(KeptFolder());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"; first work", "; real work"}));

    // And the real work is a line of the list again, now as a kept work.
    const std::string keptFirst = third->Caption();
    const std::string again = OpenTheList(*third);
    ASSERT_FALSE(again.empty()) << "the list of restorable work did not open again";
    Pause(500);
    third->Stage("restorable-05-list-again");
    FocusWindow(again);
    PressKeys("Down Return");
    ASSERT_TRUE(WaitFor([&] { return FindWindows("^復元できる作業$").empty(); }, 10)) << "the list stayed open";
    ASSERT_TRUE(WaitFor([&] { return third->Caption() != keptFirst; }, 10)) << "the kept real work did not open";
    third->WaitForGuide();
    third->Stage("restorable-06-real-work-reopened");
    EXPECT_EQ(third->EditorText(), "; real work");

    // The older window's work, last in the list, moves into this window's
    // recovery file, and its own file goes.
    const std::string last = OpenTheList(*third);
    ASSERT_FALSE(last.empty()) << "the list of restorable work did not open a third time";
    Pause(500);
    third->Stage("restorable-07-list-with-older-work");
    FocusWindow(last);
    PressKeys("Down Down Return");
    ASSERT_TRUE(WaitFor([&] { return FindWindows("^復元できる作業$").empty(); }, 10)) << "the list stayed open";
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(older); }, 10)) << "the older window's file stayed";
    third->WaitForGuide();
    third->Stage("restorable-08-older-work-restored");
    EXPECT_EQ(third->Caption(), "*無題 - LumoStudio for HSP 0.4");
    EXPECT_EQ(third->EditorText(), "; older window");
    EXPECT_EQ(ScriptsIn(RecoveryFolder()), std::vector<std::string>{"; older window"});
    EXPECT_EQ(third->Exit(), 0);
}

}  // namespace
