/*
 * Checks how a URL is turned into a page path and a table row, with no state, no writers and no
 * files. DecideRoute compares the URL with the page folder as text, so the folder used here need
 * not exist. IsPassThroughUrl picks out the URLs to be left alone, and NormalPageFolder brings a
 * folder into the absolute, normal form that the comparison uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuidePageTable.h"
#include "RouteDecision.h"

namespace {

const std::string kFolder = "/app/LumoStudioHTML";

}  // namespace

TEST(RouteDecision, OnlyFilesDirectlyInThePageFolderArePages) {
    const struct {
        const char* url;
        const char* pagePath;  // empty: no page
        const char* keyword;   // empty: no row
    } cases[] = {
        {"file:///app/LumoStudioHTML/index.html", "/app/LumoStudioHTML/index.html", "index"},
        {"file://localhost/app/LumoStudioHTML/sound.html", "/app/LumoStudioHTML/sound.html", "sound"},
        {"file:///app/LumoStudioHTML/./addition3.html", "/app/LumoStudioHTML/addition3.html", "addition"},
        {"file:///app/LumoStudioHTML/sub/../ground.html", "/app/LumoStudioHTML/ground.html", "ground"},
        {"file:///app//LumoStudioHTML//index.html", "/app/LumoStudioHTML/index.html", "index"},
        {"file:///x/../app/LumoStudioHTML/index.html", "/app/LumoStudioHTML/index.html", "index"},
        {"file:///app/LumoStudioHTML/index.html#top", "/app/LumoStudioHTML/index.html", "index"},
        {"file:///app/LumoStudioHTML/style.css", "/app/LumoStudioHTML/style.css", ""},
        {"file:///app/LumoStudioHTML/Index.html", "/app/LumoStudioHTML/Index.html", ""},
        {"file:///app/LumoStudioHTML/.index.html", "/app/LumoStudioHTML/.index.html", ""},
        {"file:///app/LumoStudioHTML/../index.html", "", ""},
        {"file:///app/LumoStudioHTML/%2E%2E/index.html", "", ""},
        {"file:///app/LumoStudioHTML/sub/index.html", "", ""},
        {"file:///app/index.html", "", ""},
        {"file:///home/user/index.html", "", ""},
        {"file:///app/LumoStudioHTMLx/index.html", "", ""},
        {"file:///app/LumoStudioHTML%2Findex.html", "", ""},
        {"file:///app/LumoStudioHTML/..%2Findex.html", "", ""},
        {"file:///app/LumoStudioHTML/x%5Cindex.html", "", ""},
        {"file:///app/LumoStudioHTML/x\\index.html", "", ""},
        {"file:///app/LumoStudioHTML/", "", ""},
        {"file:///app/LumoStudioHTML/.", "", ""},
        {"file:///app/LumoStudioHTML", "", ""},
        {"file:///app/LumoStudioHTML/index.html/", "", ""},
        {"file://server/app/LumoStudioHTML/index.html", "", ""},
        {"/app/LumoStudioHTML/index.html", "", ""},
        {"https://example.com/app/LumoStudioHTML/index.html", "", ""},
        {"ftp://example.com/app/LumoStudioHTML/index.html", "", ""},
        {"about:blank", "", ""},
        {"index.html", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const RouteDecision decision = DecideRoute(c.url, kFolder, GuidePageTable());
        EXPECT_EQ(decision.pagePath, c.pagePath) << c.url;
        if (*c.keyword) {
            // Stops the test before an empty match is dereferenced.
            ASSERT_TRUE(decision.match) << c.url;
            EXPECT_EQ(decision.match->row->keyword, c.keyword) << c.url;
        } else {
            EXPECT_FALSE(decision.match) << c.url;
        }
    }
}

TEST(RouteDecision, OnlyHttpUrlsPassThrough) {
    EXPECT_TRUE(IsPassThroughUrl("http://example.com/index.html"));
    EXPECT_TRUE(IsPassThroughUrl("file:///app/LumoStudioHTML/index.html?back=http://x"));
    EXPECT_FALSE(IsPassThroughUrl("https://example.com/index.html"));
    EXPECT_FALSE(IsPassThroughUrl("about:blank"));
    EXPECT_FALSE(IsPassThroughUrl("file:///app/LumoStudioHTML/index.html"));
}

TEST(RouteDecision, PageFolderIsMadeAbsoluteAndNormal) {
    EXPECT_EQ(NormalPageFolder("/app/LumoStudioHTML/"), kFolder);
    EXPECT_EQ(NormalPageFolder("/app/./x/../LumoStudioHTML"), kFolder);
    EXPECT_EQ(NormalPageFolder("//app//LumoStudioHTML//"), kFolder);
    // The root is the one folder that keeps its slash at the end, since nothing would be left
    // without it.
    EXPECT_EQ(NormalPageFolder("/"), "/");
    // A relative folder is taken from the working directory.
    EXPECT_EQ(NormalPageFolder("pages"), (std::filesystem::current_path() / "pages").native());
}

TEST(RouteDecision, AnyUrlLengthIsRoutedByItsWholeText) {
    const std::string longName = "addition" + std::string(100000, '9');
    const RouteDecision decision = DecideRoute("file://" + kFolder + "/" + longName + ".html", kFolder, GuidePageTable());
    ASSERT_TRUE(decision.match);
    EXPECT_EQ(decision.match->row->keyword, "addition");
    EXPECT_EQ(decision.match->number, 2147483647);
    // The lengths are those of the folder, one slash, the name and the five characters of ".html":
    // 19 + 1 + 100008 + 5 = 100033, so nothing was cut off.
    EXPECT_EQ(decision.pagePath.size(), kFolder.size() + 1 + longName.size() + 5);

    std::string detour;
    // Each "/d/.." cancels itself, so 100 000 characters of detour must come down to the plain
    // page path.
    for (int i = 0; i < 20000; ++i)
        detour += "/d/..";
    EXPECT_EQ(DecideRoute("file://" + kFolder + detour + "/index.html", kFolder, GuidePageTable()).pagePath, kFolder + "/index.html");
}
