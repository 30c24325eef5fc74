// Closing the real program while its recovery file cannot be written: the
// state folder on a small file system, filled while the user types. The
// window asks before the typed text goes, keeps it meanwhile, and once
// there is room again a close keeps the text as it stands.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Desktop.h"
#include "LumoStudioWindow.h"
#include "../WaitUntil.h"
#include "WorkLoading.h"

namespace {

namespace fs = std::filesystem;

const std::string kArtifacts = std::string(LUMO_ARTIFACT_DIR) + "/full-disk";

class FullDiskClose : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(kArtifacts);
        fs::create_directories(state);
        mounted = ::mount("tmpfs", state.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    void TearDown() override {
        if (program && program->Running()) program->Kill();
        if (mounted) ::umount(state.c_str());
        std::error_code failed;
        fs::remove_all(home, failed);
    }

    // The script the one recovery file holds, empty while there is none.
    std::string Recovered() const {
        std::error_code failed;
        for (const auto& entry : fs::directory_iterator(state + "/lumostudio", failed))
            if (entry.path().extension() == ".lmst")
                return LoadWork(ReadFile(entry.path().string())).work.script;
        return {};
    }

    void FillTheDisk() {
        std::ofstream filler(state + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 128 && filler; ++i) filler.write(block.data(), block.size()), filler.flush();
    }

    std::string home = [] {
        char folder[] = "/tmp/lumo-fulldisk-XXXXXX";
        return std::string(mkdtemp(folder));
    }();
    std::string state = home + "/state";
    bool mounted = false;
    std::unique_ptr<LumoStudioWindow> program;
};

TEST_F(FullDiskClose, AsksBeforeTheTypedTextGoesAndKeepsItOnceThereIsRoom) {
    program = std::make_unique<LumoStudioWindow>(TestAppDir(), kArtifacts, home);
    ASSERT_TRUE(program->Start());
    program->ClickEditorEnd();
    ::Run("xdotool type --delay 40 'mes 1'");
    ASSERT_TRUE(WaitUntil([&] { return Recovered() == "mes 1"; })) << "the first text was never kept";

    FillTheDisk();
    program->ClickEditorEnd();
    ::Run("xdotool type --delay 40 '23'");
    ASSERT_TRUE(WaitUntil([] { return FindWindows("^LumoStudio$").size() == 1; })) << "the failed save was not told";
    program->Stage("01-save-failed");
    program->CloseNotices();

    ASSERT_TRUE(program->OpenMenu("alt+f"));
    PressKeys("x");
    ASSERT_TRUE(WaitUntil([] { return FindWindows("^LumoStudio$").size() == 1; }))
        << "closing with the typed text on no disk asked nothing";
    program->Stage("02-asked-before-closing");
    EXPECT_TRUE(program->Running());
    // Escape stays, as a person who does not know what to do would.
    FocusWindow(FindWindows("^LumoStudio$").front());
    PressKeys("Escape");
    ASSERT_TRUE(WaitUntil([] { return FindWindows("^LumoStudio$").empty(); })) << "the question did not go";
    ASSERT_TRUE(program->Running()) << "the window closed although the user stayed";
    EXPECT_EQ(program->EditorText(), "mes 123");
    EXPECT_EQ(Recovered(), "mes 1");

    fs::remove(state + "/filler");
    EXPECT_EQ(program->Exit(), 0) << "with room again, closing asks nothing";
    EXPECT_EQ(Recovered(), "mes 123") << "the close kept the text as it stood";
}

// The box that tells why File New kept the old work stands within the
// screen: its text is broken into lines, not one line cut at the edge.
TEST(NoticeBoxes, FileNewRefusedFitsTheScreen) {
    char folder[] = "/tmp/lumo-narrow-box-XXXXXX";
    const std::string home = mkdtemp(folder);
    std::fclose(std::fopen((home + "/data").c_str(), "wb"));
    fs::create_directories(kArtifacts);
    LumoStudioWindow program(TestAppDir(), kArtifacts, home);
    ASSERT_TRUE(program.Start());
    program.ClickEditorEnd();
    ::Run("xdotool type --delay 40 'mes 1'");
    FocusWindow(program.Window());
    PressKeys("ctrl+n");
    ASSERT_TRUE(WaitUntil([] { return FindWindows("^LumoStudio$").size() == 1; })) << "File New told nothing";
    program.Stage("03-file-new-refused");
    const Rect box = WindowGeometry(FindWindows("^LumoStudio$").front());
    EXPECT_LT(box.Width(), 1000) << "the box is as wide as its text on one line";
    EXPECT_GE(box.left, 0);
    program.CloseNotices();
    program.Kill();
    std::error_code failed;
    fs::remove_all(home, failed);
}

// Every box breaks its text into lines that fit the screen: a notice of
// Japanese sentences and a path, which would be far wider than the screen
// on one line, stands within it, and Ctrl+C in it still copies the text
// whole, as one line.
TEST(NoticeBoxes, ALongJapaneseNoticeFitsTheScreen) {
    char folder[] = "/tmp/lumo-long-box-XXXXXX";
    const std::string home = mkdtemp(folder);
    const std::string recoveryFolder = home + "/state/lumostudio";
    fs::create_directories(recoveryFolder);
    Work work;
    work.script = std::string("mes 1\r\n\0mes 2\r\n", 14);
    work.unsavedChanges = true;
    const std::string planted = recoveryFolder + "/work-1-1.lmst";
    std::ofstream(planted, std::ios::binary) << EncodeWork(work);
    fs::create_directories(kArtifacts);
    LumoStudioWindow program(TestAppDir(), kArtifacts, home);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitUntil([] { return FindWindows("^LumoStudio$").size() == 1; }))
        << "the recovery file with a NUL byte was not told";
    program.Stage("04-long-notice");
    const std::string box = FindWindows("^LumoStudio$").front();
    const Rect shown = WindowGeometry(box);
    const Rect screen = ScreenArea();
    EXPECT_GE(shown.left, screen.left);
    EXPECT_LE(shown.right, screen.right) << "the box reaches past the screen's edge";
    EXPECT_LT(shown.Width(), screen.Width() * 3 / 4) << "the box is as wide as its text on one line";
    FocusWindow(box);
    PressKeys("ctrl+c");
    const std::string told = "前回の作業のスクリプトには NUL 文字（値が 0 のバイト）があり、エディターではそのまま扱えないため、"
                             "復元できませんでした。ファイルは「" + planted + ".damaged」として残してあります。新しい作業で始めます。";
    EXPECT_TRUE(WaitUntil([&] { return ClipboardBytes() == told; })) << "copied: " << ClipboardBytes();
    program.CloseNotices();
    program.Kill();
    std::error_code failed;
    fs::remove_all(home, failed);
}

}  // namespace
