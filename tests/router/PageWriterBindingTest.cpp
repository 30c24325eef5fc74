/*
 * Checks the real page writers against the routing table, then drives them through the router in a
 * temporary folder. The fixture first walks from the index page to the movable range page, so the
 * RealPagesTest cases start from the same recorded steps. Go turns a page name into a file URL for
 * the router, and the tests compare the files left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "FakeHost.h"
#include "FileUrl.h"
#include "GuideState.h"
#include "PageRouter.h"
#include "PageWriterTable.h"
#include "RoutingTable.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

TEST(PageWriterBinding, EveryRowButTheTemplateHasAPage) {
    const PageWriters& writers = GuidePageWriters();
    for (const RouteRow& row : kRoutingTable)
        EXPECT_EQ(writers.HasPage(row.type), row.keyword != "template") << row.keyword;
}

TEST(PageWriterBinding, NoPageIsForAStepWithoutARow) {
    const PageWriters& writers = GuidePageWriters();
    // Goes by number instead of by row, so that codes no row names, -1 among them, are asked for
    // too.
    for (std::int32_t code = -1; code <= 47; ++code) {
        const auto step = static_cast<StepType>(code);
        const bool routed = std::any_of(std::begin(kRoutingTable), std::end(kRoutingTable),
                                        [&](const RouteRow& row) { return row.type == step; });
        if (!routed) {
            EXPECT_FALSE(writers.HasPage(step)) << code;
        }
    }
}

class RealPagesTest : public ::testing::Test {
protected:
    // Relies on the declaration order of the members: temp must exist before pages, and pages
    // before router.
    RealPagesTest() : pages(temp.Path() / "LumoStudioHTML"), router(GuidePageWriters(), pages.native()) {
        fs::create_directory(pages);
        state.Reset();
        for (const char* page : {"index.html", "template.html", "index.html", "add_character.html",
                                 "disp_character.html", "index.html", "ground.html", "add_ground.html",
                                 "movable_range.html"})
            Go(page);
    }

    NavigationOutcome Go(const std::string& fileName) {
        return router.Route(FileUrlOfLocalPath((pages / fileName).native()), host, state);
    }

    TempFolder temp;
    fs::path pages;
    PageRouter router;
    FakeHost host;
    GuideState state;
};

TEST_F(RealPagesTest, RangeChangeShowsTheRangeRemovalPage) {
    Go("delete_movable_range.html");
    Go("modify_movable_range.html");
    const std::string removal = ReadFile(pages / "delete_movable_range.html");
    EXPECT_EQ(state.LatestStep().m_type, 42);
    // Without this check, two empty files would count as equal below.
    EXPECT_FALSE(removal.empty());
    EXPECT_EQ(ReadFile(pages / "modify_movable_range.html"), removal);
}

TEST_F(RealPagesTest, TheSuppliedTemplatePageIsNeverWritten) {
    WriteFile(pages / "template.html", "supplied\r\n");
    EXPECT_EQ(Go("template.html"), NavigationOutcome::Routed);
    EXPECT_EQ(state.LatestStep().m_type, 1);
    EXPECT_EQ(ReadFile(pages / "template.html"), "supplied\r\n");
}

TEST_F(RealPagesTest, RouterOpenedPagesAreWrittenInTheFrame) {
    for (const char* page : {"sound.html", "modify_camera_pos.html", "delete_character0.html", "ground.html"}) {
        SCOPED_TRACE(page);
        // Long old content, so that a shorter page written over it without truncation would still
        // end in x.
        WriteFile(pages / page, std::string(20000, 'x'));
        EXPECT_EQ(Go(page), NavigationOutcome::Routed);
        const std::string text = ReadFile(pages / page);
        // Two lines of 8 bytes open the page, and two of 9 bytes, 18 together, close it.
        EXPECT_EQ(text.substr(0, 16), "<html>\r\n<head>\r\n");
        EXPECT_EQ(text.substr(text.size() - 18), "</body>\r\n</html>\r\n");
    }
}
