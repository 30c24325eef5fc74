// A page is replaced whole or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SafePageFile.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Writes past this size fail as they do on a full disk, and the signal that
// would end the process for them is ignored meanwhile.
class FileSizeLimit {
public:
    // With the signal ignored, a write past the limit returns an error that the code under test
    // can see.
    explicit FileSizeLimit(rlim_t bytes) : m_handler(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Only the soft limit is lowered: an unprivileged process could not raise a lowered hard
        // limit again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so no write meets the low limit while the signal
    // could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    sighandler_t m_handler;
    rlimit m_saved{};
};

enum class Writing { Whole, WriterGivesUp, DiskFull };

// The names come in no set order, so callers compare a list of at most one name, or only the
// count.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().native());
    return names;
}

}  // namespace

TEST(PageReplacement, APageNotWrittenWholeLeavesTheOldOneAndNothingBeside) {
    const struct {
        const char* name;
        bool oldPage;
        Writing writing;
    } cases[] = {
        {"new page", false, Writing::Whole},
        {"page written anew", true, Writing::Whole},
        {"writer gives up on an old page", true, Writing::WriterGivesUp},
        {"writer gives up on a new page", false, Writing::WriterGivesUp},
        {"disk full on an old page", true, Writing::DiskFull},
        {"disk full on a new page", false, Writing::DiskFull},
    };
    // Larger than the 16384 bytes the disk-full cases allow, so their write cannot finish.
    const std::string page(100000, 'p');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        if (c.oldPage)
            WriteFile(temp.Path() / "index.html", "old page\r\n");
        bool replaced = false;
        {
            // Declared in a block of its own so that the limit is lifted before the checks and the
            // next case write anything.
            std::optional<FileSizeLimit> limit;
            if (c.writing == Writing::DiskFull)
                limit.emplace(16384);
            replaced = ReplacePageFile(temp.Path().native(), "index.html", [&](std::FILE* file) {
                std::fwrite(page.data(), 1, page.size(), file);
                // The disk-full cases return true here although the write fell short, so
                // ReplacePageFile has to notice the failure by itself.
                return c.writing != Writing::WriterGivesUp;
            });
        }
        EXPECT_EQ(replaced, c.writing == Writing::Whole);
        const bool present = c.oldPage || c.writing == Writing::Whole;
        // Comparing the whole listing also catches a temporary file left beside the page.
        EXPECT_EQ(Entries(temp.Path()), present ? std::vector<std::string>{"index.html"} : std::vector<std::string>{});
        if (present) {
            EXPECT_EQ(ReadFile(temp.Path() / "index.html"), c.writing == Writing::Whole ? page : "old page\r\n");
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
    // Opening a fifo for writing can block until a reader comes, so the refusal has to come
    // without such an open.
    ASSERT_EQ(::mkfifo((pages / "fifo.html").c_str(), 0666), 0);
    for (const char* name : {"link.html", "hard.html", "folder.html", "fifo.html"}) {
        SCOPED_TRACE(name);
        bool called = false;
        EXPECT_FALSE(ReplacePageFile(pages.native(), name, [&](std::FILE*) {
            called = true;
            return true;
        }));
        // The refusal must come before the writer runs, not after its output is thrown away.
        EXPECT_FALSE(called);
    }
    EXPECT_TRUE(fs::is_symlink(pages / "link.html"));
    // A rename over hard.html would leave the outside file intact but drop this count to 1.
    EXPECT_EQ(fs::hard_link_count(outside), 2u);
    EXPECT_EQ(ReadFile(outside), "elsewhere\n");
    EXPECT_EQ(Entries(pages).size(), 4u);
}
