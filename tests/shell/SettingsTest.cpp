/*
 * Checks where the settings file lies and how the list of recent files is stored in it and read
 * back. The path rules are tested as plain functions of two strings; the rest runs real Settings
 * objects against a temporary folder that XDG_CONFIG_HOME points to. Results are mostly read
 * through a fresh Settings object, so that they come from the file and not from the object that
 * saved them. File modes and a hard link show how the file was written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/init.h>

#include "RecentFiles.h"
#include "Settings.h"
#include "SettingsLocation.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

const std::string kFolder = "lumostudio";
const std::string kOldFolder = "アプリケーション ウィザードで生成されたローカル アプリケーション";

// Returns the bytes unchanged, and an empty string when the file can't be opened.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The wx member is constructed before SetUp runs, and the tests create their Settings only after
// SetUp has set the variable. Each test gets its own fixture object, so wx is started anew for
// each.
class SettingsInTempConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and test name keep runs side by side out of each other's folder.
        m_root = fs::temp_directory_path() / ("lumo-settings-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        ::setenv("XDG_CONFIG_HOME", m_root.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_root);
    }
    fs::path SettingsFile() const { return m_root / kFolder / "LumoStudio.conf"; }
    fs::path OldSettingsFile() const { return m_root / kOldFolder / "LumoStudio.conf"; }

    // wx finds the user's folders through its application object.
    wxInitializer m_wx;
    fs::path m_root;
};

}  // namespace

TEST(SettingsLocation, FollowsTheXdgBaseDirectories) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        std::string file;
    };
    const std::string tail = "/" + kFolder + "/LumoStudio.conf", oldTail = "/" + kOldFolder + "/LumoStudio.conf";
    // A null pointer stands for an unset variable. An empty or relative XDG value counts as unset,
    // so "relative/conf" gives way to /home/a/.config; without an absolute home either, the path
    // is empty.
    const Case cases[] = {
        {"/x/conf", "/home/a", "/x/conf" + tail},
        {"/x/conf/", "/home/a", "/x/conf" + tail},
        {nullptr, "/home/a", "/home/a/.config" + tail},
        {"", "/home/a", "/home/a/.config" + tail},
        {"relative/conf", "/home/a", "/home/a/.config" + tail},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsFilePath(c.xdgConfigHome, c.home), c.file)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
        // Swaps the tail: "/x/conf/lumostudio/LumoStudio.conf" is cut back to "/x/conf" before the
        // old tail is added. An empty path is handled first, as the subtraction would wrap around.
        const std::string old = c.file.empty() ? "" : c.file.substr(0, c.file.size() - tail.size()) + oldTail;
        EXPECT_EQ(OldSettingsFilePath(c.xdgConfigHome, c.home), old);
    }
}

// Settings kept in the old folder are read from the new one from the first
// start on: the file moved, the old folder gone when it holds nothing else.
// Settings already in the new folder win, and the old file is left alone.
TEST_F(SettingsInTempConfig, SettingsOfTheOldFolderAreMovedOnceIntoTheNewOne) {
    struct Case {
        const char* what;
        bool newFileToo;
        bool otherFileInOldFolder;
        Names read;
    };
    const Case cases[] = {
        {"only the old file", false, false, {"/home/a/old.lmst"}},
        {"the old folder holds another file", false, true, {"/home/a/old.lmst"}},
        {"both files", true, false, {"/home/a/new.lmst"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one root, so the file moved by one row would otherwise count as an
        // existing new file in the next.
        fs::remove_all(m_root / kFolder);
        fs::remove_all(m_root / kOldFolder);
        fs::create_directories(m_root / kOldFolder);
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // Settings reads it.
        std::ofstream(OldSettingsFile()) << "[Recent File List]\nFile1=/home/a/old.lmst\n";
        if (c.otherFileInOldFolder)
            std::ofstream(m_root / kOldFolder / "other.conf") << "x=1\n";
        if (c.newFileToo) {
            fs::create_directories(m_root / kFolder);
            std::ofstream(SettingsFile()) << "[Recent File List]\nFile1=/home/a/new.lmst\n";
        }

        EXPECT_EQ(Settings().LoadRecentFiles(), c.read);
        EXPECT_EQ(Settings().LoadRecentFiles(), c.read) << "read again";
        EXPECT_TRUE(fs::exists(SettingsFile()));
        EXPECT_EQ(fs::exists(OldSettingsFile()), c.newFileToo);
        // The folder outlives the move if anything is left in it: in the second row the old file
        // is gone but other.conf keeps the folder.
        EXPECT_EQ(fs::exists(m_root / kOldFolder), c.newFileToo || c.otherFileInOldFolder);
        struct stat info{};
        ASSERT_EQ(::stat(SettingsFile().parent_path().c_str(), &info), 0);
        // In the third row the test made the folder itself, so its mode says nothing about the
        // program.
        if (!c.newFileToo) {
            EXPECT_EQ(info.st_mode & 0077, 0u) << "the new folder is the user's alone";
        }
    }
}

TEST_F(SettingsInTempConfig, RecentFilesAreWrittenToTheUsersConfigFolderAndReadBack) {
    RecentFiles recent;
    // The names hold characters that could upset the file's format: an equals sign, a leading
    // blank, a backslash, quotes and Japanese text.
    const Names opened = {"/home/a/1.lmst", "/home/a/ゲーム 2.lmst", "/home/a/x=y.lmst", "/home/a/ spaced .lmst",
                          "/home/a/back\\slash \"q\".lmst"};
    for (const std::string& name : opened) recent.Add(name);
    {
        Settings settings;
        EXPECT_EQ(settings.FilePath(), SettingsFile().string());
        settings.SaveRecentFiles(recent);
    }
    ASSERT_TRUE(fs::exists(SettingsFile()));
    const std::string text = ReadFile(SettingsFile());
    // wx writes the blanks of a section name escaped.
    EXPECT_NE(text.find("[Recent\\ File\\ List]"), std::string::npos) << text;
    EXPECT_NE(text.find("File1="), std::string::npos) << text;
    // Five names were added but the list keeps four, newest first, so 1.lmst drops out.
    EXPECT_EQ(text.find("File5"), std::string::npos) << text;

    struct stat info{};
    ASSERT_EQ(::stat(SettingsFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(SettingsFile().parent_path().c_str(), &info), 0);
    // Only the bits of group and others are compared, since a folder also needs the owner's search
    // bit.
    EXPECT_EQ(info.st_mode & 0077, 0u);

    Settings later;
    EXPECT_EQ(later.LoadRecentFiles(), recent.Entries());
    EXPECT_EQ(later.LoadRecentFiles(),
              (Names{"/home/a/back\\slash \"q\".lmst", "/home/a/ spaced .lmst", "/home/a/x=y.lmst", "/home/a/ゲーム 2.lmst"}));
}

TEST_F(SettingsInTempConfig, ShorterListReplacesTheStoredOne) {
    Settings settings;
    settings.SaveRecentFiles(RecentFiles(Names{"/a", "/b", "/c", "/d"}));
    // The entries File2 to File4 of the first save have to go, or they would be read back after
    // /e.
    settings.SaveRecentFiles(RecentFiles(Names{"/e"}));
    EXPECT_EQ(Settings().LoadRecentFiles(), (Names{"/e"}));
}

TEST_F(SettingsInTempConfig, MissingFileReadsAsNoRecentFiles) {
    EXPECT_TRUE(Settings().LoadRecentFiles().empty());
    // Reading alone must not create the file.
    EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(SettingsInTempConfig, HandEditedListIsCleanedWhenRead) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << "[Recent File List]\nFile1=/a\nFile2=\nFile3=/a\nFile4=/b\nFile5=/c\n";
    // The blank and the repeated name use up places: /c in File5 is left out although only two
    // names remain.
    EXPECT_EQ(RecentFiles(Settings().LoadRecentFiles()).Entries(), (Names{"/a", "/b"}));
}

TEST_F(SettingsInTempConfig, NameThatIsNoUtf8IsLeftOut) {
    Settings settings;
    // The bytes ff and fe never occur in UTF-8. Dropping that name must not cost the one after it.
    settings.SaveRecentFiles(RecentFiles(Names{"/ok", std::string("/bad\xff\xfe"), "/fine"}));
    EXPECT_EQ(Settings().LoadRecentFiles(), (Names{"/ok", "/fine"}));
}

// The list is replaced whole, so that a power cut leaves the old list or the
// new one: a second link to the old file keeps the old list.
TEST_F(SettingsInTempConfig, RecentFilesReplaceTheFileWhole) {
    RecentFiles recent;
    recent.Add("/home/a/old.lmst");
    Settings(SettingsFile().string()).SaveRecentFiles(recent);
    const std::string old = ReadFile(SettingsFile());
    // The link is a second name for the same stored file. Writing in place would change what it
    // shows; putting a new file under the name leaves it as it was.
    fs::create_hard_link(SettingsFile(), m_root / "old-link");
    recent.Add("/home/a/new.lmst");
    Settings(SettingsFile().string()).SaveRecentFiles(recent);
    EXPECT_EQ(ReadFile(m_root / "old-link"), old);
    EXPECT_NE(ReadFile(SettingsFile()).find("new.lmst"), std::string::npos);
    EXPECT_EQ(Settings(SettingsFile().string()).LoadRecentFiles(), (Names{"/home/a/new.lmst", "/home/a/old.lmst"}));
    struct stat status;
    ASSERT_EQ(stat(SettingsFile().c_str(), &status), 0);
    // The replacement is a new file, so its mode is checked again.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}
