// The game's pictures on the guide's pages, each figure beside its floor:
//  1. a routed click with the pictures on (the page's line added) beside
//     the same click with them off, after walks of 100 and 10 000 steps;
//     beside them, what the view's thread does for the picture once the
//     page is on its way (the picture asked for);
//  2. page shown to picture shown for the richest guided script, with no
//     picture kept: the render through our compiler and run-time, beside
//     the floor of compiling the same script and running the run-time on it
//     once by hand for the same frames.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "Compiler.h"
#include "ExpectedScript.h"
#include "GamePictures.h"
#include "GuidePageTable.h"
#include "GuideWalk.h"
#include "PageRouter.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path kRoot = fs::temp_directory_path() / ("game-picture-bench-" + std::to_string(getpid()));
const std::string kRuntime = LUMO_APP_DIR "/hsp3.exe";
const std::string kGameData = LUMO_APP_DIR "/Default";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

RenderTools Tools() { return {kRuntime, kGameData, (kRoot / "tmp").string()}; }

void RoutedClicks() {
    std::string error;
    const std::vector<std::size_t> sizes = {100, 10000};
    const std::vector<WalkSnapshot> walk = WalkSnapshots(sizes, error);
    if (walk.empty()) {
        std::printf("the walk went wrong: %s\n", error.c_str());
        return;
    }
    std::printf("%-8s %-28s %12s %12s %7s %10s\n", "history", "page", "on_us", "off_us", "ratio", "ask_us");
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const std::string folder = (kRoot / "pages").string();
        GamePictures pictures(Tools(), (kRoot / "cache").string(), nullptr);
        const PageRouter plain(GuidePageTable(), folder);
        const PageRouter withPictures(GuidePageTable(), folder, [&](std::string& page, const PageRow& row, const GuideState& s) {
            pictures.AddToPage(page, row.type, s);
        });
        GuideState on = walk[i].state, off = walk[i].state;
        const std::string url = PageUrl(folder, walk[i].next);
        constexpr int kClicks = 300;
        double onMs = 0, offMs = 0, askMs = 0;
        for (int click = 0; click < kClicks; ++click) {
            // Each side goes first in every other click, so that neither has
            // the warmer caches.
            const auto timed = [](const PageRouter& router, const std::string& u, GuideState& g) {
                const auto start = Clock::now();
                router.Route(u, g);
                return Ms(Clock::now() - start);
            };
            if (click % 2 == 0) {
                offMs += timed(plain, url, off);
                onMs += timed(withPictures, url, on);
            } else {
                onMs += timed(withPictures, url, on);
                offMs += timed(plain, url, off);
            }
            // The view asks for the picture once the page is on its way, off
            // the click; the worker is let finish before the next click, so
            // that the clicks are timed on an idle machine alike.
            const auto asked = Clock::now();
            pictures.RenderWaiting(on, [](const PictureReady&) {});
            askMs += Ms(Clock::now() - asked);
            pictures.WaitIdle();
        }
        std::printf("%-8zu %-28s %12.1f %12.1f %7.2f %10.1f\n", sizes[i], url.substr(url.rfind('/') + 1).c_str(),
                    onMs / kClicks * 1000, offMs / kClicks * 1000, onMs / offMs, askMs / kClicks * 1000);
        pictures.WaitIdle();
    }
}

// The course of the guided game with every feature: its last page (the
// range) shows the richest script; the follow camera's page is the richest
// loop.
std::vector<PageVisit> Course(StepType last) {
    using S = StepType;
    const std::vector<PageVisit> all = {
        {S::index}, {S::template_}, {S::index},
        {S::add_character}, {S::disp_character}, {S::index},
        {S::addition, 0}, {S::animation_character, 0}, {S::pose_character, 0}, {S::progress_character, 0},
        {S::addition, 0}, {S::operate_character, 0}, {S::addition, 0}, {S::conflict_character, 0},
        {S::add_character}, {S::disp_character}, {S::index},
        {S::addition, 1}, {S::animation_character, 1}, {S::pose_character, 1}, {S::progress_character, 1},
        {S::addition, 1}, {S::random_move, 1}, {S::addition, 1}, {S::conflict_character, 1},
        {S::sound}, {S::play_sound_file},
        {S::ground}, {S::add_ground}, {S::disp_ground}, {S::ground}, {S::intersect_ground},
        {S::change_camera}, {S::change_move_camera, 0},
        {S::ground}, {S::movable_range},
    };
    std::vector<PageVisit> visits;
    for (const PageVisit& visit : all) {
        visits.push_back(visit);
        if (visit.type == last)
            break;
    }
    return visits;
}

// The floor: the same script compiled and run once by hand for the plan's
// last shot, its screenshot read back.
double ByHand(const std::vector<std::string>& lines, const PicturePlan& plan) {
    const auto start = Clock::now();
    const fs::path folder = kRoot / "hand";
    fs::create_directories(folder);
    std::string script;
    for (const std::string& line : lines)
        script += line + "\r\n";
    const CompileOutput compiled = CompileSource(script, "Default.hsp", [](const std::string&) { return std::nullopt; });
    std::ofstream(folder / "obj", std::ios::binary) << compiled.object;
    std::string command = "cd '" + folder.string() + "' && exec '" + kRuntime + "' obj --frames " +
                          std::to_string(plan.shotFrames.back()) + " --screenshot shot.png >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        std::printf("the run by hand failed\n");
    return Ms(Clock::now() - start);
}

void PageToPicture(const char* what, StepType last) {
    const std::string folder = (kRoot / "pages").string();
    std::vector<double> shown, floor;
    for (int sample = 0; sample < 7; ++sample) {
        const fs::path cache = kRoot / ("cache-" + std::to_string(sample));
        GamePictures pictures(Tools(), cache.string(), [](const std::string& text) { std::printf("%s\n", text.c_str()); });
        const PageRouter router(GuidePageTable(), folder, [&](std::string& page, const PageRow& row, const GuideState& s) {
            pictures.AddToPage(page, row.type, s);
        });
        GuideState state;
        for (const PageVisit& visit : Course(last))
            router.Route(PageUrl(folder, visit), state);
        std::mutex mutex;
        std::condition_variable done;
        bool ready = false;
        const auto start = Clock::now();
        Clock::time_point end;
        pictures.RenderWaiting(state, [&](const PictureReady&) {
            const std::lock_guard<std::mutex> lock(mutex);
            end = Clock::now();
            ready = true;
            done.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return ready; })) {
            std::printf("%s: no picture\n", what);
            return;
        }
        shown.push_back(Ms(end - start));
        lock.unlock();
        floor.push_back(ByHand(ExpectedScriptOf(state).lines, *PicturePlanOf(last)));
    }
    std::printf("%-34s %10.1f %10.1f %7.2f %s\n", what, Median(shown), Median(floor), Median(shown) / Median(floor),
                Median(shown) < 300 ? "under 300 ms" : "OVER 300 ms");
}

}  // namespace

int main() {
    fs::create_directories(kRoot / "tmp");
    std::printf("-- a routed click, the pictures on beside off (us per click)\n");
    RoutedClicks();
    std::printf("\n-- page shown to picture shown, no picture kept (median of 7, ms; floor: compile and one run by hand)\n");
    std::printf("%-34s %10s %10s %7s\n", "page", "shown_ms", "floor_ms", "ratio");
    PageToPicture("the range (richest script, still)", StepType::movable_range);
    PageToPicture("the follow camera (loop of 12)", StepType::change_move_camera);
    fs::remove_all(kRoot);
}
