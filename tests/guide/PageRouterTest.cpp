/*
 * Routes guide page URLs through a PageRouter built on a table of fake writers and checks three
 * things together: the answer, the step recorded in the GuideState, and the file left in a
 * temporary page folder. A test turns a page name into a file URL, routes it and compares the
 * answer with the latest step. The fake writers log their calls in g_fakeWriters, a global that
 * the fixture resets before and after each test. Steps pile up in the state, so what a page
 * records can depend on the pages visited before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeWriters.h"
#include "FileUrl.h"
#include "GuideState.h"
#include "PageRouter.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

class PageRouterTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so temp must stay before pages and pages
    // before router. The router takes just the path, which is why the folder can be made after it.
    PageRouterTest() : pages(temp.Path() / "app" / "LumoStudioHTML"), router(FakePageTable(), pages.native()) {
        fs::create_directories(pages);
        g_fakeWriters = {};
        state.Reset();
    }
    ~PageRouterTest() override { g_fakeWriters = {}; }

    std::string PageUrl(const std::string& fileName) const { return FileUrlOfLocalPath((pages / fileName).native()); }

    RouteAnswer Go(const std::string& url) { return router.Route(url, state); }
    RouteAnswer GoPage(const std::string& fileName) { return Go(PageUrl(fileName)); }

    // The answer to a navigation that recorded a step: that step, as the
    // state now holds it.
    void ExpectRoutedTo(const RouteAnswer& answer) const {
        EXPECT_EQ(answer.outcome, NavigationOutcome::Routed);
        // A failed ASSERT leaves this helper but not the calling test, which goes on; here it
        // keeps the empty step from being dereferenced.
        ASSERT_TRUE(answer.step);
        const RecordedStep& latest = state.LatestStep();
        for (const auto field : {&RecordedStep::m_type, &RecordedStep::m_object, &RecordedStep::m_mode, &RecordedStep::m_line,
                                 &RecordedStep::m_lineCount})
            EXPECT_EQ((*answer.step).*field, latest.*field);
        EXPECT_EQ(answer.marksLines, !state.LatestStepHasNoArrow());
    }

    // Two objects added, as after the course's first object and a second one.
    void AddTwoObjects() {
        // The two visits to add_character.html make objects 0 and 1. A page that takes its object
        // from the state, such as ground.html, then records object 1.
        for (const char* page : {"index.html", "template.html", "index.html", "add_character.html",
                                 "disp_character.html", "index.html", "add_character.html"})
            GoPage(page);
        // Empties the log alone, so that a test counts its own calls; the steps and the page files
        // of these visits stay.
        g_fakeWriters.calls.clear();
    }

    TempFolder temp;
    fs::path pages;
    PageRouter router;
    GuideState state;
};

}  // namespace

TEST_F(PageRouterTest, StartUpRecordsTheHomeStepAndWritesTheHomePage) {
    const RouteAnswer answer = GoPage("index.html");
    ExpectRoutedTo(answer);
    EXPECT_FALSE(answer.marksLines);
    EXPECT_FALSE(answer.unwritten);
    ASSERT_EQ(state.HistorySize(), 1u);
    EXPECT_EQ(state.LatestStep().m_type, 0);
    ASSERT_EQ(g_fakeWriters.calls.size(), 1u);
    const WriterCall& call = g_fakeWriters.calls[0];
    EXPECT_EQ(call.step, StepType::index);
    EXPECT_EQ(ReadFile(pages / "index.html"), kFakePageText);
    EXPECT_EQ(call.historySize, 1u);  // the writer sees its own step
}

TEST_F(PageRouterTest, EdgeCasesOfThePageNames) {
    // What is recorded and what the writer gets are listed apart because they can differ:
    // index2.html records object 1 and hands its writer 0.
    struct Case {
        const char* fileName;
        std::int32_t type, object, mode, lineCount;
        bool written;  // false: no writer called
        std::int32_t numberToWriter;
        bool marksLines;  // false for a menu page
    };
    // In these rows marksLines is true just where lineCount is above 0, as with 45 for
    // template.html against 0 for sound.html. The last row uses 2147483647, the largest
    // std::int32_t.
    const Case cases[] = {
        // Trailing digits on a page without object: read, not used.
        {"index2.html", 0, 1, 0, 0, true, 0, false},
        // No digits: object 0.
        {"sound.html", 27, 0, 0, 0, true, 0, false},
        {"ground.html", 32, 1, 0, 0, true, 0, false},
        {"modify_movable_range.html", 42, 1, 2, 18, true, 0, true},
        {"delete_movable_range.html", 41, 1, 2, 18, true, 0, true},
        {"disp_ground.html", 34, 1, 0, 4, true, 0, true},
        {"template.html", 1, 1, 0, 45, false, 0, true},
        {"addition0.html", 18, 0, 0, 0, true, 0, false},
        {"modify_qua_file1.html", 12, 1, 1, 1, true, 1, true},
        {"delete_pose1.html", 7, 1, 2, 2, true, 1, true},
        {"erase_character1.html", 5, 1, 2, 4, true, 1, true},
        // The page's object is recorded, but this writer takes no number.
        {"change_move_camera0.html", 24, 0, 1, 4, true, 0, true},
        {"modify_camera_pos.html", 9, 0, 1, 1, true, 0, true},
        // A number that names no object reaches recording and writer as it is.
        {"addition7.html", 18, 7, 0, 0, true, 7, false},
        {"modify_conflict2147483647.html", 45, 2147483647, 1, 18, true, 2147483647, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The state is reset at the end of each round, so each case starts from the same two
        // objects. Without that the objects would mount up, and the expected object 1 would be
        // wrong in later cases.
        AddTwoObjects();
        const std::size_t before = state.HistorySize();
        const RouteAnswer answer = GoPage(c.fileName);
        ExpectRoutedTo(answer);
        EXPECT_EQ(answer.marksLines, c.marksLines);
        EXPECT_FALSE(answer.unwritten);
        ASSERT_EQ(state.HistorySize(), before + 1);
        const RecordedStep& step = state.LatestStep();
        EXPECT_EQ(step.m_type, c.type);
        EXPECT_EQ(step.m_object, c.object);
        EXPECT_EQ(step.m_mode, c.mode);
        EXPECT_EQ(step.m_lineCount, c.lineCount);
        if (!c.written) {
            EXPECT_TRUE(g_fakeWriters.calls.empty());
            EXPECT_FALSE(fs::exists(pages / c.fileName));
        } else {
            ASSERT_EQ(g_fakeWriters.calls.size(), 1u);
            const WriterCall& call = g_fakeWriters.calls[0];
            EXPECT_EQ(call.step, static_cast<StepType>(c.type));
            EXPECT_EQ(call.number, c.numberToWriter);
            EXPECT_EQ(ReadFile(pages / c.fileName), kFakePageText);
        }
        state.Reset();
    }
}

TEST_F(PageRouterTest, RouterOpenedPagesAreEmptiedFirst) {
    for (const char* page : {"sound.html", "index.html"}) {
        SCOPED_TRACE(page);
        WriteFile(pages / page, std::string(10000, 'x'));
        GoPage(page);
        EXPECT_EQ(ReadFile(pages / page), kFakePageText);
    }
}

// A writer that cannot make its page leaves the page that was there, and
// nothing beside it; the answer tells of it, with no page to show.
TEST_F(PageRouterTest, APageNotMadeLeavesTheOldOne) {
    WriteFile(pages / "index.html", "old page\r\n");
    g_fakeWriters.fail = true;
    // index.html has an old file to keep and sound.html has none, so the rounds cover a page that
    // must survive and one that must not appear.
    for (const char* page : {"index.html", "sound.html"}) {
        SCOPED_TRACE(page);
        g_fakeWriters.calls.clear();
        const RouteAnswer answer = GoPage(page);
        ExpectRoutedTo(answer);
        EXPECT_EQ(g_fakeWriters.calls.size(), 1u);
        ASSERT_TRUE(answer.unwritten);
        EXPECT_EQ(answer.unwritten->pageFolder, pages.native());
        // Empty text sets a failed writer apart from a file that cannot be written, for which the
        // answer carries the whole page.
        EXPECT_EQ(answer.unwritten->page, "");
    }
    EXPECT_EQ(state.HistorySize(), 2u);
    EXPECT_EQ(ReadFile(pages / "index.html"), "old page\r\n");
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(pages))
        left.push_back(entry.path().filename().native());
    // The exact list rules out a new sound.html as well as a temporary file left from a failed
    // attempt.
    EXPECT_EQ(left, std::vector<std::string>{"index.html"});
}

// The navigation is still the guide's: the window acts on it as on any
// other, with nothing recorded and no page written.
TEST_F(PageRouterTest, UrlsOfNoGuidePageRecordNothing) {
    AddTwoObjects();
    // Several of these come close to a page: a file in the folder that is no page, the folder
    // itself, a name with nothing before .html, and index.html one folder too high. The https URL
    // is unmatched as well, whereas an http one is passed through.
    const std::vector<std::string> urls = {
        "about:blank",
        "https://example.com/index.html",
        PageUrl("style.css"),
        PageUrl(""),
        PageUrl(".html"),
        FileUrlOfLocalPath((temp.Path() / "index.html").native()),
        "",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const std::size_t before = state.HistorySize();
        const RouteAnswer answer = Go(url);
        EXPECT_EQ(answer.outcome, NavigationOutcome::Unmatched);
        EXPECT_FALSE(answer.step);
        EXPECT_FALSE(answer.marksLines);
        EXPECT_FALSE(answer.unwritten);
        EXPECT_EQ(state.HistorySize(), before);
        EXPECT_TRUE(g_fakeWriters.calls.empty());
    }
}

TEST_F(PageRouterTest, HttpUrlsAreLeftAlone) {
    AddTwoObjects();
    const std::size_t before = state.HistorySize();
    const std::int32_t beforeCurrent = state.CurrentObject();
    for (const std::string& url : {std::string("http://example.com/index.html"), PageUrl("index.html") + "?from=http://x"}) {
        SCOPED_TRACE(url);
        const RouteAnswer answer = Go(url);
        EXPECT_EQ(answer.outcome, NavigationOutcome::PassedThrough);
        EXPECT_FALSE(answer.step);
        EXPECT_FALSE(answer.unwritten);
    }
    EXPECT_EQ(state.HistorySize(), before);
    EXPECT_EQ(state.CurrentObject(), beforeCurrent);
    EXPECT_TRUE(g_fakeWriters.calls.empty());
    // This is the part of the second URL between the page folder and the next slash; no file may
    // come from taking the query for a path.
    EXPECT_FALSE(fs::exists(pages / "index.html?from=http:"));
}

// The page is made all the same and comes back in the answer, for the
// window to show in place of whatever the folder holds.
TEST_F(PageRouterTest, APageFileThatCannotBeWrittenKeepsTheStepAndComesBackInTheAnswer) {
    AddTwoObjects();
    // A folder where the page file should be: the router cannot replace it.
    fs::create_directory(pages / "sound.html");
    const RouteAnswer answer = GoPage("sound.html");
    ExpectRoutedTo(answer);
    EXPECT_EQ(state.LatestStep().m_type, 27);
    EXPECT_TRUE(fs::is_directory(pages / "sound.html"));
    ASSERT_TRUE(answer.unwritten);
    EXPECT_EQ(answer.unwritten->pageFolder, pages.native());
    EXPECT_EQ(answer.unwritten->page, kFakePageText);

    // The same for a missing page folder, for pages with and without number;
    // the router makes no folder.
    const PageRouter elsewhere(FakePageTable(), (temp.Path() / "missing").native());
    for (const char* page : {"delete_pose0.html", "addition0.html"}) {
        SCOPED_TRACE(page);
        const std::string url = FileUrlOfLocalPath((temp.Path() / "missing" / page).native());
        // This router shares the fixture's state, so its steps join the same history and
        // ExpectRoutedTo can check them.
        const RouteAnswer missing = elsewhere.Route(url, state);
        ExpectRoutedTo(missing);
        EXPECT_FALSE(fs::exists(temp.Path() / "missing"));
        ASSERT_TRUE(missing.unwritten);
        EXPECT_EQ(missing.unwritten->pageFolder, (temp.Path() / "missing").native());
        EXPECT_EQ(missing.unwritten->page, kFakePageText);
    }
    EXPECT_EQ(state.LatestStep().m_type, 18);
}

TEST_F(PageRouterTest, TheFirstRunCourse) {
    // An object of -1 means that the step's object is not checked, as for the pages before the
    // first add_character.html.
    const struct {
        const char* fileName;
        std::int32_t type, object;
        bool written;
    } course[] = {
        {"index.html", 0, -1, true},
        {"template.html", 1, -1, false},
        {"index.html", 0, -1, true},
        {"add_character.html", 2, 0, true},
        {"disp_character.html", 3, 0, true},
        {"index.html", 0, 0, true},
        {"addition0.html", 18, 0, true},
        {"animation_character0.html", 13, 0, true},
        {"pose_character0.html", 14, 0, true},
        {"progress_character0.html", 15, 0, true},
        {"index.html", 0, 0, true},
    };
    std::size_t steps = 0;
    for (const auto& page : course) {
        SCOPED_TRACE(page.fileName);
        g_fakeWriters.calls.clear();
        ExpectRoutedTo(GoPage(page.fileName));
        ASSERT_EQ(state.HistorySize(), ++steps);
        EXPECT_EQ(state.LatestStep().m_type, page.type);
        if (page.object >= 0) {
            EXPECT_EQ(state.LatestStep().m_object, page.object);
        }
        EXPECT_EQ(g_fakeWriters.calls.empty(), !page.written);
        if (!g_fakeWriters.calls.empty()) {
            EXPECT_EQ(g_fakeWriters.calls[0].step, static_cast<StepType>(page.type));
        }
    }
    EXPECT_EQ(state.Flags().ObjectCount(), 1);
    EXPECT_TRUE(state.Flags().ObjectAnimated(0));
}
