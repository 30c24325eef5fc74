/*
 * Tries to make the router write outside its page folder: through the URL itself, through links
 * standing where a page file should be, and through links swapped in while it writes. Files named
 * like pages stand in the folder above and in a neighbouring one, and ExpectOutsideUntouched
 * compares them with their first text. A refusal takes two forms: a URL that leads elsewhere is
 * Unmatched and records nothing, while a page file that leads elsewhere still records its step and
 * sends the page back in the answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FakeWriters.h"
#include "FileUrl.h"
#include "GuideState.h"
#include "PageRouter.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr char kOriginal[] = "the user's own file\n";

// Outside the page folder stand files named like pages; "ground.html" is
// missing there and must stay missing.
class PageSafetyTest : public ::testing::Test {
protected:
    // app must be declared before pages, and pages before router, as each is built from the one
    // before it.
    PageSafetyTest()
        : app(temp.Path() / "app"), pages(app / "LumoStudioHTML"), outside(temp.Path() / "home"),
          router(FakePageTable(), pages.native()) {
        fs::create_directories(pages);
        fs::create_directories(outside);
        for (const fs::path& folder : {app, outside})
            for (const char* name : {"index.html", "sound.html", "addition0.html"})
                WriteFile(folder / name, kOriginal);
        g_fakeWriters = {};
        state.Reset();
    }
    ~PageSafetyTest() override { g_fakeWriters = {}; }

    void ExpectOutsideUntouched() const {
        for (const fs::path& folder : {app, outside}) {
            for (const char* name : {"index.html", "sound.html", "addition0.html"})
                EXPECT_EQ(ReadFile(folder / name), kOriginal) << (folder / name);
            EXPECT_FALSE(fs::exists(folder / "ground.html")) << folder;
        }
        EXPECT_FALSE(fs::exists(temp.Path() / "ground.html"));
    }

    RouteAnswer Go(const std::string& url) {
        RouteAnswer answer = router.Route(url, state);
        if (answer.unwritten)
            ++unwritten;
        return answer;
    }

    TempFolder temp;
    fs::path app, pages, outside;
    PageRouter router;
    GuideState state;
    // The routings answered with a page that could not be written.
    std::size_t unwritten = 0;
};

}  // namespace

TEST_F(PageSafetyTest, NoUrlFormReachesAFileOutsideThePageFolder) {
    const std::string p = FileUrlOfLocalPath(pages.native());
    const std::string h = FileUrlOfLocalPath(outside.native());
    // Through this link a path can lie inside the page folder by its text and still end in the
    // outside one.
    fs::create_directory_symlink(outside, pages / "linked");
    const std::vector<std::string> urls = {
        h + "/index.html", h + "/sound.html", h + "/ground.html", h + "/addition0.html",
        p + "/../index.html", p + "/../sound.html", p + "/../ground.html",
        p + "/%2E%2E/index.html", p + "/.%2E/sound.html",
        p + "/../../home/index.html", p + "/linked/../../home/ground.html",
        p + "/linked/index.html", p + "/linked/sound.html", p + "/linked/ground.html",
        p + "%2F..%2Findex.html", p + "/..%2Fsound.html", p + "/..%2fground.html",
        p + "/..%5Cindex.html", p + "/..\\sound.html", p + "%5C..%5Cground.html",
        "https://localhost" + p.substr(7) + "/../index.html",
        "ftp://localhost" + outside.native() + "/sound.html",
        "file://otherhost" + outside.native() + "/index.html",
        outside.native() + "/index.html", "index.html", "about:blank",
        "file:" + outside.native() + "/ground.html",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Go(url).outcome, NavigationOutcome::Unmatched);
        EXPECT_EQ(state.HistorySize(), 0u);
        EXPECT_TRUE(g_fakeWriters.calls.empty());
        ExpectOutsideUntouched();
    }
}

TEST_F(PageSafetyTest, PageFilesThatLeadOutOfTheFolderAreNeverWritten) {
    // Symbolic links to existing and to missing files, and a second hard
    // link.
    fs::create_symlink(outside / "index.html", pages / "index.html");
    fs::create_symlink(outside / "sound.html", pages / "sound.html");
    // Opening a link to a missing file for writing would create its target, which is why
    // ground.html must stay missing outside.
    fs::create_symlink(outside / "ground.html", pages / "ground.html");
    fs::create_symlink(outside / "ground.html", pages / "delete_pose0.html");
    // A hard link has no target to look up: it is the outside file under a second name, so writing
    // into it in place would change that file.
    fs::create_hard_link(outside / "addition0.html", pages / "addition0.html");
    fs::create_hard_link(app / "addition0.html", pages / "modify_qua_file0.html");

    for (const char* page : {"index.html", "sound.html", "ground.html", "delete_pose0.html", "addition0.html",
                             "modify_qua_file0.html"}) {
        SCOPED_TRACE(page);
        // The step is recorded and the page comes back in the answer, as
        // for any page file that cannot be written.
        const RouteAnswer answer = Go(FileUrlOfLocalPath((pages / page).native()));
        EXPECT_EQ(answer.outcome, NavigationOutcome::Routed);
        ASSERT_TRUE(answer.unwritten);
        EXPECT_EQ(answer.unwritten->page, kFakePageText);
        ExpectOutsideUntouched();
    }
    EXPECT_EQ(state.HistorySize(), 6u);
}

TEST_F(PageSafetyTest, PagesInsideTheFolderAreWrittenThere) {
    for (const char* page : {"index.html", "sound.html", "ground.html"}) {
        SCOPED_TRACE(page);
        // The folder x does not exist, so the ".." after it has to be resolved in the text of the
        // path and not on the disk.
        const RouteAnswer answer = Go(FileUrlOfLocalPath((pages / "." / "x" / ".." / page).native()));
        EXPECT_EQ(answer.outcome, NavigationOutcome::Routed);
        EXPECT_FALSE(answer.unwritten);
        EXPECT_EQ(ReadFile(pages / page), kFakePageText);
    }
    EXPECT_FALSE(fs::exists(pages / "x"));
    ExpectOutsideUntouched();
}

// Another program swaps the pages for links to files outside, and back,
// while the guide writes them: in 100 000 routings, whatever the guide
// finds there, no write reaches outside.
TEST_F(PageSafetyTest, APageSwappedForALinkMeanwhileIsNeverWrittenThrough) {
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        // Each round puts a link in the place of one page and then an ordinary file, taking the
        // two pages in turn. Renaming over the page swaps it in one step, so the router meets
        // either the one or the other. Errors go to a variable, since an exception leaving the
        // thread would end the program.
        for (unsigned i = 0; !done; ++i) {
            const char* page = i % 2 ? "index.html" : "sound.html";
            std::error_code ignored;
            fs::create_symlink(outside / page, pages / "swap", ignored);
            fs::rename(pages / "swap", pages / page, ignored);
            WriteFile(pages / "swap", "in the folder\n");
            fs::rename(pages / "swap", pages / page, ignored);
        }
    });
    for (int i = 0; i < 100000; ++i) {
        // Keeps the history from growing over the 100 000 routings.
        state.Reset();
        Go(FileUrlOfLocalPath((pages / (i % 2 ? "index.html" : "sound.html")).native()));
    }
    done = true;
    // The swapping must have ended before the outside files are compared and the folder is
    // removed.
    swapper.join();
    // Both were met: pages written, and links found where a page stood.
    EXPECT_GT(unwritten, 0u);
    EXPECT_LT(unwritten, g_fakeWriters.calls.size());
    ExpectOutsideUntouched();
}
