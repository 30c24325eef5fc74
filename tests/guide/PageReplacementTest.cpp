// A page is replaced whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "SafePageFile.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Lists whatever the folder holds, so a leftover temporary file would show too. The order is
// unspecified, which is enough for callers that expect at most one name or just count them.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().native());
    return names;
}

}  // namespace

// The file size limit makes the write fail at a given byte, as a full disk
// does: at the page's first byte, inside it, and at its last.
TEST(PageReplacement, APageNotWrittenWholeLeavesTheOldOneAndNothingBeside) {
    const std::string page(100000, 'p');
    const struct {
        const char* name;
        bool oldPage;
        // Without a value the write is not limited. A value of 0 is still a limit, so the checks
        // below ask whether there is a value, not what it is.
        std::optional<rlim_t> failsAt;
    } cases[] = {
        {"new page", false, std::nullopt},
        {"page written anew", true, std::nullopt},
        {"disk full on an old page", true, 16384},
        {"disk full on a new page", false, 16384},
        {"no room for the first byte", true, 0},
        {"no room for the last byte", true, page.size() - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        if (c.oldPage)
            WriteFile(temp.Path() / "index.html", "old page\r\n");
        bool replaced = false;
        {
            // The old page is written before the limit exists, and the inner scope ends the limit
            // before the results are read, so it applies to the replacement alone.
            std::optional<FileSizeLimit> limit;
            if (c.failsAt)
                limit.emplace(*c.failsAt);
            replaced = ReplacePageFile(temp.Path().native(), "index.html", page);
        }
        EXPECT_EQ(replaced, !c.failsAt);
        // A new page that failed must leave an empty folder; in the other cases index.html is the
        // sole entry.
        const bool present = c.oldPage || !c.failsAt;
        EXPECT_EQ(Entries(temp.Path()), present ? std::vector<std::string>{"index.html"} : std::vector<std::string>{});
        if (present) {
            EXPECT_EQ(ReadFile(temp.Path() / "index.html"), c.failsAt ? "old page\r\n" : page);
        }
    }
}

TEST(PageReplacement, NothingStandingUnderThePageNameButAFileIsReplaced) {
    TempFolder temp;
    const fs::path outside = temp.Path() / "outside.html";
    WriteFile(outside, "elsewhere\n");
    const fs::path pages = temp.Path() / "pages";
    fs::create_directory(pages);
    fs::create_symlink(outside, pages / "link.html");
    fs::create_hard_link(outside, pages / "hard.html");
    fs::create_directory(pages / "folder.html");
    // Opening a FIFO for writing normally waits for a reader, so a replacement that simply opened
    // it would hang here.
    ASSERT_EQ(::mkfifo((pages / "fifo.html").c_str(), 0666), 0);
    for (const char* name : {"link.html", "hard.html", "folder.html", "fifo.html"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReplacePageFile(pages.native(), name, "page\r\n"));
    }
    EXPECT_TRUE(fs::is_symlink(pages / "link.html"));
    // A count of 2 means hard.html still shares its file with outside.html; renaming a new file
    // over it would have left 1.
    EXPECT_EQ(fs::hard_link_count(outside), 2u);
    EXPECT_EQ(ReadFile(outside), "elsewhere\n");
    // The four entries made above are all there, with no temporary file beside them.
    EXPECT_EQ(Entries(pages).size(), 4u);
}
