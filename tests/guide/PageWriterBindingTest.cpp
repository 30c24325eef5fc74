/*
 * Runs the router with the real page table and its real writers, and checks the files they leave
 * in a temporary folder. The fixture first walks through a short course, so that the state already
 * holds an object, a ground and a movable range when a test begins. The tests then look at the
 * bytes of the pages, at the template page that is left alone, and at what happens when pages
 * cannot be stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "FileUrl.h"
#include "GuidePageTable.h"
#include "GuideState.h"
#include "PageRouter.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

TEST(PageWriterBinding, EveryRowButTheTemplateHasAWriter) {
    for (const PageRow& row : GuidePageTable())
        EXPECT_EQ(row.writer != nullptr, row.keyword != "template") << row.keyword;
}

class RealPagesTest : public ::testing::Test {
protected:
    // The folder has to exist before the first Go, because the router makes none and the pages
    // would come back unwritten.
    RealPagesTest() : pages(temp.Path() / "LumoStudioHTML"), router(GuidePageTable(), pages.native()) {
        fs::create_directory(pages);
        state.Reset();
        for (const char* page : {"index.html", "template.html", "index.html", "add_character.html",
                                 "disp_character.html", "index.html", "ground.html", "add_ground.html",
                                 "movable_range.html"})
            Go(page);
    }

    RouteAnswer Go(const std::string& fileName) {
        return router.Route(FileUrlOfLocalPath((pages / fileName).native()), state);
    }

    TempFolder temp;
    fs::path pages;
    PageRouter router;
    GuideState state;
};

TEST_F(RealPagesTest, RangeChangeShowsTheRangeRemovalPage) {
    Go("delete_movable_range.html");
    Go("modify_movable_range.html");
    const std::string removal = ReadFile(pages / "delete_movable_range.html");
    EXPECT_EQ(state.LatestStep().m_type, 42);
    // Two empty files would be equal as well, so the comparison below means something just when
    // this holds.
    EXPECT_FALSE(removal.empty());
    EXPECT_EQ(ReadFile(pages / "modify_movable_range.html"), removal);
}

// The step of the template page is recorded as for other pages; it is the file that must keep its
// supplied bytes.
TEST_F(RealPagesTest, TheSuppliedTemplatePageIsNeverWritten) {
    WriteFile(pages / "template.html", "supplied\r\n");
    EXPECT_EQ(Go("template.html").outcome, NavigationOutcome::Routed);
    EXPECT_EQ(state.LatestStep().m_type, 1);
    EXPECT_EQ(ReadFile(pages / "template.html"), "supplied\r\n");
}

TEST_F(RealPagesTest, RouterOpenedPagesAreWrittenInTheFrame) {
    for (const char* page : {"sound.html", "modify_camera_pos.html", "delete_character0.html", "ground.html"}) {
        SCOPED_TRACE(page);
        WriteFile(pages / page, std::string(20000, 'x'));
        EXPECT_EQ(Go(page).outcome, NavigationOutcome::Routed);
        const std::string text = ReadFile(pages / page);
        // The opening is 16 characters long with its line ends and the closing is 18. An x left
        // over from the 20000 would stand after the closing and make the second check fail.
        EXPECT_EQ(text.substr(0, 16), "<html>\r\n<head>\r\n");
        EXPECT_EQ(text.substr(text.size() - 18), "</body>\r\n</html>\r\n");
    }
}

// On a full disk every page keeps its old file and nothing is left beside
// it; the answer holds the whole page the file should have held.
TEST_F(RealPagesTest, OnAFullDiskOldPagesStayAndTheAnswerHoldsTheWholePage) {
    const std::vector<std::string> visits = {"index.html", "addition0.html", "delete_pose0.html", "sound.html"};
    for (const std::string& page : visits)
        WriteFile(pages / page, "old " + page);
    {
        // The old files are written before this object exists, and the block ends its life before
        // they are read again.
        const FileSizeLimit full(100);
        for (const std::string& page : visits) {
            SCOPED_TRACE(page);
            const RouteAnswer answer = Go(page);
            EXPECT_EQ(answer.outcome, NavigationOutcome::Routed);
            ASSERT_TRUE(answer.unwritten);
            const std::string& shown = answer.unwritten->page;
            EXPECT_EQ(answer.unwritten->pageFolder, pages.native());
            // The answer's text must be longer than the 100 given as the limit, so it is not a
            // page cut off there.
            EXPECT_GT(shown.size(), 100u);
            EXPECT_EQ(shown.substr(0, 16), "<html>\r\n<head>\r\n");
            EXPECT_EQ(shown.substr(shown.size() - 18), "</body>\r\n</html>\r\n");
        }
    }
    for (const std::string& page : visits)
        EXPECT_EQ(ReadFile(pages / page), "old " + page);
    // The course in the fixture left other pages here, so the check is for names that begin with a
    // dot and not for an exact list.
    for (const fs::directory_entry& entry : fs::directory_iterator(pages))
        EXPECT_NE(entry.path().filename().native().front(), '.') << entry.path();
}
