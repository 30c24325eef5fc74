/*
 * Runs the compiled guided script in the HSP3 executable's test mode and judges it by what the run
 * leaves behind: a JSON trace with a line for each frame, a final state, WAVE files and PNG
 * pictures. The GuidedGame fixture plays one long game and shares its parsed output among its
 * tests, while the other tests prepare folders and runs of their own. Frames with a catch are
 * found from the sound list in the final state, and the motion checks leave them out. Trace entry
 * k holds frame k + 1, an offset the comparisons depend on.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <set>
#include <sstream>

#include "Compiler.h"
#include "GuidedGame.h"
#include "Json.h"
#include "RuntimeProcess.h"
#include "Standalone.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = RUNTIME_TEST_DIR;

// The heading is in degrees. Mesh stores its vertices in this type too, with a heading of 0 that
// nothing reads.
struct Place {
    double x, y, z, heading;
};

// The include reader answers nullopt to every name, so a script given here must stand alone.
// Problems are recorded without stopping, since a function that returns a value cannot use ASSERT;
// the object comes back even then.
std::string Compiled(const std::string& source) {
    const CompileOutput out = CompileSource(source, "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(out.problems.empty()) << "the compiler found " << out.problems.size() << " problems, the first on line "
                                      << (out.problems.empty() ? 0 : out.problems[0].line);
    return out.object;
}

const char* const kGameData[] = {"Bgm.mp3", "Catch.wav", "Ground.mqo"};

// A folder laid out as the bridge leaves Default: the script, its object,
// and the data files the build made (the figures' model and motion files
// are not there, which is no error).
fs::path GameFolder(const std::string& name) {
    // The parent folder goes as a whole, so no trace, state or picture of an earlier run can be
    // taken for a new one. Tests that may run at the same time therefore need different names.
    const fs::path dir = kRoot / name / "Default";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir / "sound");
    const std::string script = GuidedGameScript();
    // SetUpTestSuite later compares this copy with the current script to decide whether a kept run
    // still counts.
    WriteFileBytes(dir / "hsptmp", script);
    WriteFileBytes(dir / "obj", Compiled(script));
    for (const char* file : kGameData)
        fs::copy_file(fs::path(GAME_DATA_DIR) / file, dir / file);
    return dir;
}

// The ground's mesh as the test reads Ground.mqo for itself: its vertices
// and triangles, and the height of the surface at a place.
class Mesh {
public:
    // Each block starts with a line that gives its count, and the inner loop then takes that many
    // lines. Face indices are used as they stand, so the file must hold a single mesh. A face that
    // is not a triangle is passed over, which is why the hill test checks Faces() before it
    // compares heights.
    explicit Mesh(const fs::path& file) {
        std::istringstream in(ReadFileBytes(file));
        for (std::string line; std::getline(in, line);) {
            int count = 0;
            if (std::sscanf(line.c_str(), " vertex %d {", &count) == 1)
                for (int i = 0; i < count && std::getline(in, line); ++i) {
                    double x, y, z;
                    std::sscanf(line.c_str(), "%lf %lf %lf", &x, &y, &z);
                    m_vertices.push_back({x, y, z, 0});
                }
            if (std::sscanf(line.c_str(), " face %d {", &count) == 1)
                for (int i = 0; i < count && std::getline(in, line); ++i) {
                    int a, b, c;
                    if (std::sscanf(line.c_str(), " 3 V(%d %d %d)", &a, &b, &c) == 3)
                        m_faces.push_back({a, b, c});
                }
        }
    }
    std::size_t Faces() const { return m_faces.size(); }
    // Tries every triangle and keeps the highest surface over the place. A place that no triangle
    // covers gives -1e9, which makes the test's upper bound fail there instead of passing
    // unnoticed.
    double HeightAt(double x, double z) const {
        double height = -1e9;
        for (const auto& f : m_faces) {
            const Place &a = m_vertices[std::size_t(f[0])], &b = m_vertices[std::size_t(f[1])], &c = m_vertices[std::size_t(f[2])];
            // The weights of a, b and c at the place, seen from above. With (x, z) corners a (0,
            // 0), b (10, 0), c (0, 10) and the place (2, 3), d is 100, wa 0.5, wb 0.2 and c gets
            // the remaining 0.3. The place is inside when no weight is negative; the 1e-9 keeps a
            // place on a shared edge from falling between two triangles.
            const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            const double wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
            const double wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
            if (wa >= -1e-9 && wb >= -1e-9 && wa + wb <= 1 + 1e-9)
                height = std::max(height, wa * a.y + wb * b.y + (1 - wa - wb) * c.y);
        }
        return height;
    }

private:
    std::vector<Place> m_vertices;
    std::vector<std::array<int, 3>> m_faces;
};

// The samples of the channels alternate, so one stereo frame takes two entries.
struct Wave {
    unsigned channels = 0, rate = 0;
    std::vector<std::int16_t> samples;
};

// A WAVE file as the test mode writes it: the header of 44 bytes, then the samples.
Wave ReadWave(const fs::path& file) {
    const std::string bytes = ReadFileBytes(file);
    Wave w;
    // A file too short for its header gives an empty Wave, which the tests' checks on channels or
    // sample count then turn into a failure.
    if (bytes.size() < 44)
        return w;
    // Reads n bytes with the least significant first, starting from the last: the bytes 44 AC 00
    // 00 give 0xAC44, which is 44100. The cast to unsigned char keeps a byte above 127 from
    // filling the upper bits with its sign.
    auto little = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n; i-- > 0;)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
        return v;
    };
    w.channels = little(22, 2);
    w.rate = little(24, 4);
    // Stops before a single byte left over at the end. Catch.wav is read this way too, so its
    // samples must also begin at byte 44 for the comparison with the played sound to hold.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        w.samples.push_back(static_cast<std::int16_t>(little(at, 2)));
    return w;
}

struct Trace {
    std::vector<Json> frames;  // state after frame 1, 2, ...
};

Trace ReadTrace(const fs::path& file) {
    Trace t;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        t.frames.push_back(Json::Parse(line));
    return t;
}

Place PlaceOf(const Json& state, std::size_t character) {
    const Json& c = state["characters"][character];
    return {c["position"][0].number, c["position"][1].number, c["position"][2].number, c["heading"].number};
}

// Height is left out because the ground collision changes it apart from the walk: a move of 6 in x
// and 8 in z counts as 10 on a slope as well.
double Step(const Place& a, const Place& b) { return std::hypot(b.x - a.x, b.z - a.z); }
// Whether the movable range may act on the object within its next step.
bool NearTheEdge(const Place& p, double step) { return std::fabs(p.x) > 5000 - step || std::fabs(p.z) > 5000 - step; }
// Brings the change into the range from -180 up to 180, so that passing 360 does not look like a
// big turn. From 355 to 3 it computes 188, then 188 - 180 = 8. Adding 540 rather than 180 keeps
// fmod's argument positive for headings from 0 to 360.
double Turn(const Place& a, const Place& b) {
    const double d = std::fmod(b.heading - a.heading + 540.0, 360.0) - 180.0;
    return d;
}

// The frames in which a catch moved someone: a catch sound started then.
std::set<int> CatchFrames(const Json& state) {
    std::set<int> frames;
    // The name may stand behind a path, so only its last nine characters are compared, and the
    // size test keeps compare from throwing on a shorter name. A sound's frame number counts the
    // frames finished before it, so one noted at 0 belongs to frame 1.
    for (const Json& s : state["sounds"].items)
        if (s["file"].text.size() >= 9 && s["file"].text.compare(s["file"].text.size() - 9, 9, "Catch.wav") == 0)
            frames.insert(static_cast<int>(s["frame"].number) + 1);
    return frames;
}

// Twenty-five seconds at 60 frames a second: the music goes round once.
constexpr int kFrames = 1500;

class GuidedGame : public testing::Test {
protected:
    // ctest runs every test of the suite in a process of its own: the first
    // to come runs the game, the others read what it wrote, under a lock.
    static void SetUpTestSuite() {
        // The folder must exist before the lock file is opened, because O_CREAT makes a file but
        // no folders.
        fs::create_directories(kRoot);
        const int lock = open((kRoot / "game.lock").c_str(), O_CREAT | O_RDWR, 0644);
        // Waits until a process already playing the game is done. The lock file lies above the
        // game folder, since GameFolder deletes that folder while the lock is held.
        flock(lock, LOCK_EX);
        const fs::path dir = kRoot / "game" / "Default";
        // A kept run counts only if both its results are there, its script equals the current one
        // and its state is newer than the executable. Otherwise the game is played again.
        const bool fresh = fs::exists(dir / "state.json") && fs::exists(dir / "exit.txt") && ReadFileBytes(dir / "hsptmp") == GuidedGameScript() &&
                           fs::last_write_time(dir / "state.json") > fs::last_write_time(HSP3_EXE);
        if (!fresh) {
            GameFolder("game");
            const ProcessResult run = RunIn(dir, HSP3_EXE, {"obj", "--frames", std::to_string(kFrames), "--keys",
                                                             "0-" + std::to_string(kFrames) + ":VK_UP", "--trace",
                                                             "trace.jsonl", "--state", "state.json", "--sound", "sound"});
            // Written after the program has ended, and GameFolder removed the old copy, so a
            // set-up that was cut short leaves no exit.txt and is not taken as fresh. A run that
            // failed is recorded as well, and its code and error text reach the first test.
            WriteFileBytes(dir / "exit.txt", std::to_string(run.exitCode) + "\n" + run.err);
        }
        s_exit = new std::string(ReadFileBytes(dir / "exit.txt"));
        // Everything is parsed before the lock is released, so no other process can replace the
        // files halfway through the reading.
        s_trace = new Trace(ReadTrace(dir / "trace.jsonl"));
        s_state = new Json(Json::Parse(ReadFileBytes(dir / "state.json")));
        flock(lock, LOCK_UN);
        close(lock);
    }
    static void TearDownTestSuite() {
        delete s_exit;
        delete s_trace;
        delete s_state;
    }
    static std::string* s_exit;  // the exit code, then what went to standard error
    static Trace* s_trace;
    static Json* s_state;
    const std::vector<Json>& Frames() const { return s_trace->frames; }
};

std::string* GuidedGame::s_exit = nullptr;
Trace* GuidedGame::s_trace = nullptr;
Json* GuidedGame::s_state = nullptr;

TEST_F(GuidedGame, RunsItsFramesAndEnds) {
    // The error text follows the code in the same string, so this one comparison also requires
    // standard error to be empty.
    EXPECT_EQ(*s_exit, "0\n") << "exit code and standard error";
    ASSERT_EQ(Frames().size(), static_cast<std::size_t>(kFrames));
    EXPECT_EQ((*s_state)["frame"].number, kFrames);
    EXPECT_EQ((*s_state)["title"].text, "Lumo Studio for HSP3");
    // ASSERT is used where later lines index into the list, since going on after a wrong size
    // would read entries that are not there.
    ASSERT_EQ((*s_state)["characters"].items.size(), 2u);
    ASSERT_EQ((*s_state)["grounds"].items.size(), 1u);
    EXPECT_EQ((*s_state)["grounds"][0]["faces"].number, 3200) << "Ground.mqo's mesh";
    EXPECT_FALSE((*s_state)["characters"][0]["fileFound"].flag) << "Jersey.sig is not here, and that is no error";
}

TEST_F(GuidedGame, WithTheUpKeyHeldTheSteeredObjectWalksTenAFrame) {
    const std::set<int> catches = CatchFrames(*s_state);
    int tens = 0;
    for (std::size_t k = 1; k < Frames().size(); ++k) {
        const Place before = PlaceOf(Frames()[k - 1], 0), after = PlaceOf(Frames()[k], 0);
        // Entry k is frame k + 1, the numbering CatchFrames uses. A margin of 0 is enough for this
        // object because its keys move it after the range has looked: a step from 4995 to 5005 is
        // still a full ten, and only the next one may be changed.
        if (catches.count(static_cast<int>(k) + 1) || NearTheEdge(before, 0))
            continue;
        EXPECT_NEAR(Step(before, after), 10, 1e-6) << "frame " << k + 1;
        tens += 1;
    }
    // Keeps the test from passing because nearly every frame was skipped: more than 1350 of the
    // 1500 must have been measured.
    EXPECT_GT(tens, kFrames * 9 / 10);
    EXPECT_DOUBLE_EQ(PlaceOf(Frames()[0], 0).z, -10) << "forward is away from the fixed camera's place";
}

TEST_F(GuidedGame, TheWanderingObjectWalksTwelveAFrameAndTurns) {
    const std::set<int> catches = CatchFrames(*s_state);
    int turns = 0;
    for (std::size_t k = 1; k < Frames().size(); ++k) {
        const Place before = PlaceOf(Frames()[k - 1], 1), after = PlaceOf(Frames()[k], 1);
        // The margin is a whole step here, because the range may act within the same frame as the
        // walk: a start at 4990 could pass 5000 and be changed before the trace is taken.
        if (catches.count(static_cast<int>(k) + 1) || NearTheEdge(before, 12))
            continue;
        EXPECT_NEAR(Step(before, after), 12, 1e-6) << "frame " << k + 1;
        const double turn = Turn(before, after);
        // Each rnd(10) gives 0 to 9, so the difference lies between -9 and 9, and the 1e-9 allows
        // for rounding.
        EXPECT_LE(std::fabs(turn), 9 + 1e-9) << "rnd(10)-rnd(10) at frame " << k + 1;
        turns += turn != 0;
    }
    // Two draws are equal one time in ten, so about nine frames in ten should turn; half is a
    // bound that chance will not miss.
    EXPECT_GT(turns, kFrames / 2);
}

TEST_F(GuidedGame, ACollisionMovesTheOtherAwayAndStartsTheCatchSound) {
    // Both objects start at the origin, so the first frame has a catch.
    const Json& sounds = (*s_state)["sounds"];
    // The list is in the order the sounds were started, and the device's files are numbered the
    // same way: 0.wav is the music and 1.wav the first catch.
    ASSERT_GE(sounds.items.size(), 2u);
    EXPECT_NE(sounds[0]["file"].text.find("Bgm.mp3"), std::string::npos);
    EXPECT_TRUE(sounds[0]["played"].flag);
    EXPECT_NE(sounds[1]["file"].text.find("Catch.wav"), std::string::npos);
    EXPECT_EQ(sounds[1]["frame"].number, 0);
    EXPECT_TRUE(sounds[1]["played"].flag);
    // The second sound the stand-in device played: the catch, whole, as its file holds it.
    const fs::path dir = kRoot / "game" / "Default";
    const Wave played = ReadWave(dir / "sound" / "1.wav"), file = ReadWave(dir / "Catch.wav");
    EXPECT_EQ(played.rate, file.rate);
    // Without this, two unreadable files would compare as equal empty lists below.
    EXPECT_GT(file.samples.size(), 2000u);
    // Compared as a bool so that a failure reports the two lengths and not thousands of samples.
    EXPECT_TRUE(played.samples == file.samples) << played.samples.size() << " samples played of " << file.samples.size();
    const Place other = PlaceOf(Frames()[0], 1);
    EXPECT_GT(std::hypot(other.x, other.z), 2 * 130.0) << "object 1 was put somewhere else";
    EXPECT_LE(std::fabs(other.x), 4000 + 12);
    EXPECT_EQ(CatchFrames(*s_state).count(1), 1u);
}

TEST_F(GuidedGame, TheRangeKeepsEveryoneInside) {
    double furthest = 0;
    bool turnedAtTheEdge = false;
    for (std::size_t k = 0; k < Frames().size(); ++k)
        for (std::size_t c = 0; c < 2; ++c) {
            const Place p = PlaceOf(Frames()[k], c);
            // Within 5000 when the range looks; the keys move after it, by 10 at most.
            EXPECT_LE(std::fabs(p.x), 5012) << "frame " << k + 1;
            EXPECT_LE(std::fabs(p.z), 5012) << "frame " << k + 1;
            if (c == 0) {
                // The bounds above would also hold for an object that never came near them. At 10
                // a frame, 1500 frames make a walk of 15000, so this one must meet the edge.
                furthest = std::max({furthest, std::fabs(p.x), std::fabs(p.z)});
                turnedAtTheEdge = turnedAtTheEdge || p.heading != 0;
            }
        }
    EXPECT_GT(furthest, 4800) << "the steered object reached the edge";
    EXPECT_TRUE(turnedAtTheEdge) << "and was turned back there, for it never steered";
}

// The trace is taken at E3DPresent; the ground collision comes after it and
// puts each figure on the surface under the place the trace shows, so the
// next frame's height is the mesh's there (unless a catch moved the figure).
TEST_F(GuidedGame, TheFiguresWalkUpAndDownTheHills) {
    // Reads the copy the run itself loaded, not the one in the data folder.
    const Mesh mesh(kRoot / "game" / "Default" / "Ground.mqo");
    ASSERT_EQ(mesh.Faces(), 3200u);
    const std::set<int> catches = CatchFrames(*s_state);
    double highest = 0;
    std::size_t climbs = 0, descents = 0;
    for (std::size_t k = 1; k < Frames().size(); ++k)
        for (std::size_t c = 0; c < 2; ++c) {
            if (catches.count(static_cast<int>(k) + 1))
                continue;
            const Place before = PlaceOf(Frames()[k - 1], c), now = PlaceOf(Frames()[k], c);
            const double ground = mesh.HeightAt(before.x, before.z);
            EXPECT_GE(now.y, ground - 1e-6) << "object " << c << " sank into the ground, frame " << k + 1;
            EXPECT_LE(now.y, ground + 1) << "object " << c << " floats, frame " << k + 1;
            if (c == 0) {
                highest = std::max(highest, now.y);
                // The comparison adds 1 when true. Only changes of more than one unit count, so
                // that small differences on level ground are not taken for hills, and both
                // directions are required.
                climbs += now.y > before.y + 1;
                descents += now.y < before.y - 1;
            }
        }
    EXPECT_GT(highest, 400) << "the steered figure walked over the hill ahead of it";
    EXPECT_GT(climbs, 50u);
    EXPECT_GT(descents, 50u);
}

// What the stand-in device played of the music, in step with the frames:
// the tune, and after its end the tune again from its start, sample for sample.
TEST_F(GuidedGame, TheMusicPlaysRoundAndRound) {
    const Wave music = ReadWave(kRoot / "game" / "Default" / "sound" / "0.wav");
    ASSERT_EQ(music.channels, 2u);
    ASSERT_EQ(music.rate, 44100u);
    const std::size_t frames = music.samples.size() / 2;
    // 1500 frames at 60 a second are 25 seconds, or 1102500 stereo frames, 735 for each frame of
    // the game.
    EXPECT_EQ(frames, static_cast<std::size_t>(kFrames) * 44100 / 60) << "a sixtieth of a second each frame";
    double energy = 0;
    // One second of two channels is 88200 entries; their root mean square is compared with 1000 on
    // a scale that ends at 32767.
    for (std::size_t i = 0; i < 2 * 44100; ++i)
        energy += double(music.samples[i]) * music.samples[i];
    EXPECT_GT(std::sqrt(energy / (2 * 44100)), 1000) << "the first second is not silent";
    const std::vector<std::int16_t> opening(music.samples.begin(), music.samples.begin() + 2 * 4096);
    std::size_t period = 0;
    // Here p counts stereo frames, so it is doubled to index samples. Starting at 20 seconds
    // leaves out p = 0, where the opening would match itself. The second condition keeps the
    // comparison inside the recording: in 25 seconds the search ends at 1098404, well before 40
    // seconds. The first match stops it.
    for (std::size_t p = 20 * 44100; p <= 40 * 44100 && p + 4096 <= frames && !period; ++p)
        if (std::equal(opening.begin(), opening.end(), music.samples.begin() + static_cast<std::ptrdiff_t>(2 * p)))
            period = p;
    ASSERT_NE(period, 0u) << "the opening comes again between 20 and 40 s";
    // Compares the recording with itself shifted by one round: each sample from the period on must
    // equal the one a period earlier.
    EXPECT_TRUE(std::equal(music.samples.begin() + static_cast<std::ptrdiff_t>(2 * period), music.samples.end(), music.samples.begin()))
        << "everything after the first round repeats it";
}

TEST_F(GuidedGame, TheCameraFollowsTheSteeredObject) {
    const std::set<int> catches = CatchFrames(*s_state);
    for (std::size_t k = 1; k < Frames().size(); ++k) {
        // The camera is a frame behind in x and z: the picture of frame k + 1 uses the place the
        // object had after frame k. The offset is 2000 in x and -2000 in z, whichever way the
        // object is heading.
        const Place followed = PlaceOf(Frames()[k - 1], 0);
        const Json& camera = Frames()[k]["camera"];
        EXPECT_DOUBLE_EQ(camera["position"][0].number, followed.x + 2000) << "frame " << k + 1;
        // The height is the ground's answer after the last picture, which no key changes.
        if (!catches.count(static_cast<int>(k) + 1)) {
            EXPECT_DOUBLE_EQ(camera["position"][1].number, PlaceOf(Frames()[k], 0).y + 1000);
        }
        EXPECT_DOUBLE_EQ(camera["position"][2].number, followed.z - 2000);
        EXPECT_EQ(camera["degXZ"].number, 225);
        EXPECT_EQ(camera["degY"].number, -10);
    }
}

// The motion counter goes up by one a frame and starts again at 40: it reads 39 after frame 39 and
// 0 after frame 40. ASSERT stops at the first miss, because a counter that is off by one would
// otherwise report 3000 failures.
TEST_F(GuidedGame, BothFiguresWalk) {
    for (std::size_t k = 0; k < Frames().size(); ++k)
        for (std::size_t c = 0; c < 2; ++c)
            ASSERT_EQ(Frames()[k]["characters"][c]["motionFrame"].number, static_cast<double>((k + 1) % 40));
}

struct Pixels {
    int width = 0, height = 0;
    std::string rgb;
    // Rows run from the top, with three bytes to a pixel: at a width of 640, the blue of (320, 10)
    // is byte (10 * 640 + 320) * 3 + 2 = 20162. Nothing checks the range, so callers must compare
    // the size of rgb first.
    std::uint8_t At(int x, int y, int channel) const {
        return static_cast<std::uint8_t>(rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(channel)]);
    }
};

// Decoded by ImageMagick, as any viewer would.
Pixels Decode(const fs::path& png) {
    // Width and height stay 0 if identify prints no numbers, and the caller's size checks then
    // fail. The raw pixels go to one fixed name beside the picture, so pictures of the same folder
    // must be decoded one after the other.
    Pixels p;
    const ProcessResult size = RunIn(png.parent_path(), "identify", {"-format", "%w %h", png.string()});
    std::sscanf(size.out.c_str(), "%d %d", &p.width, &p.height);
    RunIn(png.parent_path(), "convert", {png.string(), "rgb:" + (png.parent_path() / "decoded.rgb").string()});
    p.rgb = ReadFileBytes(png.parent_path() / "decoded.rgb");
    return p;
}

TEST(GuidedGameScreenshot, HillsCharactersAndAFollowingCamera) {
    const fs::path dir = GameFolder("screenshot");
    const ProcessResult run = RunIn(dir, HSP3_EXE, {"obj", "--frames", "90", "--keys", "0-89:VK_UP+VK_LEFT", "--screenshot", "screenshot.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Pixels p = Decode(dir / "screenshot.png");
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    ASSERT_EQ(p.rgb.size(), 640u * 480 * 3);
    // Compares channels with each other rather than with exact colours, so a change of shade does
    // not break the test.
    EXPECT_GT(p.At(320, 10, 2), p.At(320, 10, 0) + 60) << "sky at the top";
    EXPECT_GT(p.At(320, 470, 1), p.At(320, 470, 0) + 40) << "ground at the bottom";
    int red = 0, redNearTheMiddle = 0;
    std::set<int> greens;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int r = p.At(x, y, 0), g = p.At(x, y, 1), b = p.At(x, y, 2);
            if (r > 120 && g < 60 && b < 60) {
                ++red;
                redNearTheMiddle += std::abs(x - 320) < 200 && std::abs(y - 240) < 200;
            }
            if (g > 100 && r < 110 && b < 90)
                greens.insert(g);
        }
    EXPECT_GT(red, 500) << "the steered object, in red";
    // Equal counts mean that no red pixel at all lies 200 or more from the centre in either
    // direction.
    EXPECT_EQ(red, redNearTheMiddle) << "the camera keeps it in view";
    EXPECT_GE(greens.size(), 2u) << "the ground's grid has two shades";
    // The same walk on the flat ground that a missing Ground.mqo leaves:
    // the hill ahead stands far above that skyline.
    fs::remove(dir / "Ground.mqo");
    // Same object, keys and number of frames, so the missing ground file is the only difference in
    // what the run is given.
    const ProcessResult flatRun = RunIn(dir, HSP3_EXE, {"obj", "--frames", "90", "--keys", "0-89:VK_UP+VK_LEFT", "--screenshot", "flat.png"});
    ASSERT_EQ(flatRun.exitCode, 0) << flatRun.err;
    const Pixels flat = Decode(dir / "flat.png");
    ASSERT_EQ(flat.rgb.size(), p.rgb.size());
    // Goes down a column to the first row where green exceeds blue by more than 20, which is where
    // the sky ends. A column without ground gives the picture's height.
    auto skyline = [](const Pixels& picture, int x) {
        int y = 0;
        while (y < picture.height && !(picture.At(x, y, 1) > picture.At(x, y, 2) + 20))
            ++y;
        return y;
    };
    int rise = 0;
    // Rows count downwards, so a hill has the smaller number: 250 on the flat picture and 210 on
    // this one make a rise of 40. Every fourth column is enough to find the highest place.
    for (int x = 0; x < p.width; x += 4)
        rise = std::max(rise, skyline(flat, x) - skyline(p, x));
    EXPECT_GT(rise, 20) << "pixels the hill stands above the flat ground's skyline";
}

// One run that keeps several shots gives each the picture a run of the
// shot's frames ends with, with the wandering object and the following
// camera, given in any order; a shot whose frame never comes is the
// picture at the end.
TEST(GuidedGameScreenshot, EachShotIsThePictureARunOfItsFramesEndsWith) {
    const fs::path dir = GameFolder("shots");
    const ProcessResult run = RunIn(dir, HSP3_EXE, {"obj", "--frames", "24", "--keys", "0-23:VK_UP", "--shot", "18:late.png",
                                                    "--shot", "6:early.png", "--shot", "40:never.png", "--screenshot", "end.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each short run holds the key for exactly its own frames, as the long run did up to that
    // shot. Equal bytes also need the wandering object's random moves to come out the same in
    // every run.
    for (const int frames : {6, 18}) {
        SCOPED_TRACE(frames);
        const std::string alone = "alone" + std::to_string(frames) + ".png";
        const ProcessResult own = RunIn(dir, HSP3_EXE, {"obj", "--frames", std::to_string(frames), "--keys",
                                                        "0-" + std::to_string(frames - 1) + ":VK_UP", "--screenshot", alone});
        ASSERT_EQ(own.exitCode, 0) << own.err;
        EXPECT_EQ(ReadFileBytes(dir / (frames == 6 ? "early.png" : "late.png")) == ReadFileBytes(dir / alone), true);
    }
    // Shots that all showed the same picture would pass the comparisons above; this rules that
    // out.
    EXPECT_TRUE(ReadFileBytes(dir / "early.png") != ReadFileBytes(dir / "late.png")) << "the game moved between the shots";
    EXPECT_EQ(ReadFileBytes(dir / "never.png") == ReadFileBytes(dir / "end.png"), true);
}

// The name becomes both a folder and part of the test's name, so it must be unique and made of
// letters and digits only. The line counts from 1, blank lines included.
struct ErrorCase {
    const char* name;
    const char* script;
    int line;
};

class RuntimeErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RuntimeErrors, StopTheProgramNamingTheLine) {
    const fs::path dir = kRoot / "errors" / GetParam().name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteFileBytes(dir / "obj", Compiled(GetParam().script));
    const ProcessResult run = RunIn(dir, HSP3_EXE, {"obj", "--frames", "10", "--state", "state.json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("#Error in line " + std::to_string(GetParam().line) + " (Default.hsp)"), std::string::npos) << run.err;
    // The state file must be written even when the program stops with a fault, since it shows how
    // far the script came.
    const Json state = Json::Parse(ReadFileBytes(dir / "state.json"));
    EXPECT_EQ(state["printed"].items.size(), 1u) << "the line before the fault ran, the one after it did not";
}

// Each script prints once before its fault and once after it, which is what the count of one
// printed item relies on. An array made with dim a, 3 has the elements 0 to 2, so a(3) is the
// first one outside. In the sound cases the load and the play share a line, so the expected number
// holds whichever of them stops the program.
const ErrorCase kErrors[] = {
    {"IndexOutOfRange", "\tdim a, 3\r\n\tmes \"before\"\r\n\ta(1) = a(3)\r\n\tmes \"after\"\r\n", 3},
    {"DivisionByZero", "\tmes \"before\"\r\n\tz = 0\r\n\r\n\tz = 100 / z\r\n\tmes \"after\"\r\n", 4},
    {"UndefinedLabelReached", "\tmes \"before\"\r\n\tlab = 0\r\n\tgosub lab\r\n\tmes \"after\"\r\n", 3},
    {"SoundFromAFolder", "\tmes \"before\"\r\n\tmmload dir_cur, 0 : mmplay 0\r\n\tmes \"after\"\r\n", 2},
    {"SoundFromAnEndlessDevice", "\tmes \"before\"\r\n\tmmload \"/dev/zero\", 0 : mmplay 0\r\n\tmes \"after\"\r\n", 2},
};

INSTANTIATE_TEST_SUITE_P(Game, RuntimeErrors, testing::ValuesIn(kErrors), [](const auto& info) { return std::string(info.param.name); });

TEST(StandaloneExecutable, RunsByItselfFromAnotherFolder) {
    const fs::path dir = GameFolder("standalone");
    WriteFileBytes(dir / "start.ax", ReadFileBytes(dir / "obj"));
    ASSERT_TRUE(MakeStandaloneExecutable(HSP3_EXE, (dir / "start.ax").string(), (dir / "hsptmp.exe").string()));
    // Lies beside Default and gets nothing but the executable, so the run cannot lean on the
    // script, object or data files of the game folder.
    const fs::path elsewhere = kRoot / "standalone" / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(dir / "hsptmp.exe", elsewhere / "hsptmp.exe", fs::copy_options::overwrite_existing);
    // No object file is named here, unlike in the other runs, because the program is inside the
    // executable.
    const ProcessResult run = RunIn(elsewhere, (elsewhere / "hsptmp.exe").string(), {"--frames", "20", "--keys", "0-19:VK_UP", "--state", "state.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json state = Json::Parse(ReadFileBytes(elsewhere / "state.json"));
    EXPECT_EQ(state["title"].text, "Lumo Studio for HSP3");
    ASSERT_EQ(state["characters"].items.size(), 2u);
    // Twenty frames at 10 each, in the direction of negative z.
    EXPECT_DOUBLE_EQ(PlaceOf(state, 0).z, -200);
    EXPECT_NE(state["characters"][0]["file"].text.find(elsewhere.string()), std::string::npos) << "dir_cur is where it was started";
}

TEST(RuntimeProgram, AMissingObjectFileIsReported) {
    const fs::path dir = kRoot / "missing";
    fs::create_directories(dir);
    fs::remove(dir / "obj");
    const ProcessResult run = RunIn(dir, HSP3_EXE, {"obj", "--frames", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("「obj」を読み込めません"), std::string::npos) << run.err;
    // On Linux a folder can be opened like a file and fails only when it is read, so it needs a
    // case apart from the missing name.
    fs::create_directories(dir / "folder");
    const ProcessResult folder = RunIn(dir, HSP3_EXE, {"folder", "--frames", "1"});
    EXPECT_EQ(folder.exitCode, 1) << "a folder is no object file";
    EXPECT_NE(folder.err.find("「folder」を読み込めません"), std::string::npos) << folder.err;
}

TEST(RuntimeProgram, ADamagedObjectIsReported) {
    const fs::path dir = kRoot / "damaged";
    fs::create_directories(dir);
    std::string object = Compiled("\tmes 1\r\n");
    // Cutting the end off a real object leaves a beginning that looks right, so the program has to
    // notice the missing rest.
    object.resize(object.size() - 5);
    WriteFileBytes(dir / "obj", object);
    const ProcessResult run = RunIn(dir, HSP3_EXE, {"obj", "--frames", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("は実行できるオブジェクトファイルではありません"), std::string::npos) << run.err;
}

}  // namespace
