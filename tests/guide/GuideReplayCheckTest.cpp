// guide-replay's "check PATH" lines, between the navigations of a first
// object's course: the answer for the script a user following the arrows
// has, and for that script with a slip or with its empty lines off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ReplayProcess.h"
#include "SimulatedUser.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

using S = StepType;

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string WithoutCarriageReturns(std::string text) {
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

TEST(GuideReplayCheck, SaysSameOrWhereTheFileDeparts) {
    TempFolder temp;
    const fs::path pages = temp.Path() / "LumoStudioHTML";
    fs::create_directory(pages);
    ReplayProcess replay(GUIDE_REPLAY, pages.native());
    SimulatedUser user;

    const fs::path file = temp.Path() / "スクリプト.hsp";
    Write(file, "");
    EXPECT_EQ(replay.Navigate("check " + file.native()), R"x({"check":"same"})x") << "no template yet: an empty editor";

    for (const char* page : {"index.html", "template.html", "index.html", "add_character.html", "disp_character.html"}) {
        const std::string report = replay.Navigate(page);
        EXPECT_EQ(report.rfind("{\"routed\":true,", 0), 0u) << report;
    }
    for (const PageVisit visit : {PageVisit{S::index}, PageVisit{S::template_}, PageVisit{S::index}, PageVisit{S::add_character},
                                  PageVisit{S::disp_character}})
        ASSERT_EQ(user.Visit(visit), "");

    Write(file, user.ScriptText());
    EXPECT_EQ(replay.Navigate("check " + file.native()), R"x({"check":"same"})x");
    Write(file, WithoutCarriageReturns(user.ScriptText()));
    EXPECT_EQ(replay.Navigate("check " + file.native()), R"x({"check":"same"})x") << "LF line ends";

    // The display block (lines 43 to 46) not pasted.
    std::vector<std::string> lines = user.Script();
    lines.erase(lines.begin() + 43, lines.begin() + 47);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    Write(file, text);
    EXPECT_EQ(replay.Navigate("check " + file.native()),
              R"x({"check":"departs","line":43,"kind":"missing",)x"
              R"x("expected":["E3DChkInView scid1, hsid(0)","E3DRender scid1, hsid(0), 0, 0, 0"],"found":[]})x");

    // A line of the user's own; the check counts nothing as a step.
    lines.insert(lines.begin() + 3, "mes \"こんにちは\"\t");
    text.clear();
    for (const std::string& line : lines)
        text += line + "\n";
    Write(file, text);
    EXPECT_EQ(replay.Navigate("check " + file.native()),
              R"x({"check":"departs","line":3,"kind":"extra","expected":[],"found":["mes \"こんにちは\""]})x");
    // The guide's code, but with an empty line fewer inside the load block
    // (lines 23 to 30), or two more above it: from there on the arrows are off.
    struct Shift {
        int at, more;
        const char* check;
    };
    for (const Shift& shift : {Shift{27, -1, R"x({"check":"shifted","line":27,"by":-1})x"},
                               Shift{23, 2, R"x({"check":"shifted","line":24,"by":2})x"}}) {
        lines = user.Script();
        if (shift.more < 0)
            lines.erase(lines.begin() + shift.at, lines.begin() + shift.at - shift.more);
        else
            lines.insert(lines.begin() + shift.at, static_cast<std::size_t>(shift.more), "");
        text.clear();
        for (const std::string& line : lines)
            text += line + "\r\n";
        Write(file, text);
        EXPECT_EQ(replay.Navigate("check " + file.native()), shift.check) << shift.at << " " << shift.more;
    }
    // Comments are no code: one at a line's end, one in place of an empty line.
    lines = user.Script();
    lines[28] += " ; before new";
    lines[27] = "\t// its place";
    text.clear();
    for (const std::string& line : lines)
        text += line + "\r\n";
    Write(file, text);
    EXPECT_EQ(replay.Navigate("check " + file.native()), R"x({"check":"same"})x");
    EXPECT_EQ(replay.Navigate("check " + (temp.Path() / "none").native()), R"x({"check":"unreadable"})x");
    EXPECT_EQ(replay.Navigate("index.html").rfind("{\"routed\":true,\"history\":6,", 0), 0u);
    EXPECT_EQ(replay.Finish(), 0);
}

}  // namespace
