/*
 * Runs the guide-replay tool as a separate process and checks the JSON line it prints for each
 * navigation, the pages it writes and its exit status. The long test follows links out of the
 * written pages and routes each navigation a second time in this process, so that report and page
 * can be compared with a second result. The other tests cover navigations that are no pages and
 * wrong command lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "FileUrl.h"
#include "FlatJson.h"
#include "GuidePageTable.h"
#include "GuideState.h"
#include "PageName.h"
#include "PageRouter.h"
#include "ReplayProcess.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// In the order the tool prints them. From the third on they describe the latest step and are null
// while the history is empty.
const std::vector<std::string> kKeys = {"routed", "history", "type", "object", "mode",
                                        "line", "lineCount", "noArrow", "fragment"};

// A line that does not parse fails the expectations here but still returns a map, so the caller
// goes on and reads empty values.
std::map<std::string, JsonValue> Report(const std::string& line) {
    const std::optional<FlatJson> json = ParseFlatJson(line);
    EXPECT_TRUE(json) << line;
    std::map<std::string, JsonValue> values;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.value_or(FlatJson{})) {
        keys.push_back(key);
        values[key] = value;
    }
    // Compared as a list, because the map would hide a wrong order or a repeated key.
    EXPECT_EQ(keys, kKeys) << line;
    return values;
}

// The targets of the page's links, in the order they stand.
std::vector<std::string> LinksOf(const fs::path& page) {
    static const std::regex kLink(R"re(<a href="([^"]*)")re");
    const std::string text = ReadFile(page);
    std::vector<std::string> links;
    for (std::sregex_iterator it(text.begin(), text.end(), kLink), end; it != end; ++it)
        links.push_back((*it)[1]);
    return links;
}

// Empty when no row of the page table matches, which callers take as a page unknown to the guide.
std::string KeywordOf(const std::string& fileName) {
    const std::optional<RouteMatch> match = GuidePageTable().Match(PageNameOf(fileName, Utf8CharLength));
    return match ? std::string(match->row->keyword) : std::string();
}

// The report the tool should print, from the same navigation routed here.
void ExpectReportOf(const GuideState& state, std::map<std::string, JsonValue>& report) {
    const RecordedStep& step = state.LatestStep();
    EXPECT_EQ(report["history"].text, std::to_string(state.HistorySize()));
    EXPECT_EQ(report["type"].text, std::to_string(step.m_type));
    EXPECT_EQ(report["object"].text, std::to_string(step.m_object));
    EXPECT_EQ(report["mode"].text, std::to_string(step.m_mode));
    EXPECT_EQ(report["line"].text, std::to_string(step.m_line));
    EXPECT_EQ(report["lineCount"].text, std::to_string(step.m_lineCount));
    EXPECT_EQ(report["noArrow"].text, state.LatestStepHasNoArrow() ? "true" : "false");
    // An empty fragment must still be printed as a string, not as null.
    EXPECT_TRUE(report["fragment"].isString);
    EXPECT_EQ(report["fragment"].text, state.BuildSnippet(false));
}

struct ReplayRun {
    int status;
    std::string out, err;
};

// The shell splits the arguments and connects the three streams to files in the scratch folder.
// The status is -1 when the process did not exit by itself.
ReplayRun RunReplay(const std::string& arguments, const std::string& input, const fs::path& scratch) {
    WriteFile(scratch / "in", input);
    // Leak detection is off so that a sanitizer's leak report cannot change the exit status or add
    // to the error text.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + GUIDE_REPLAY + " " + arguments + " <" +
                                (scratch / "in").native() + " >" + (scratch / "out").native() + " 2>" +
                                (scratch / "err").native();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(scratch / "out"), ReadFile(scratch / "err")};
}

}  // namespace

// Walks the guide by its own links, as a user would, preferring pages not
// seen yet: every link a page offers must lead to a page that is routed and
// written, and the walk must come through every page of the guide.
TEST(GuideReplay, AWalkAlongThePagesLinksReachesEveryPage) {
    TempFolder temp;
    const fs::path pages = temp.Path() / "LumoStudioHTML";
    fs::create_directory(pages);
    // Copied in when there is one, since the tool does not write the template page itself.
    const fs::path supplied = fs::path(LUMO_APP_DIR) / "LumoStudioHTML" / "template.html";
    if (fs::exists(supplied))
        fs::copy_file(supplied, pages / "template.html");

    ReplayProcess replay(GUIDE_REPLAY, pages.native());
    const fs::path mirrorPages = temp.Path() / "mirror";
    fs::create_directory(mirrorPages);
    // Writes into a folder of its own, so the tool's pages and these cannot overwrite each other.
    const PageRouter mirror(GuidePageTable(), mirrorPages.native());
    GuideState state;
    state.Reset();
    std::set<std::string> visited;
    // A fixed seed, so the walk takes the same random choices on each run and a failure can be
    // repeated.
    std::uint32_t random = 12345;
    std::string next = "index.html";
    // Visited pages are counted by keyword, not by file name. The step limit ends a walk that can
    // no longer find new pages; the check after the loop then names what is missing.
    for (std::size_t step = 1; step <= 1500 && visited.size() < GuidePageTable().size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + ": " + next);
        const std::string keyword = KeywordOf(next);
        ASSERT_FALSE(keyword.empty());
        auto report = Report(replay.Navigate(next));
        ASSERT_EQ(report["routed"].text, "true");
        // Each navigation of the walk adds exactly one step, so the history is as long as the
        // walk.
        EXPECT_EQ(report["history"].text, std::to_string(step));
        EXPECT_EQ(report["type"].text, std::to_string(static_cast<int>(GuidePageTable().Match(keyword)->row->type)));
        mirror.Route(FileUrlOfLocalPath((mirrorPages / next).native()), state);
        ExpectReportOf(state, report);
        visited.insert(keyword);

        std::vector<std::string> links;
        if (fs::exists(pages / next)) {
            EXPECT_EQ(ReadFile(pages / next).substr(0, 8), "<html>\r\n");
            // The mirror folder gets no copy of the template, so there is nothing to compare it
            // with.
            if (keyword != "template") {
                EXPECT_EQ(ReadFile(pages / next), ReadFile(mirrorPages / next));
            }
            links = LinksOf(pages / next);
        }
        if (keyword != "template") {
            ASSERT_FALSE(links.empty());
        }
        // Only the template may come here without links, being absent or having none. The walk
        // goes on from the index, and the list is never empty below.
        if (links.empty())
            links = {"index.html"};

        next = links[0];
        // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat after
        // few steps, so the pick below drops the lowest eight.
        random = random * 1103515245u + 12345u;
        std::size_t unseen = 0;
        for (const std::string& link : links)
            if (!visited.count(KeywordOf(link)))
                ++unseen;
        // Chooses among the unseen links if there are some, otherwise among all. With five links
        // of which the second and fourth are unseen, a pick of 1 passes over the second and takes
        // the fourth.
        std::size_t pick = (random >> 8) % (unseen ? unseen : links.size());
        for (const std::string& link : links)
            if (!unseen || !visited.count(KeywordOf(link)))
                if (pick-- == 0) {
                    next = link;
                    break;
                }
    }
    std::vector<std::string> missed;
    for (const PageRow& row : GuidePageTable())
        if (!visited.count(std::string(row.keyword)))
            missed.emplace_back(row.keyword);
    EXPECT_TRUE(missed.empty()) << "never reached: " << ::testing::PrintToString(missed);
    EXPECT_EQ(replay.Finish(), 0);
}

TEST(GuideReplay, NavigationsThatAreNoPagesAndTheEmptyHistory) {
    TempFolder temp;
    const fs::path pages = temp.Path() / "pages";
    fs::create_directory(pages);
    ReplayProcess replay(GUIDE_REPLAY, pages.native());

    auto report = Report(replay.Navigate("about:blank"));
    EXPECT_EQ(report["routed"].text, "false");
    EXPECT_EQ(report["history"].text, "0");
    // Starts behind routed and history, which have values even before the first step.
    for (std::size_t i = 2; i < kKeys.size(); ++i) {
        EXPECT_EQ(report[kKeys[i]].text, "null") << kKeys[i];
        EXPECT_FALSE(report[kKeys[i]].isString) << kKeys[i];
    }

    report = Report(replay.Navigate("index.html"));
    EXPECT_EQ(report["routed"].text, "true");
    EXPECT_EQ(report["noArrow"].text, "true");
    EXPECT_EQ(report["fragment"].text, "");

    report = Report(replay.Navigate("template.html"));
    EXPECT_EQ(report["type"].text, "1");
    EXPECT_EQ(report["lineCount"].text, "45");
    EXPECT_EQ(report["noArrow"].text, "false");
    EXPECT_NE(report["fragment"].text.find("#include \"e3dhsp3.as\"\r\n"), std::string::npos);
    // The template counts as a step and gives its fragment, but no file is made for it.
    EXPECT_FALSE(fs::exists(pages / "template.html"));

    // Each of these gets a report too, even the empty line, but adds no step: the history stays at
    // 2 and the type is still the template's.
    for (const char* line : {"http://example.com/index.html", "../index.html", "sub/index.html",
                                    "https://example.com/index.html", "style.css", ""}) {
        SCOPED_TRACE(line);
        report = Report(replay.Navigate(line));
        EXPECT_EQ(report["routed"].text, "false");
        EXPECT_EQ(report["history"].text, "2");
        EXPECT_EQ(report["type"].text, "1");
    }
    // This is where "../index.html" would have landed, one level above the pages.
    EXPECT_FALSE(fs::exists(temp.Path() / "index.html"));

    // A whole file URL is taken as it is, and a CR LF line end is no part of the name.
    report = Report(replay.Navigate("file://" + pages.native() + "/sound.html\r"));
    EXPECT_EQ(report["type"].text, "27");
    EXPECT_TRUE(fs::exists(pages / "sound.html"));
    EXPECT_EQ(replay.Finish(), 0);
}

TEST(GuideReplay, WrongArgumentsOrAMissingFolderExitWithStatusTwo) {
    TempFolder temp;
    // A plain file, for the case where the path exists but is no folder.
    WriteFile(temp.Path() / "file", "");
    const std::string folder = temp.Path().native();
    for (const std::string& arguments :
         {std::string(), std::string("--pages"), "--pages " + folder + " extra", "--page " + folder, folder,
          "--pages " + folder + "/missing", "--pages " + folder + "/file"}) {
        SCOPED_TRACE(arguments);
        const ReplayRun run = RunReplay(arguments, "index.html\n", temp.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    // The runs above were given a navigation as input; none of them may have acted on it.
    EXPECT_FALSE(fs::exists(temp.Path() / "index.html"));
    // The same folder with correct arguments and no input ends with status 0, which shows that the
    // failures above came from the arguments.
    const ReplayRun run = RunReplay("--pages " + folder, "", temp.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}
