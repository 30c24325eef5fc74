// Reading a file from outside: a regular file is read whole, everything
// else is refused at once with its reason, and nothing blocks or throws.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "DurableFile.h"
#include "RegularFile.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder for its files, named after the process and removed with all it holds
// afterwards.
class Outside : public testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("regular-file-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    std::string Make(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the path is returned.
        std::ofstream(root / name, std::ios::binary) << bytes;
        return (root / name).string();
    }
};

TEST_F(Outside, EachKindOfNameIsReadOrRefusedWithItsReason) {
    Make("small", "twelve bytes");
    Make("large", std::string(5000, 'x'));
    fs::create_directory(root / "folder");
    // Nothing ever opens this fifo for writing, so an ordinary open for reading would wait here
    // for good.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);
    fs::create_symlink(root / "small", root / "link");
    // The two links name each other, so following either never reaches a file; the system gives up
    // with ELOOP.
    fs::create_symlink(root / "loop-b", root / "loop-a");
    fs::create_symlink(root / "loop-a", root / "loop-b");
    const struct {
        std::string path;
        FileRead status;
        int error;
    } cases[] = {
        {(root / "small").string(), FileRead::Read, 0},
        {(root / "link").string(), FileRead::Read, 0},
        {(root / "large").string(), FileRead::TooLarge, EFBIG},
        {(root / "missing").string(), FileRead::Missing, ENOENT},
        {(root / "small" / "below").string(), FileRead::Missing, ENOTDIR},
        {(root / "folder").string(), FileRead::NotRegular, EISDIR},
        {(root / "fifo").string(), FileRead::NotRegular, EINVAL},
        {"/dev/zero", FileRead::NotRegular, EINVAL},
        {(root / "loop-a").string(), FileRead::Unreadable, ELOOP},
    };
    for (const auto& c : cases) {
        // The limit lies between the two sizes: 12 bytes fit into 4096, 5000 do not.
        const FileBytes file = ReadRegularFile(c.path, 4096);
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_EQ(file.error, c.error) << c.path;
        EXPECT_EQ(file.bytes, c.status == FileRead::Read ? "twelve bytes" : "") << c.path;
    }
}

// Documents and recovery files are read through the same door.
TEST_F(Outside, AWholeFileIsReadOnlyFromARegularFile) {
    ASSERT_EQ(::mkfifo((root / "x.lmst").c_str(), 0644), 0);
    fs::create_directory(root / "folder.lmst");
    // Filled beforehand to show that a refused read leaves the caller's bytes alone, and that a
    // good one replaces them instead of adding to them.
    std::string bytes = "kept";
    EXPECT_EQ(ReadWholeFile((root / "x.lmst").string(), bytes), EINVAL);
    EXPECT_EQ(ReadWholeFile((root / "folder.lmst").string(), bytes), EISDIR);
    EXPECT_EQ(ReadWholeFile("/dev/zero", bytes), EINVAL);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(ReadWholeFile(Make("work.lmst", "work"), bytes), 0);
    EXPECT_EQ(bytes, "work");
}

}  // namespace
