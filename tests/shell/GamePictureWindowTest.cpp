// The game's picture on the guide's pages, in the real program under Xvfb:
// links followed by clicks as a person follows them, each picture waited
// for on the screen, a screenshot of every kind of page kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowTest.h"

namespace {

using namespace std::chrono_literals;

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

// The pixels of the pane but for the picture's box and the strip where the
// scroll bar comes and fades, alike in both shots.
bool SameAround(const Screenshot& a, const Screenshot& b, const Rect& pane, const Rect& picture) {
    constexpr int kScrollBarStrip = 24;
    for (int y = pane.top; y <= pane.bottom; ++y)
        for (int x = pane.left; x <= pane.right - kScrollBarStrip; ++x) {
            if (x >= picture.left && x <= picture.right && y >= picture.top && y <= picture.bottom) continue;
            const Rgb p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
        }
    return true;
}

// The run-time of the test's program folder, held back while the test
// holds the pictures, so that a picture arrives when the test lets it: a
// page can be read and scrolled before. The stand-in looks for the hold
// every 20 ms and gives up waiting after a minute, so that a test that
// fails never leaves a render waiting for ever.
class HeldRuntime {
public:
    HeldRuntime()
        : m_runtime(TestAppDir() + "/hsp3.exe"), m_real(TestAppDir() + "/hsp3-unheld.exe"), m_hold(TestAppDir() + "/pictures-held") {
        std::filesystem::rename(m_runtime, m_real);
        std::ofstream(m_hold).flush();
        std::ofstream(m_runtime) << "#!/bin/sh\nn=0\nwhile [ -e '" << m_hold << "' ] && [ $n -lt 3000 ]; do sleep 0.02; n=$((n+1)); done\n"
                                 << "exec '" << m_real << "' \"$@\"\n";
        std::filesystem::permissions(m_runtime, std::filesystem::perms::owner_all);
    }
    ~HeldRuntime() {
        Release();
        std::filesystem::rename(m_real, m_runtime);
    }
    HeldRuntime(const HeldRuntime&) = delete;
    HeldRuntime& operator=(const HeldRuntime&) = delete;

    void Release() {
        std::error_code ignored;
        std::filesystem::remove(m_hold, ignored);
    }

private:
    std::string m_runtime, m_real, m_hold;
};

// A page to reach; when it shows a picture, the least number of sky pixels
// the picture shows, and the name its screenshot is kept under if it is one
// to look at.
struct Stop {
    const char* page;
    int sky = 0;
    const char* kept = nullptr;
};

class GamePictureWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::filesystem::remove(TestAppDir() + "/LumoStudioHTML/index.html");
        ASSERT_TRUE(Start()) << program->ErrorOutput();
        // A taller window than the others' shows more of each page.
        ::Run("xdotool windowsize --sync " + program->Window() + " 1200 780");
        Settled(ScreenArea());
        ASSERT_TRUE(Until("the panes of the taller window", [&] { return program->Measure(); }));
    }
    void TearDown() override {
        if (!program) return;
        program->CloseNotices();
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // Clicks the link to `target` on the page shown now, `current`; a page
    // with a fragment takes the first click as a copy, so the text is
    // clicked first.
    void Follow(const std::string& current, const std::string& target) {
        const std::vector<std::string> targets = LinkTargets(ReadFile(program->PagePath(current)));
        auto found = std::find(targets.begin(), targets.end(), target);
        ASSERT_NE(found, targets.end()) << current << " has no link to " << target;
        Click(program->Guide().left + 40, program->Guide().top + 6);
        MovePointerAway();
        std::vector<Rect> links = LinksShown(GuideStill());
        if (links.size() != targets.size()) {
            // A long page: its last link, at its end.
            ASSERT_EQ(target, targets.back()) << current << "'s link to " << target << " is not in the pane";
            // The wheel is tried again while the page has not yet scrolled.
            ASSERT_TRUE(Until("a link at the end of " + current, [&] {
                ScrollGuide(5);
                links = LinksShown(GuideStill());
                return !links.empty();
            }));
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
            MovePointerAway();
            return;
        }
        const std::string path = program->PagePath(target);
        const auto written = [&path] {
            std::error_code ignored;
            return std::filesystem::last_write_time(path, ignored);
        };
        const auto before = written();
        const auto reached = [&] { return written() != before; };
        Click(link.left + 4, link.CentreY());
        MovePointerAway();
        if (!Eventually(reached, 10s)) {
            Click(link.left + 4, link.CentreY());
            MovePointerAway();
            ASSERT_TRUE(Until("the click on the link to " + target + " to reach it", reached));
        }
    }

    // A shot of the pane once the page has stopped changing but for its
    // picture, which shows the game running: a figure may walk there.
    Screenshot GuideStill() {
        const Rect& pane = program->Guide();
        Screenshot last = TakeScreenshot();
        auto since = std::chrono::steady_clock::now();
        Until("the page in the guide pane to stop changing beside its picture", [&] {
            Screenshot next = TakeScreenshot();
            const auto now = std::chrono::steady_clock::now();
            const Rect picture = next.Find(pane, [](const Rgb& c) { return IsSky(c) || IsGround(c); });
            for (int y = pane.top; y <= pane.bottom && since != now; ++y)
                for (int x = pane.left; x <= pane.right; ++x) {
                    if (x >= picture.left && x <= picture.right && y >= picture.top && y <= picture.bottom) continue;
                    const Rgb a = next.At(x, y), b = last.At(x, y);
                    if (a.r != b.r || a.g != b.g || a.b != b.b) {
                        since = now;
                        break;
                    }
                }
            last = std::move(next);
            return now - since >= 400ms;
        });
        return last;
    }

    // The links the pane shows, without what the game's picture holds: a
    // figure may have a link's colour.
    std::vector<Rect> LinksShown(const Screenshot& shot) const {
        std::vector<Rect> links;
        for (const Rect& link : program->Links(shot))
            if (!InPicture(shot, program->Guide(), link))
                links.push_back(link);
        return links;
    }

    // The wheel over the guide's text: 5 scrolls down to the page's end, 4
    // up to its top.
    void ScrollGuide(int button) {
        MovePointer(program->Guide().left + 8, program->Guide().CentreY());
        ::Run("xdotool click --repeat 15 --delay 30 " + std::to_string(button));
        MovePointerAway();
    }

    // Waits until the pane shows at least `sky` pixels of the picture,
    // scrolling the page to its end for a step's picture below its text:
    // again on each look, since the page the click led to may not yet be in
    // the pane when its file is written.
    Screenshot WaitForPicture(const std::string& page, int sky, bool below) {
        Screenshot shot;
        Until("the picture of " + page, [&] {
            if (below) ScrollGuide(5);
            shot = TakeScreenshot();
            return SkyPixels(shot, program->Guide()) >= sky;
        });
        return shot;
    }
};

// A reader who has scrolled down a long page stays where he is when its
// picture arrives: the picture fills its space in place, and the text
// around it does not move.
TEST_F(GamePictureWindow, APictureArrivingLateLeavesThePageWhereItWasScrolled) {
    const Stop course[] = {
        {"template.html"}, {"index.html", 4000},
        {"add_character.html", 30000}, {"disp_character.html", 30000}, {"index.html", 4000},
        {"addition0.html"},
    };
    std::string current = "index.html";
    GuideStill();
    for (const Stop& stop : course) {
        SCOPED_TRACE(stop.page);
        Follow(current, stop.page);
        if (HasFatalFailure()) return;
        current = stop.page;
        if (stop.sky > 0) WaitForPicture(current, stop.sky, current != "index.html");
        if (current != "index.html") ScrollGuide(4);
    }

    const Rect& pane = program->Guide();
    HeldRuntime held;
    Follow(current, "operate_character0.html");
    if (HasFatalFailure()) return;
    // The page's end shows its one link, home; the wheel is tried again
    // while the page has not yet loaded or scrolled.
    Screenshot before;
    ASSERT_TRUE(Until("the end of operate_character0.html in the pane", [&] {
        ScrollGuide(5);
        before = GuideStill();
        return LinksShown(before).size() == 1;
    }));
    ASSERT_LT(SkyPixels(before, pane), 1000) << "the picture came while it was held back";
    TakeScreenshot(Artifacts() + "/picture-held-back.png");

    held.Release();
    Screenshot after;
    const Rect top{pane.left, pane.top, pane.right, pane.top + 150};
    Until("the picture of operate_character0.html, or the page to move", [&] {
        after = TakeScreenshot();
        return SkyPixels(after, pane) >= 30000 || !SameAround(before, after, top, Rect{});
    });
    TakeScreenshot(Artifacts() + "/picture-arrived-in-place.png");
    EXPECT_GE(SkyPixels(after, pane), 30000) << "the picture is not in the pane where the page was scrolled to";
    const Rect picture = after.Find(pane, [](const Rgb& c) { return IsSky(c) || IsGround(c); });
    EXPECT_TRUE(SameAround(before, after, pane, picture)) << "the page moved when its picture arrived";
}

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
    GuideStill();
    for (const Stop& stop : course) {
        SCOPED_TRACE(stop.page);
        Follow(current, stop.page);
        if (HasFatalFailure()) return;
        current = stop.page;
        const std::string page = ReadFile(program->PagePath(current));
        const bool hasPicture = page.find("<div class=\"game-picture\"") != std::string::npos;
        EXPECT_EQ(hasPicture, stop.sky > 0) << "a picture where one belongs, none elsewhere";
        if (stop.sky == 0) {
            GuideStill();
            continue;
        }
        const bool below = current != "index.html";
        WaitForPicture(current, stop.sky, below);
        if (stop.kept) {
            GuideStill();
            TakeScreenshot(Artifacts() + "/" + stop.kept + ".png");
        }
        if (below) ScrollGuide(4);
    }
    EXPECT_EQ(program->ErrorOutput().find("could not be made"), std::string::npos) << program->ErrorOutput();
}

}  // namespace
