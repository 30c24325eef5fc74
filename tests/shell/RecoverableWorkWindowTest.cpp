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

#include "WindowTest.h"
#include "WorkDocument.h"
#include "WorkLoading.h"

namespace {

namespace fs = std::filesystem;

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

// Several windows of the program at once, on the same folders of the
// user's; each keeps what it writes in a folder of its own among the
// test's screenshots.
class RecoverableWork : public WindowTest {
protected:
    std::unique_ptr<LumoStudioWindow> Start(const std::string& name, const std::string& caption) {
        const std::string folder = Artifacts() + "/" + name;
        fs::create_directories(folder);
        auto window = std::make_unique<LumoStudioWindow>(TestAppDir(), folder, home);
        EXPECT_TRUE(window->Start(caption)) << name << ": " << window->ErrorOutput();
        return window;
    }

    void Type(LumoStudioWindow& window, const std::string& text) {
        window.ClickEditorEnd();
        ::Run("xdotool type --delay 40 '" + text + "'");
    }

    // File > 復元できる作業…, the item below the HSP script's; the list's
    // window once it shows.
    std::string OpenTheList(LumoStudioWindow& window) {
        if (!window.OpenMenu("alt+f")) return {};
        PressKeys("Down Down Down Down Down Return");
        std::string list;
        Until("the list of restorable work", [&] {
            const auto found = FindWindows("^復元できる作業$");
            if (!found.empty()) list = found.front();
            return !list.empty();
        });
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
    auto first = Start("first-window", kUntitled);
    Type(*first, "; first work");
    // File New keeps what the editor holds once the typed keys are in.
    ASSERT_EQ(first->EditorText(), "; first work");
    FocusWindow(first->Window());
    PressKeys("ctrl+n");
    ASSERT_TRUE(Until("File New to keep the work", [&] { return WorkFilesIn(KeptFolder()).size() == 1; }));
    Type(*first, "; real work");
    ASSERT_TRUE(Until("the real work in its recovery file",
                      [&] { return ScriptsIn(RecoveryFolder()) == std::vector<std::string>{"; real work"}; }));

    // The second window starts empty beside it, and is closed last.
    auto second = Start("second-window", kUntitled);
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

    auto third = Start("third-window", kUntitledChanged);
    third->WaitForGuide();
    third->Stage("restorable-02-real-work-back");
    EXPECT_EQ(third->EditorText(), "; real work");

    // The list holds the work now in the window and the one File New kept.
    const std::string list = OpenTheList(*third);
    ASSERT_FALSE(list.empty()) << "the list of restorable work did not open";
    third->Stage("restorable-03-list");
    // The second line is the kept work; opening it keeps the current work
    // first, as File New does.
    FocusWindow(list);
    PressKeys("Down Return");
    ASSERT_TRUE(Until("the list to close", [] { return FindWindows("^復元できる作業$").empty(); }));
    ASSERT_TRUE(Until("the kept work's caption", [&] { return third->Caption().rfind("作業 ", 0) == 0; }))
        << third->Caption();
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
    third->Stage("restorable-05-list-again");
    FocusWindow(again);
    PressKeys("Down Return");
    ASSERT_TRUE(Until("the list to close", [] { return FindWindows("^復元できる作業$").empty(); }));
    ASSERT_TRUE(Until("the kept real work to open", [&] { return third->Caption() != keptFirst; }));
    third->WaitForGuide();
    third->Stage("restorable-06-real-work-reopened");
    EXPECT_EQ(third->EditorText(), "; real work");

    // The older window's work, last in the list, moves into this window's
    // recovery file, and its own file goes.
    const std::string last = OpenTheList(*third);
    ASSERT_FALSE(last.empty()) << "the list of restorable work did not open a third time";
    third->Stage("restorable-07-list-with-older-work");
    FocusWindow(last);
    PressKeys("Down Down Return");
    ASSERT_TRUE(Until("the list to close", [] { return FindWindows("^復元できる作業$").empty(); }));
    ASSERT_TRUE(Until("the older window's file to go", [&] { return !fs::exists(older); }));
    third->WaitForGuide();
    third->Stage("restorable-08-older-work-restored");
    EXPECT_EQ(third->Caption(), "*無題 - LumoStudio for HSP 0.4");
    EXPECT_EQ(third->EditorText(), "; older window");
    EXPECT_EQ(ScriptsIn(RecoveryFolder()), std::vector<std::string>{"; older window"});
    EXPECT_EQ(third->Exit(), 0);
}

}  // namespace
