// The game's picture on the guide's pages, in the real program under Xvfb:
// links followed by clicks as a person follows them, each picture waited
// for on the screen, a screenshot of every kind of page kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "LumoStudioWindow.h"

namespace {

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = LUMO_ARTIFACT_DIR;

// The renderer's sky: a pixel a page's text, links and code never have.
bool IsSky(const Rgb& c) { return c.b >= 200 && c.b > c.r + 40 && c.g > c.r + 20; }

// The renderer's grass.
bool IsGround(const Rgb& c) { return c.g > c.r + 20 && c.g > c.b; }

// Whether the rows of `area` cross the picture: a row of the picture is
// sky or grass over most of its width, where a row of the page's text has
// few such pixels, and a link's underline none.
bool InPicture(const Screenshot& shot, const Rect& pane, const Rect& area) {
    for (int y = area.top; y <= area.bottom; ++y) {
        int scene = 0;
        for (int x = pane.left; x <= pane.right; ++x) {
            const Rgb c = shot.At(x, y);
            scene += IsSky(c) || IsGround(c) ? 1 : 0;
        }
        if (scene >= 200) return true;
    }
    return false;
}

int SkyPixels(const Screenshot& shot, const Rect& area) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            count += IsSky(shot.At(x, y)) ? 1 : 0;
    return count;
}

// The links of a page file in their order, as their targets: the order in
// which the pane shows them, one to a line.
std::vector<std::string> LinkTargets(const std::string& page) {
    std::vector<std::string> targets;
    const std::string opening = "<a href=\"";
    for (std::size_t at = 0; (at = page.find(opening, at)) != std::string::npos;) {
        at += opening.size();
        targets.push_back(page.substr(at, page.find('"', at) - at));
    }
    return targets;
}

// A page to reach; when it shows a picture, the least number of sky pixels
// the picture shows, and the name its screenshot is kept under if it is one
// to look at.
struct Stop {
    const char* page;
    int sky = 0;
    const char* kept = nullptr;
};

class GamePictureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(kArtifacts);
        std::filesystem::remove(kAppDir + "/LumoStudioHTML/index.html");
        ASSERT_TRUE(program.Start()) << program.ErrorOutput();
        // A taller window than the others' shows more of each page.
        ::Run("xdotool windowsize --sync " + program.Window() + " 1200 780");
        Pause(500);
        ASSERT_TRUE(program.Measure());
    }
    void TearDown() override {
        if (program.Running()) {
            EXPECT_EQ(program.Exit(), 0);
        }
    }

    // Clicks the link to `target` on the page shown now, `current`; a page
    // with a fragment takes the first click as a copy, so the text is
    // clicked first.
    void Follow(const std::string& current, const std::string& target) {
        const std::vector<std::string> targets = LinkTargets(ReadFile(program.PagePath(current)));
        auto found = std::find(targets.begin(), targets.end(), target);
        ASSERT_NE(found, targets.end()) << current << " has no link to " << target;
        Click(program.Guide().left + 40, program.Guide().top + 6);
        Pause(300);
        std::vector<Rect> links = LinksShown(program.WaitForGuide());
        if (links.size() != targets.size()) {
            // A long page: its last link, at its end.
            ASSERT_EQ(target, targets.back()) << current << "'s link to " << target << " is not in the pane";
            // The wheel is tried again while the page has not yet scrolled.
            for (int attempt = 0; attempt < 3; ++attempt) {
                ScrollGuide(5);
                links = LinksShown(program.WaitForGuide());
                if (!links.empty()) break;
            }
            ASSERT_FALSE(links.empty()) << "no link at the end of " << current;
            links.erase(links.begin(), links.end() - 1);
            found = targets.end() - 1;
        }
        const Rect& link = links[std::size_t(found - targets.begin()) - (targets.size() - links.size())];
        // The router writes the target page anew when the click reaches it
        // (the template's page alone is supplied as it is, and reached from
        // the welcome page, which has no fragment to copy); a click the page
        // took as a copy is repeated once.
        if (target == "template.html") {
            Click(link.left + 4, link.CentreY());
            MovePointer(program.Margin().right + 200, program.Margin().top + 10);
            return;
        }
        const std::string path = program.PagePath(target);
        const auto written = [&path] {
            std::error_code ignored;
            return std::filesystem::last_write_time(path, ignored);
        };
        const auto before = written();
        for (int attempt = 0; attempt < 2 && written() == before; ++attempt) {
            Click(link.left + 4, link.CentreY());
            MovePointer(program.Margin().right + 200, program.Margin().top + 10);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (written() == before && std::chrono::steady_clock::now() < deadline) Pause(50);
        }
        ASSERT_NE(written(), before) << "the click on the link to " << target << " did not reach it";
    }

    // The links the pane shows, without what the game's picture holds: a
    // figure may have a link's colour.
    std::vector<Rect> LinksShown(const Screenshot& shot) const {
        std::vector<Rect> links;
        for (const Rect& link : program.Links(shot))
            if (!InPicture(shot, program.Guide(), link))
                links.push_back(link);
        return links;
    }

    // The wheel over the guide's text: 5 scrolls down to the page's end, 4
    // up to its top.
    void ScrollGuide(int button) {
        MovePointer(program.Guide().left + 8, program.Guide().CentreY());
        ::Run("xdotool click --repeat 15 --delay 30 " + std::to_string(button));
        MovePointer(program.Margin().right + 200, program.Margin().top + 10);
    }

    // Waits until the pane shows at least `sky` pixels of the picture,
    // scrolling the page to its end for a step's picture below its text.
    Screenshot WaitForPicture(const std::string& page, int sky, bool below) {
        if (below) ScrollGuide(5);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Screenshot shot = TakeScreenshot();
        while (SkyPixels(shot, program.Guide()) < sky) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the picture of " << page << " did not show within 10 s";
                break;
            }
            Pause(100);
            shot = TakeScreenshot();
        }
        return shot;
    }

    LumoStudioWindow program{kAppDir, kArtifacts};
};

TEST_F(GamePictureWindow, EachStepsPageShowsTheGameItLeadsTo) {
    // A 320 x 240 picture is 76 800 pixels, mostly sky; the home page's is
    // a quarter of that.
    constexpr int kHome = 4000;
    const Stop course[] = {
        {"template.html"}, {"index.html", kHome},
        {"add_character.html", 30000}, {"disp_character.html", 30000, "picture-1-figure-placed"}, {"index.html", kHome},
        {"addition0.html"}, {"operate_character0.html", 30000, "picture-2-figure-walked"}, {"index.html", kHome},
        {"add_character.html", 30000}, {"disp_character.html", 30000, "picture-3-two-figures"}, {"index.html", kHome},
        {"ground.html"}, {"add_ground.html", 10000}, {"disp_ground.html", 10000, "picture-4-ground-with-hills"}, {"index.html", kHome},
        {"change_camera.html"}, {"change_move_camera0.html", 10000, "picture-5-follow-camera"}, {"index.html", kHome},
        {"sound.html"}, {"play_sound_file.html"}, {"index.html", kHome},
        {"ground.html"}, {"movable_range.html", 10000, "picture-6-range"},
        {"index.html", kHome, "picture-7-home"},
        {"deletion1.html"}, {"erase_character1.html", 10000, "picture-8-deletion"},
    };
    std::string current = "index.html";
    program.WaitForGuide();
    for (const Stop& stop : course) {
        SCOPED_TRACE(stop.page);
        Follow(current, stop.page);
        if (HasFatalFailure()) return;
        current = stop.page;
        const std::string page = ReadFile(program.PagePath(current));
        const bool hasPicture = page.find("<div class=\"game-picture\"") != std::string::npos;
        EXPECT_EQ(hasPicture, stop.sky > 0) << "a picture where one belongs, none elsewhere";
        if (stop.sky == 0) {
            program.WaitForGuide();
            continue;
        }
        const bool below = current != "index.html";
        WaitForPicture(current, stop.sky, below);
        if (stop.kept) program.Stage(stop.kept);
        if (below) ScrollGuide(4);
    }
    EXPECT_EQ(program.ErrorOutput().find("could not be made"), std::string::npos) << program.ErrorOutput();
}

}  // namespace
