#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeHost.h"
#include "FileUrl.h"
#include "GuideState.h"
#include "PageRouter.h"
#include "PageWriterTable.h"
#include "RoutingTable.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

TEST(PageWriterBinding, EveryRowFindsItsWriterInTheFormItOpensBy) {
    const PageWriterTable& writers = GuidePageWriters();
    for (std::size_t id = 0; id < kPageWriterCount; ++id) {
        const PageWriter& writer = writers[id];
        EXPECT_EQ(!!writer.byPath + !!writer.byFile, id == 0 ? 0 : 1) << "writer " << id;
    }
    for (const RouteRow& row : kRoutingTable) {
        const PageWriter& writer = writers[static_cast<std::size_t>(row.writer)];
        EXPECT_EQ(writer.byPath != nullptr, row.opener == PageOpener::Writer) << row.keyword;
        EXPECT_EQ(writer.byFile != nullptr, row.opener == PageOpener::Router) << row.keyword;
    }
}

class RealPagesTest : public ::testing::Test {
protected:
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
    for (const char* page : {"sound.html", "modify_camera_pos.html", "delete_character0.html"}) {
        SCOPED_TRACE(page);
        WriteFile(pages / page, std::string(20000, 'x'));
        EXPECT_EQ(Go(page), NavigationOutcome::Routed);
        const std::string text = ReadFile(pages / page);
        EXPECT_EQ(text.substr(0, 16), "<html>\r\n<head>\r\n");
        EXPECT_EQ(text.substr(text.size() - 18), "</body>\r\n</html>\r\n");
    }
}
