/*
 * Checks on real files how a file is replaced or created durably, and how scripts and kept works
 * are stored. The tests built on `Folder` each get a new folder under /tmp, act on it through
 * ReplaceFileDurably or CreateFileDurably, and then compare the error number, the contents and the
 * complete list of names left behind. One of them runs a separate program under strace, because
 * the order of the flushes cannot be seen in the result. The tests at the end need no folder: they
 * compare converted bytes and composed paths.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "DurableFile.h"
#include "HspScriptFile.h"
#include "WorkFolders.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// not as an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so the file is closed, and its bytes handed to the system, before the
// next statement runs.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char name[] = "/tmp/lumo-durable-XXXXXX";
        root = mkdtemp(name);
    }
    // The unmount is tried after every test and simply fails where nothing was mounted. It has to
    // come first, since a folder with a file system mounted on it cannot be removed.
    void TearDown() override {
        ::umount((root / "small").c_str());
        fs::remove_all(root);
    }
    // Nothing but the files named.
    void ExpectOnly(const fs::path& folder, std::set<std::string> names) {
        // A set, because a folder is listed in no particular order. Folders count as names too,
        // but their contents are not looked into.
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
        EXPECT_EQ(found, names);
    }
    fs::path root;
};

TEST_F(Folder, ReplacesTheFileWholeNeverInPlace) {
    Write(root / "work.lmst", "old work");
    // A second name for the same file contents. Writing in place would change what both names
    // show; putting a new file under the first name leaves the old bytes at this one.
    fs::create_hard_link(root / "work.lmst", root / "second-link");
    ASSERT_EQ(ReplaceFileDurably((root / "work.lmst").string(), "new work", 0600), 0);
    EXPECT_EQ(Read(root / "work.lmst"), "new work");
    EXPECT_EQ(Read(root / "second-link"), "old work");
    struct stat status;
    ASSERT_EQ(stat((root / "work.lmst").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ExpectOnly(root, {"work.lmst", "second-link"});
}

TEST_F(Folder, ALinkIsReplacedInTheFileItNames) {
    fs::create_directory(root / "documents");
    Write(root / "documents" / "game.lmst", "old");
    fs::create_symlink(root / "documents" / "game.lmst", root / "link.lmst");
    ASSERT_EQ(ReplaceFileDurably((root / "link.lmst").string(), "new"), 0);
    // The link must still be a link, and the new bytes must be in the file it points to. A rename
    // onto the link itself would leave the document old.
    EXPECT_TRUE(fs::is_symlink(root / "link.lmst"));
    EXPECT_EQ(Read(root / "documents" / "game.lmst"), "new");
    ExpectOnly(root / "documents", {"game.lmst"});
}

TEST_F(Folder, AFailedReplacementLeavesTheOldFileAndNothingElse) {
    fs::create_directory(root / "taken");
    // Failures come back as errno values. A folder in the place of the file and a missing parent
    // folder are told apart, and no temporary file may remain after either.
    EXPECT_EQ(ReplaceFileDurably((root / "taken").string(), "work"), EISDIR);
    EXPECT_TRUE(fs::is_directory(root / "taken"));
    EXPECT_EQ(ReplaceFileDurably((root / "missing" / "work.lmst").string(), "work"), ENOENT);
    ExpectOnly(root, {"taken"});
}

// A new file takes a name nobody holds, and never one somebody took first.
TEST_F(Folder, CreatesANewFileWholeAndNeverOverAnother) {
    const std::string path = (root / "作業.lmst").string();
    ASSERT_EQ(CreateFileDurably(path, "first work", 0600), 0);
    EXPECT_EQ(CreateFileDurably(path, "second work"), EEXIST);
    EXPECT_EQ(Read(path), "first work");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A count of 2 would mean that another name still leads to the same file.
    EXPECT_EQ(status.st_nlink, 1u) << "the temporary name is gone";
    fs::create_symlink(root / "elsewhere.txt", root / "link.lmst");
    // The link's target does not exist, so a creation that followed the link would succeed and
    // make elsewhere.txt.
    EXPECT_EQ(CreateFileDurably((root / "link.lmst").string(), "work"), EEXIST) << "a dangling link is taken too";
    EXPECT_FALSE(fs::exists(root / "elsewhere.txt"));
    EXPECT_EQ(CreateFileDurably((root / "missing" / "work.lmst").string(), "work"), ENOENT);
    ExpectOnly(root, {"作業.lmst", "link.lmst"});
}

// A full file system, where one can be mounted here.
TEST_F(Folder, AFullDiskKeepsTheOldFile) {
    fs::create_directory(root / "small");
    // Mounting needs rights that a test run often lacks, so the test is skipped then, not failed.
    if (::mount("tmpfs", (root / "small").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    Write(root / "small" / "work.lmst", "old work");
    // 200000 bytes cannot fit into 64k, so the space runs out while the new contents are being
    // written.
    EXPECT_EQ(ReplaceFileDurably((root / "small" / "work.lmst").string(), std::string(200000, 'x')), ENOSPC);
    EXPECT_EQ(Read(root / "small" / "work.lmst"), "old work");
    ExpectOnly(root / "small", {"work.lmst"});
}

// The data reach the disk before the new name, and the name after it.
TEST_F(Folder, FlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    // system() gives 0 only when the shell finds strace.
    if (system("command -v strace >/dev/null") != 0) GTEST_SKIP() << "strace is not installed";
    const fs::path log = root / "calls.txt";
    const std::string target = (root / "work.lmst").string();
    // Leak detection is turned off because LeakSanitizer does not work in a traced process and
    // would make the probe fail.
    ASSERT_EQ(system(("ASAN_OPTIONS=detect_leaks=0 strace -o " + log.string() + " -e trace=openat,write,fsync,rename,renameat,renameat2 " +
                      REPLACE_PROBE + " " + target + " 2>/dev/null")
                         .c_str()),
              0);
    std::string calls;
    std::istringstream lines(Read(log));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, std::regex("^(openat|write|fsync|rename\\w*)\\((\\d+|AT_FDCWD)?"))) {
            // A program also opens its libraries when it starts. Only openings that name the
            // test's folder or the temporary file count.
            if (match[1] == "openat" && line.find(root.string()) == std::string::npos &&
                line.find(".work.lmst.") == std::string::npos)
                continue;
            // Other output of the probe is left out; only the write that carries the contents
            // matters.
            if (match[1] == "write" && line.find("new work") == std::string::npos) continue;
            calls += std::string(match[1]) + " ";
        }
    }
    // The first fsync stands between the write and the rename, the second after the rename.
    // Swapping any of these steps changes this string.
    EXPECT_EQ(calls, "openat openat write fsync renameat fsync ") << Read(log);
    EXPECT_EQ(Read(target), "new work\n");
}

TEST(HspScriptFile, CodePage932WithCrLfEverywhere) {
    // `line` is 0 when everything can be stored. Otherwise it is the line, counted from 1, of the
    // character that code page 932 lacks, and `bytes` is empty: in the last case two line ends
    // come before the character, so it is 3. A lone LF, a lone CR and a CR LF each become one CR
    // LF. The second byte of 表 is 0x5c, a backslash, and must not be taken for one.
    const struct {
        const char* text;
        const char* bytes;
        int line;
    } cases[] = {
        {"mes \"表示\"\r\nend", "mes \"\x95\x5c\x8e\xa6\"\r\nend", 0},
        {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n", 0},
        {"a\r\nb\r\n😀\r\n", "", 3},
        {"a\n\n𠮷", "", 3},
    };
    for (const auto& c : cases) {
        const HspScriptFile file = HspScriptFileOf(c.text);
        EXPECT_EQ(file.bytes, c.bytes) << c.text;
        EXPECT_EQ(file.unstorableLine, c.line) << c.text;
    }
}

TEST(WorkFolders, FollowTheXdgFoldersAndNameKeptWorksByTheirTime) {
    // An absolute XDG folder is used, and its closing slash is not doubled. A relative or empty
    // one gives way to the home folder, and without either the path is empty.
    EXPECT_EQ(RecoveryFolderPath("/x/state/", "/home/a"), "/x/state/lumostudio");
    EXPECT_EQ(RecoveryFolderPath("relative", "/home/a"), "/home/a/.local/state/lumostudio");
    EXPECT_EQ(RecoveryFolderPath(nullptr, nullptr), "");
    EXPECT_EQ(KeptWorkFolderPath("", "/home/a"), "/home/a/.local/share/lumostudio/Default/作業");
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 18, when.tm_hour = 9, when.tm_min = 5, when.tm_sec = 7;
    EXPECT_EQ(KeptWorkFileName(when), "作業 2026-12-18 09.05.07.lmst");
}

}  // namespace
