/*
 * Checks the line of HTML that holds a game's picture on a guide page: its text, its place in the
 * page, the style that fills it, and which steps have a picture plan. The longest test sends the
 * visits of kGuidedCourse through the router with one GuideState. It then takes the picture line
 * out of the page on disk and compares the rest with what the page's writer returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "GamePictures.h"
#include "GuideVisits.h"
#include "PageRouter.h"
#include "PictureLine.h"

namespace fs = std::filesystem;

namespace {

constexpr char kLineStart[] = "<div class=\"game-picture\"";

// The page's lines (CR LF ends kept), and the one picture line taken out.
std::vector<std::string> Lines(const std::string& page) {
    // The pieces joined again give the page byte for byte, since the line ends stay on them; a
    // last piece without CR LF is kept as it is.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t end = page.find("\r\n", at);
        const std::size_t next = end == std::string::npos ? page.size() : end + 2;
        lines.push_back(page.substr(at, next - at));
        at = next;
    }
    return lines;
}

TEST(PictureLine, IsOneLineOfItsOwnAfterTheBodyOrBeforeItsEnd) {
    PicturePlan plan;
    const std::string line = PictureLine("p7", plan);
    EXPECT_EQ(line.rfind(kLineStart, 0), 0u) << line;
    // The first CR LF is also the last two bytes, so the text is one line and no more.
    EXPECT_EQ(line.find("\r\n"), line.size() - 2) << line;
    EXPECT_NE(line.find("data-picture=\"p7\""), std::string::npos) << line;
    EXPECT_NE(line.find("width:320px;height:240px"), std::string::npos) << line;
    EXPECT_EQ(line.find("<img"), std::string::npos) << "a space without its picture shows no image";

    const std::string page = "<html>\r\n<body>\r\n<h1>x</h1>\r\n</body>\r\n</html>\r\n";
    std::string below = page;
    AddPictureLine(below, "p7", plan);
    EXPECT_EQ(below, "<html>\r\n<body>\r\n<h1>x</h1>\r\n" + line + "</body>\r\n</html>\r\n");
    // The plan decides the place: right after the opening body tag when this is set, right before
    // the closing one otherwise.
    plan.aboveThePage = true;
    std::string above = page;
    AddPictureLine(above, "p7", plan);
    EXPECT_EQ(above, "<html>\r\n<body>\r\n" + PictureLine("p7", plan) + "<h1>x</h1>\r\n</body>\r\n</html>\r\n");
    plan.width = 160;
    plan.height = 120;
    EXPECT_NE(PictureLine("p12", plan).find("data-picture=\"p12\" style=\"width:160px;height:120px;"), std::string::npos);

    // Without a body there is no place for the line, and the page must stay untouched.
    std::string noBody = "<html>\r\n<h1>x</h1>\r\n</html>\r\n";
    AddPictureLine(noBody, "p7", plan);
    EXPECT_EQ(noBody, "<html>\r\n<h1>x</h1>\r\n</html>\r\n");
}

// The picture shows in its own space, at its own size, and nowhere else.
TEST(PictureLine, TheStyleShowsThePictureInItsOwnSpaceOnly) {
    PicturePlan plan;
    plan.width = 160;
    plan.height = 120;
    EXPECT_EQ(PictureStyle("p7", plan, "file:///kept/0123456789abcdef.png"),
              "div.game-picture[data-picture=\"p7\"]{background:url(\"file:///kept/0123456789abcdef.png\") no-repeat;"
              "background-size:160px 120px}");
}

// The router with the pictures' line, through a whole course: every page
// is its writer's bytes with one line more where the page shows a picture,
// and exactly its writer's bytes elsewhere (the sound pages, the menus).
TEST(PictureLine, PagesAreTheirWritersBytesWithTheLineAddedOnlyWhereAPictureBelongs) {
    // The process number keeps test runs that share the temporary folder apart.
    const fs::path root = fs::temp_directory_path() / ("picture-line-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "pages");
    GamePictures pictures({"/nonexistent/hsp3.exe", (root / "data").string(), root.string()}, (root / "cache").string(), nullptr);
    // The callback changes the page text in place. It holds the pictures by reference, so they are
    // declared before the router and outlive it.
    const PageRouter router(GuidePageTable(), (root / "pages").string(),
                            [&](std::string& page, const PageRow& row, const GuideState& state) {
                                pictures.AddToPage(page, row.type, state);
                            });
    // One state serves the whole course, so the order of the visits matters: whether a picture
    // belongs depends on the template being there by then.
    GuideState state;
    int withPicture = 0, without = 0;
    for (const GuideVisit& visit : kGuidedCourse) {
        const std::string url = VisitUrl((root / "pages").string(), visit);
        const RouteAnswer answer = router.Route(url, state);
        ASSERT_EQ(answer.outcome, NavigationOutcome::Routed) << url;
        const PageRow& row = *GuidePageTable().RowOf(visit.type);
        // A row without a writer has no bytes to compare, but its visit must still have been
        // routed.
        if (!row.writer)
            continue;
        SCOPED_TRACE(std::string(row.keyword));
        const std::string page = FileBytes(*LocalPathOfFileUrl(url));
        // The writer is called a second time, with the state as it stands after routing, and must
        // give the same bytes again. It gets the visit's object number only if the row asks for
        // it, and 0 otherwise.
        const std::string written = *row.writer(row.numberToWriter ? visit.object : 0, state);
        std::vector<std::string> lines = Lines(page);
        const auto picture = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(kLineStart, 0) == 0; });
        // Before the template there is no game to show.
        const bool belongs = PicturePlanOf(visit.type) != nullptr && state.Layout().HasTemplate();
        EXPECT_EQ(picture != lines.end(), belongs);
        if (picture != lines.end()) {
            ++withPicture;
            // The neighbour is checked before the erase below, which would leave the iterator
            // invalid.
            EXPECT_EQ(PicturePlanOf(visit.type)->aboveThePage ? *(picture - 1) : *(picture + 1),
                      PicturePlanOf(visit.type)->aboveThePage ? "<body>\r\n" : "</body>\r\n");
            lines.erase(picture);
        } else {
            ++without;
        }
        std::string rest;
        for (const std::string& line : lines)
            rest += line;
        EXPECT_EQ(rest, written);
    }
    // The checks in the loop would also pass on a course with pages of one kind only; these counts
    // make sure that both kinds came up.
    EXPECT_GT(withPicture, 10);
    EXPECT_GT(without, 5);
    fs::remove_all(root);
}

TEST(PicturePlan, SoundsMenusAndTheTemplateShowNothingAndMotionIsALoop) {
    for (const StepType silent : {S::sound, S::play_sound_file, S::modify_sound_file, S::delete_sound_file,
                                  S::template_, S::addition, S::deletion, S::modification, S::ground, S::change_camera})
        EXPECT_FALSE(PicturePlanOf(silent)) << Code(silent);
    for (const StepType moving : {S::operate_character, S::random_move, S::progress_character, S::change_move_camera}) {
        const PicturePlan* plan = PicturePlanOf(moving);
        ASSERT_TRUE(plan) << Code(moving);
        EXPECT_GT(plan->shotFrames.size(), 1u) << Code(moving);
        // The length of one round: 12 frames of 100 ms, for example, would give 1200, within the
        // one to two seconds allowed.
        const std::int32_t loopMs = plan->shotMilliseconds * static_cast<std::int32_t>(plan->shotFrames.size());
        EXPECT_GE(loopMs, 1000) << Code(moving);
        EXPECT_LE(loopMs, 2000) << Code(moving);
    }
    EXPECT_TRUE(PicturePlanOf(S::operate_character)->upKeyHeld);
    EXPECT_FALSE(PicturePlanOf(S::random_move)->upKeyHeld);
    EXPECT_EQ(PicturePlanOf(S::index)->width, 160);
}

}  // namespace
