/*
 * Walks a fixed course of guide pages through a PageRouter whose page hook is
 * GamePictures::AddToPage, then has the waiting picture made and checks what comes out. Visit
 * routes with m_state, and RenderAndWait must follow it, since it asks for the picture of the
 * state reached. The callbacks for finished pictures and log lines fill shared lists under
 * m_mutex, which the tests read after the wait. One test compares pictures with a separate render
 * by HandRender; the others cover reuse, the user's folder and a failing run-time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "Compiler.h"
#include "ExpectedScript.h"
#include "GamePictures.h"
#include "GuideVisits.h"
#include "PageRouter.h"
#include "PictureFrames.h"
#include "PictureLine.h"

namespace fs = std::filesystem;

namespace {

// Copied both into the Default folder and into HandRender's folder, so the two renders work from
// the same data.
const char* const kGameData[] = {"Bgm.mp3", "Catch.wav", "Ground.mqo"};

// The visits of the course up to and including the n-th visit of `step`.
std::vector<GuideVisit> CourseTo(StepType step, int nth = 1) {
    std::vector<GuideVisit> visits;
    for (const GuideVisit& visit : kGuidedCourse) {
        visits.push_back(visit);
        // The countdown runs only on a matching step, as && skips it otherwise. For index with nth
        // 6, the five earlier index visits bring it to 1 and the last visit of the course brings
        // it to 0, so the whole course is returned.
        if (visit.type == step && --nth == 0)
            return visits;
    }
    ADD_FAILURE() << "the course never reaches step " << Code(step);
    return visits;
}

// A program folder whose Default is the user's, with the game's data files;
// the pictures are kept and made elsewhere.
class GamePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so the tests of this fixture do not share a folder. It is
        // cleared first because a failed run leaves its folder in place.
        m_root = fs::path(PICTURES_TEST_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(Default());
        fs::create_directories(m_root / "pages");
        fs::create_directories(Temp());
        for (const char* file : kGameData)
            fs::copy_file(fs::path(GAME_DATA_DIR) / file, Default() / file);
        m_tools = {HSP3_EXE, Default().string(), Temp().string()};
    }
    void TearDown() override {
        // Destroyed here rather than with the fixture: members go in reverse order, so the mutex
        // and the lists that the callbacks write to would be gone before m_pictures. It also comes
        // before its folders are removed.
        m_pictures.reset();
        if (!HasFailure())
            fs::remove_all(m_root);
    }

    fs::path Default() const { return m_root / "program" / "Default"; }
    fs::path Temp() const { return m_root / "tmp"; }
    fs::path Cache() const { return m_root / "cache"; }

    // Built on first use from m_tools as they are then. A change to the tools must therefore come
    // before the first visit, or after m_pictures.reset().
    GamePictures& Pictures() {
        if (!m_pictures)
            m_pictures = std::make_unique<GamePictures>(m_tools, Cache().string(), [this](const std::string& text) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_logged.push_back(text);
            });
        return *m_pictures;
    }

    // The pages visited as the view's router routes them; the last page's bytes.
    std::string Visit(const std::vector<GuideVisit>& visits) {
        // The router is made anew for each call, while m_state and the GamePictures carry on. A
        // test that starts the course over must reset m_state itself.
        const PageRouter router(GuidePageTable(), (m_root / "pages").string(),
                                [this](std::string& page, const PageRow& row, const GuideState& state) {
                                    Pictures().AddToPage(page, row.type, state);
                                });
        std::string url;
        for (const GuideVisit& visit : visits) {
            url = VisitUrl((m_root / "pages").string(), visit);
            EXPECT_EQ(router.Route(url, m_state).outcome, NavigationOutcome::Routed) << url;
        }
        // Reads the page of the last visit, so visits must hold at least one.
        return FileBytes(*LocalPathOfFileUrl(url));
    }

    // Asks for the picture the latest page waits for and waits until it is
    // there, or could not be made.
    void RenderAndWait() {
        Pictures().RenderWaiting(m_state, [this](const PictureReady& ready) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // Both lists grow under one lock, so m_readyOn[i] is the thread that delivered
            // m_ready[i].
            m_ready.push_back(ready);
            m_readyOn.push_back(std::this_thread::get_id());
        });
        // Without this wait the tests would read Ready() and Logged() while the picture was still
        // being made.
        Pictures().WaitIdle();
    }

    // From now on the run-time fails, and notes every start of it.
    void UseFailingRuntime() {
        const fs::path failing = m_root / "failing-runtime";
        // Each start appends one line before failing, which is what RuntimeStarts counts. The
        // temporary stream closes at the end of this statement, so the script is whole and no
        // longer open for writing when it is run.
        std::ofstream(failing) << "#!/bin/sh\necho started >> '" << Starts().string() << "'\nexit 1\n";
        fs::permissions(failing, fs::perms::owner_all);
        m_tools.runtimeProgram = failing.string();
    }
    fs::path Starts() const { return m_root / "runtime-starts"; }
    std::size_t RuntimeStarts() const {
        // The file first appears when the run-time is started, so a missing file means no starts.
        const std::string starts = fs::exists(Starts()) ? FileBytes(Starts()) : std::string();
        return static_cast<std::size_t>(std::count(starts.begin(), starts.end(), '\n'));
    }

    // Returns a copy made under the lock, so the caller can go through it without holding m_mutex.
    std::vector<PictureReady> Ready() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_ready;
    }
    std::vector<std::string> Logged() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_logged;
    }

    fs::path m_root;
    RenderTools m_tools;
    GuideState m_state;
    std::unique_ptr<GamePictures> m_pictures;
    std::mutex m_mutex;
    std::vector<PictureReady> m_ready;
    std::vector<std::thread::id> m_readyOn;
    std::vector<std::string> m_logged;
};

// The test's own reading of a screenshot made small: each target pixel the
// rounded mean of the square of source pixels it stands for.
RgbFrame Averaged(const RgbFrame& shot, std::int32_t width) {
    // One factor serves both directions, so shot.width should be a whole multiple of width: a shot
    // of 640 by 480 brought to width 320 gives f = 2 and a frame of 320 by 240.
    const std::int32_t f = shot.width / width;
    RgbFrame out{width, shot.height / f, {}};
    for (std::int32_t y = 0; y < out.height; ++y)
        for (std::int32_t x = 0; x < out.width; ++x)
            for (std::int32_t c = 0; c < 3; ++c) {
                int sum = 0;
                for (std::int32_t dy = 0; dy < f; ++dy)
                    for (std::int32_t dx = 0; dx < f; ++dx)
                        sum += shot.rgb[static_cast<std::size_t>(((y * f + dy) * shot.width + x * f + dx) * 3 + c)];
                // Adding half the divisor rounds to nearest. With f = 2, a sum of 10 gives (10 +
                // 2) / 4 = 3 for a mean of 2.5, and a sum of 9 gives 11 / 4 = 2. The loop order
                // appends the bytes row by row, three to a pixel.
                out.rgb.push_back(static_cast<std::uint8_t>((sum + f * f / 2) / (f * f)));
            }
    return out;
}

// The script compiled and run by hand, the way a user's run in the test
// mode would: its first shot.
RgbFrame HandRender(const fs::path& folder, const std::vector<std::string>& lines, const PicturePlan& plan) {
    fs::create_directories(folder);
    // Existing files are overwritten because one test calls this several times with the same
    // folder.
    for (const char* file : kGameData)
        fs::copy_file(fs::path(GAME_DATA_DIR) / file, folder / file, fs::copy_options::overwrite_existing);
    std::string script;
    for (const std::string& line : lines)
        script += line + "\r\n";
    const CompileOutput compiled = CompileSource(script, "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(compiled.problems.empty());
    std::ofstream(folder / "obj", std::ios::binary) << compiled.object;
    const std::string frames = std::to_string(plan.shotFrames[0]);
    // Leak detection is turned off so that, in a build with the address sanitizer, a leak report
    // cannot turn a good run into a failing exit status.
    std::string command = "cd '" + folder.string() + "' && ASAN_OPTIONS=detect_leaks=0 '" HSP3_EXE "' obj --frames " + frames;
    // The frames count from 0, so the last one is one less than the number run: for 30 frames the
    // option reads 0-29:VK_UP and the key is down throughout.
    if (plan.upKeyHeld)
        command += " --keys 0-" + std::to_string(plan.shotFrames[0] - 1) + ":VK_UP";
    command += " --screenshot hand.png > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::optional<RgbFrame> shot = DecodeRgbPng(FileBytes(folder / "hand.png"));
    EXPECT_TRUE(shot) << "no screenshot by hand";
    // Without a shot the empty frame goes back, so the caller's comparison fails instead of
    // reading a missing value.
    return shot ? Averaged(*shot, plan.width) : RgbFrame{};
}

// The frames an animated PNG says it has; 1 for a still.
std::uint32_t FrameCount(const std::string& png) {
    // In an animated PNG the letters acTL are followed directly by the number of frames, four
    // bytes with the highest first. Hence the offset of 4 below: bytes 0, 0, 0, 12 give 12. The
    // cast keeps bytes above 127 from turning negative.
    const std::size_t actl = png.find("acTL");
    if (actl == std::string::npos)
        return 1;
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < 4; ++i)
        count = count << 8 | static_cast<unsigned char>(png[actl + 4 + i]);
    return count;
}

TEST_F(GamePicturesTest, APagesPictureIsTheRenderOfItsExpectedScript) {
    struct Case {
        const char* what;
        StepType step;
        int nth;
    };
    const Case cases[] = {
        {"the figure placed", S::disp_character, 1},
        {"the figure steered", S::operate_character, 1},
        {"the ground", S::disp_ground, 1},
        {"the range walked to", S::movable_range, 1},
        {"the home page", S::index, 6},
        {"a deletion", S::delete_random_move, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins the course again, but the GamePictures and its list of ready pictures
        // stay, which is why the count is compared with readyBefore.
        m_state = GuideState();
        const std::string page = Visit(CourseTo(c.step, c.nth));
        const PicturePlan plan = *PicturePlanOf(c.step);
        EXPECT_NE(page.find("<div class=\"game-picture\""), std::string::npos);
        const std::size_t readyBefore = Ready().size();
        RenderAndWait();
        ASSERT_EQ(Ready().size(), readyBefore + 1) << (Logged().empty() ? "" : Logged().back());
        const PictureReady ready = Ready().back();
        // The space name ties a picture to its page: the one delivered must be the one this page
        // has marked as its own.
        EXPECT_NE(page.find("data-picture=\"" + ready.space + "\""), std::string::npos) << "the page waits for another picture";
        const std::string png = FileBytes(*LocalPathOfFileUrl(ready.url));
        EXPECT_EQ(FrameCount(png), plan.shotFrames.size());
        const std::optional<RgbFrame> picture = DecodeRgbPng(png);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, plan.width);
        // HandRender makes the first shot only, so this compares pixels with that one; the number
        // of frames was checked above.
        const RgbFrame hand = HandRender(m_root / "hand", ExpectedScriptOf(m_state).lines, plan);
        // Compared as a bool so that a mismatch does not print pixel data.
        EXPECT_EQ(picture->rgb == hand.rgb, true) << "the picture is not the script's own render";
    }
}

TEST_F(GamePicturesTest, APageSeenAgainOrTheSameScriptReachedAgainRendersNothing) {
    const std::string first = Visit(CourseTo(S::disp_character));
    EXPECT_EQ(first.find("<img"), std::string::npos) << "a picture not made yet is no image";
    RenderAndWait();
    ASSERT_EQ(Ready().size(), 1u);
    const fs::path kept = *LocalPathOfFileUrl(Ready()[0].url);
    const std::string bytes = FileBytes(kept);

    // Another start, whose run-time would fail, led to the same script by
    // the same pages: the kept picture comes, and no render is tried. Even
    // a kept picture is looked for off the caller's thread, which only asks.
    m_pictures.reset();
    UseFailingRuntime();
    // The state starts over too, so the same visits lead to the same script and hence to the kept
    // picture.
    m_state = GuideState();
    const std::string again = Visit(CourseTo(S::disp_character));
    RenderAndWait();
    EXPECT_EQ(RuntimeStarts(), 0u) << "a render was tried for a kept picture";
    ASSERT_EQ(Ready().size(), 2u);
    EXPECT_EQ(Ready()[1].url, Ready()[0].url);
    // The test's own thread made the request, so another id shows that the picture was delivered
    // from elsewhere.
    EXPECT_NE(m_readyOn[1], std::this_thread::get_id());
    EXPECT_NE(again.find("data-picture=\"" + Ready()[1].space + "\""), std::string::npos);
    EXPECT_TRUE(Logged().empty()) << Logged()[0];
    EXPECT_EQ(FileBytes(kept), bytes);
    // A single entry in the cache folder shows that the second delivery stored no further copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(Cache()), fs::directory_iterator()), 1);
}

// What a folder holds: every file's bytes and time, every folder's name.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        struct stat st {};
        stat(entry.path().c_str(), &st);
        // The time is kept to the nanosecond beside the bytes, so a file rewritten with the same
        // content still shows as changed. For a folder, the time shows entries added or removed.
        contents[name] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                         (entry.is_regular_file() ? FileBytes(entry.path()) : std::string("folder"));
    }
    return contents;
}

TEST_F(GamePicturesTest, TheUsersDefaultFolderIsUntouchedAndNothingIsLeftBehind) {
    // Taken before the first visit, and so before a GamePictures exists.
    const auto before = Contents(Default());
    for (const StepType step : {S::disp_character, S::progress_character, S::movable_range}) {
        Visit(CourseTo(step));
        RenderAndWait();
    }
    EXPECT_EQ(Ready().size(), 3u);
    EXPECT_EQ(Contents(Default()), before);
    EXPECT_TRUE(fs::is_empty(Temp())) << "a private folder was left behind";
}

TEST_F(GamePicturesTest, AFailingRenderLeavesTheCleanPageAndIsLoggedOnce) {
    // Must come before the first Visit, which builds the GamePictures from the tools.
    UseFailingRuntime();

    const std::string page = Visit(CourseTo(S::disp_character));
    RenderAndWait();
    EXPECT_EQ(RuntimeStarts(), 1u);
    EXPECT_TRUE(Ready().empty());
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_NE(Logged()[0].find("did not end well"), std::string::npos) << Logged()[0];

    // The page keeps its empty space; seen again, it is neither tried nor
    // logged again.
    EXPECT_EQ(page.find("<img"), std::string::npos);
    // Only the state is reset here. The GamePictures stays, so this covers a repeat within one
    // lifetime, unlike the reuse test, which makes a new one.
    m_state = GuideState();
    const std::string again = Visit(CourseTo(S::disp_character));
    EXPECT_EQ(again.find("<img"), std::string::npos);
    RenderAndWait();
    EXPECT_EQ(RuntimeStarts(), 1u) << "a picture that could not be made was tried again";
    EXPECT_EQ(Logged().size(), 1u);
    // The cache folder may be missing or empty after a failure; both count as nothing kept.
    EXPECT_FALSE(fs::exists(Cache()) && !fs::is_empty(Cache()));
    EXPECT_TRUE(fs::is_empty(Temp()));
}

}  // namespace
