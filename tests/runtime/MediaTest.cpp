/*
 * Checks the sounds and ground meshes a script can load, first by calling the decoders and parsers
 * directly and then through the script commands that use them. Sound goes from file bytes through
 * DecodeMp3 to a PcmSound, and SoundCursor hands out its frames; a ground goes from text through
 * ParseMqo to a GroundMesh, which SurfaceUnder searches. The command tests write their files to a
 * scratch folder, run a script that names them, and read from runner.host what was played and from
 * runner.machine.scene what was loaded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "GroundMesh.h"
#include "Mp3.h"
#include "RuntimeError.h"
#include "ScriptRunner.h"
#include "SoundFile.h"
#include "Tune.h"
#include "WaveFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GAME_DATA_DIR;

// Reads in binary mode so that no byte is changed. A file that cannot be opened gives an empty
// string, so a missing data file shows up as a failed decode or parse in the test that wanted it.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process id keeps test programs that run side by side apart, and name does the same for tests
// within one process. The folder is emptied first because leftovers would get in the way; mkfifo,
// for one, fails when its name exists already.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("lumo-media-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The music the build made is our tune, encoded and decoded without a gap:
// exactly as long as the tune, and the same sound, near enough for MP3.
TEST(Music, BgmMp3DecodesToTheTuneSampleForSample) {
    // Starts as true so that the check below proves DecodeMp3 clears it on success.
    bool tooLong = true;
    const std::optional<PcmSound> music = DecodeMp3(ReadAll(kData / "Bgm.mp3"), kMaxSoundSamples, tooLong);
    ASSERT_TRUE(music);
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(music->channels, kTuneChannels);
    EXPECT_EQ(music->sampleRate, kTuneSampleRate);
    const std::vector<std::int16_t> tune = SynthesiseTune();
    // The sizes must agree before the loop runs, since it uses the tune's index on the decoded
    // samples too.
    ASSERT_EQ(music->samples.size(), tune.size()) << "the encoder's delay and padding are taken off";
    // Sums the energy of the tune and of the difference between both sounds. The limit of 15 dB
    // means a ratio of about 32: the error may hold roughly a thirty-second of the tune's energy.
    // The sums are doubles because squares of 16-bit samples would soon overflow an int.
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < tune.size(); ++i) {
        signal += double(tune[i]) * tune[i];
        noise += (double(music->samples[i]) - tune[i]) * (double(music->samples[i]) - tune[i]);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 15) << "signal to noise, dB";
}

TEST(Music, WhatIsNoMp3DecodesToNothingACutFileToItsPartAndALimitHolds) {
    bool tooLong = false;
    EXPECT_FALSE(DecodeMp3("", 1000, tooLong));
    EXPECT_FALSE(DecodeMp3(std::string(5000, 'x'), 1000, tooLong));
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(20000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::optional<PcmSound> heard = DecodeMp3(noise, kMaxSoundSamples, tooLong);
    EXPECT_TRUE(!heard || heard->Frames() > 0) << "noise decodes to nothing or to something, never aborts";
    const std::string music = ReadAll(kData / "Bgm.mp3");
    const std::optional<PcmSound> half = DecodeMp3(music.substr(0, music.size() / 2), kMaxSoundSamples, tooLong);
    ASSERT_TRUE(half) << "a file cut short plays what it holds";
    // Half of the 24 seconds is 529200 frames. The tolerance of 0.2 seconds, 8820 frames, allows
    // for the cut falling anywhere in the stream.
    EXPECT_NEAR(double(half->Frames()), 12.0 * 44100, 0.2 * 44100);
    // A sound over the limit gives nothing at all, not its first part; tooLong tells this apart
    // from data that is no MP3.
    EXPECT_FALSE(DecodeMp3(music, 44100, tooLong));
    EXPECT_TRUE(tooLong) << "one second's samples do not hold 24";
}

TEST(SoundCursor, OnceEndsAndALoopGoesRound) {
    auto sound = std::make_shared<PcmSound>();
    sound->channels = 2;
    sound->samples = {1, -1, 2, -2, 3, -3};
    // Three frames of two samples each. Take counts frames and appends to the vector it is given:
    // once yields 2, then the 1 that is left of the 5 asked for, then 0. The loop fills all 7
    // frames by going round twice and starting again, 3 + 3 + 1.
    SoundCursor once(sound, Repeat::Once), loop(sound, Repeat::Loop);
    std::vector<std::int16_t> a, b;
    EXPECT_EQ(once.Take(2, a), 2u);
    EXPECT_EQ(once.Take(5, a), 1u);
    EXPECT_TRUE(once.Finished());
    EXPECT_EQ(once.Take(5, a), 0u);
    EXPECT_EQ(a, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3}));
    EXPECT_EQ(loop.Take(7, b), 7u);
    EXPECT_FALSE(loop.Finished());
    EXPECT_EQ(b, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 1, -1, 2, -2, 3, -3, 1, -1}));
}

// mmload's modes as the script asks for them: 1 loops, 2 waits till the
// sound ends, 0 plays once; mmstop ends them.
TEST(SoundCommands, ModesLoopWaitAndStop) {
    const fs::path dir = Scratch("modes");
    PcmSound tone;
    tone.sampleRate = 8000;
    tone.samples.assign(4000, 100);  // half a second
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the script opens it.
    std::ofstream(dir / "tone.wav", std::ios::binary) << EncodeWav(tone);
    fs::copy_file(kData / "Bgm.mp3", dir / "Bgm.mp3");
    ScriptRunner runner;
    const std::string d = dir.string();
    // The three calls ask for mode 1, for mode 2 with a backslash in the path, and for no mode at
    // all, which must act like 0.
    const ScriptRun run = runner.Run("mmload \"" + d + "/Bgm.mp3\", 1, 1\nmmplay 1\nmmload \"" + d + "\\\\tone.wav\", 2, 2\nmmplay 2\n"
                                     "mmload \"" + d + "/tone.wav\", 3\nmmplay 3\nmmstop\n");
    ASSERT_FALSE(run.error) << DescribeError(*run.error, "test.hsp");
    ASSERT_EQ(runner.host.played.size(), 3u);
    EXPECT_EQ(runner.host.played[0].second, Repeat::Loop);
    EXPECT_EQ(runner.host.played[0].first->Frames(), 24u * 44100);
    EXPECT_EQ(runner.host.played[1].second, Repeat::Once);
    EXPECT_EQ(runner.host.played[2].second, Repeat::Once);
    // The tone lasts 4000 / 8000 seconds. Had the third call waited as well, this would be 1000.
    EXPECT_EQ(runner.host.waited, 500) << "mode 2 waits for the sound, the others do not";
    EXPECT_EQ(runner.host.stops, 1);
    ASSERT_EQ(runner.machine.scene.sounds.size(), 3u);
    for (const SoundStart& s : runner.machine.scene.sounds)
        EXPECT_TRUE(s.played) << s.file;
}

struct UnreadableSound {
    const char* name;
    const char* file;  // as the script names it; "@" stands for the scratch folder
    // Part of the expected description; empty when the script must go on without a fault and
    // without a sound.
    const char* message;
};

class UnreadableSounds : public testing::TestWithParam<UnreadableSound> {};

// Whatever stands where the file should be, mmload neither aborts, nor
// blocks, nor reads without end: a fault on its line, or, for a missing
// file or one in another format, nothing played.
TEST_P(UnreadableSounds, AreAFaultOnTheirLineOrPlayNothing) {
    const fs::path dir = Scratch(GetParam().name);
    // Opening a FIFO for reading blocks until someone writes to it, and nobody does here, so an
    // mmload that simply opened it would hang the test.
    mkfifo((dir / "fifo").c_str(), 0600);
    std::ofstream(dir / "huge.wav").close();
    // Sets the size, one byte over the limit, without writing that much data.
    fs::resize_file(dir / "huge.wav", kMaxSoundFileBytes + 1);
    std::ofstream(dir / "text.mp3") << "no sound here\n";
    std::string file = GetParam().file;
    // "@/fifo" becomes the quoted full path, and "@" alone names the folder itself. An entry
    // without the mark brings its own quotes, as "/dev/zero" does.
    if (file[0] == '@')
        file = "\"" + dir.string() + file.substr(1) + "\"";
    ScriptRunner runner;
    const ScriptRun run = runner.Run("mes 1\nmmload " + file + ", 0 : mmplay 0\nmes 2\n");
    // The sound is still recorded in the scene, marked as not played.
    if (*GetParam().message == '\0') {
        EXPECT_FALSE(run.error) << DescribeError(*run.error, "test.hsp");
        ASSERT_EQ(runner.machine.scene.sounds.size(), 1u);
        EXPECT_FALSE(runner.machine.scene.sounds[0].played);
        return;
    }
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->line, 2);
    EXPECT_NE(DescribeError(*run.error, "test.hsp").find(GetParam().message), std::string::npos) << DescribeError(*run.error, "test.hsp");
    EXPECT_EQ(Joined(run.printed), "1");
    EXPECT_EQ(runner.host.soundsPlayed, 0);
}

// The name serves as test name and as scratch folder, so it must be unique and plain. /dev/zero
// never reaches an end, so reading it until it is done would never return.
const UnreadableSound kUnreadable[] = {
    {"Folder", "@", "ファイルが見つからないか無効な名前です"},
    {"Fifo", "@/fifo", "ファイルが見つからないか無効な名前です"},
    {"EndlessDevice", "\"/dev/zero\"", "ファイルが見つからないか無効な名前です"},
    {"TooLarge", "@/huge.wav", "メモリの確保ができませんでした"},
    {"Missing", "@/none.wav", ""},
    {"NoSound", "@/text.mp3", ""},
};

INSTANTIATE_TEST_SUITE_P(Mmload, UnreadableSounds, testing::ValuesIn(kUnreadable), [](const auto& info) { return std::string(info.param.name); });

// A tent of two faces over x in [0, 200], its ridge at x = 100 and height
// 100, with a square bridge of four corners high above its middle.
const char* const kTent =
    "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\nScene {\r\n\tpos 0 0 1500\r\n}\r\n"
    "Material 2 {\r\n\t\"red\" col(1.000 0.000 0.000 1.000) dif(0.800)\r\n\t\"blue\" col(0.000 0.000 1.000 1.000)\r\n}\r\n"
    "Object \"tent\" {\r\n\tvisible 15\r\n\tvertex 6 {\r\n"
    "\t\t0 0 0\r\n\t\t100 100 0\r\n\t\t200 0 0\r\n\t\t0 0 100\r\n\t\t100 100 100\r\n\t\t200 0 100\r\n\t}\r\n"
    "\tface 2 {\r\n\t\t4 V(0 1 4 3) M(0)\r\n\t\t4 V(1 2 5 4) M(1)\r\n\t}\r\n}\r\n"
    "Object \"bridge\" {\r\n\tvertex 4 {\r\n\t\t50 500 0\r\n\t\t150 500 0\r\n\t\t150 500 100\r\n\t\t50 500 100\r\n\t}\r\n"
    "\tface 1 {\r\n\t\t4 V(0 1 2 3)\r\n\t}\r\n}\r\nEof\r\n";

TEST(GroundMesh, ReadsObjectsMaterialsAndScale) {
    // The tent's 6 vertices and the bridge's 4 make 10, and three quads make six triangles: 0 and
    // 1 are red, 2 and 3 blue, 4 and 5 the bridge. The bridge's own index 0 becomes 6.
    const std::optional<GroundMesh> mesh = ParseMqo(kTent, 2);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices.size(), 10u);
    ASSERT_EQ(mesh->faces.size(), 6u) << "quads cut in two";
    EXPECT_EQ(mesh->faces[0].colour.r, 255);
    EXPECT_EQ(mesh->faces[2].colour.b, 255);
    EXPECT_DOUBLE_EQ(mesh->vertices[5].x, 400) << "scaled";
    EXPECT_EQ(mesh->faces[4].a, 6) << "the second object's indexes follow the first's vertices";
}

TEST(GroundMesh, TheSurfaceUnderAPlaceComesFromItsFace) {
    const GroundMesh mesh = *ParseMqo(kTent, 1);
    // The arguments after the mesh are x, z and the greatest height that counts. The tent rises by
    // one for each unit of x up to 100 and falls again after it, so x = 25 and x = 175 both lie at
    // 25. A limit of 20 is below that surface and finds nothing.
    const std::optional<GroundPoint> slope = SurfaceUnder(mesh, 25, 50, 200);
    ASSERT_TRUE(slope);
    EXPECT_NEAR(slope->place.y, 25, 1e-9);
    EXPECT_NEAR(slope->normal.x, -std::sqrt(0.5), 1e-9) << "the slope that rises towards +x leans back";
    EXPECT_NEAR(slope->normal.y, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(SurfaceUnder(mesh, 175, 10, 200)->place.y, 25, 1e-9);
    EXPECT_NEAR(SurfaceUnder(mesh, 100, 99, 1000)->place.y, 500, 1e-9) << "the highest within reach: the bridge";
    EXPECT_NEAR(SurfaceUnder(mesh, 100, 99, 499)->place.y, 100, 1e-9) << "beneath the bridge, the ridge";
    EXPECT_FALSE(SurfaceUnder(mesh, 25, 50, 20)) << "a wall higher than the reach";
    EXPECT_FALSE(SurfaceUnder(mesh, 250, 50, 200)) << "beside the ground";
}

TEST(GroundMesh, ADamagedDocumentIsNone) {
    const std::string good = kTent;
    // Changes the first match of from. The text must occur in kTent, otherwise replace throws, so
    // a change to the tent has to be carried over to the list below.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each entry spoils one thing: the header, a declared count, a corner index (the tent has only
    // 0 to 5), a number, or the end of the text. "nan" stands beside "zero" because number parsers
    // commonly accept it, yet it is no usable coordinate.
    const std::string damaged[] = {
        "",
        replaced("Metasequoia Document", "Some Document"),
        replaced("Format Text Ver 1.0", "Format Compress Ver 1.0"),
        replaced("vertex 6 {", "vertex 7 {"),
        replaced("face 2 {", "face 1 {"),
        replaced("V(1 2 5 4)", "V(1 2 5 6)"),
        replaced("V(1 2 5 4)", "V(1 2 5)"),
        replaced("200 0 100", "200 zero 100"),
        replaced("200 0 100", "200 nan 100"),
        good.substr(0, good.find("\t}\r\n}\r\nObject")),
    };
    for (const std::string& text : damaged)
        EXPECT_FALSE(ParseMqo(text, 1)) << text.substr(0, 60);
    EXPECT_FALSE(ParseMqo("Metasequoia Document\nFormat Text Ver 1.0\nObject \"line\" {\n\tvertex 2 {\n\t\t0 0 0\n\t\t1 0 0\n\t}\n"
                          "\tface 1 {\n\t\t2 V(0 1)\n\t}\n}\nEof\n", 1))
        << "a line is no face, and a ground needs one";
}

TEST(GroundMesh, TheBuildsGroundIsARollingFieldWithHills) {
    const std::string text = ReadAll(kData / "Ground.mqo");
    const std::optional<GroundMesh> mesh = ParseMqo(text, 1);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->faces.size(), 3200u);
    // The bounds start far outside any real height, so the first vertex replaces both. reach is
    // the largest distance from the middle along x or z, half the width, hence the doubling below.
    double low = 1e9, high = -1e9, reach = 0;
    for (const Vec3& v : mesh->vertices) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
        reach = std::max({reach, std::fabs(v.x), std::fabs(v.z)});
    }
    EXPECT_NEAR(reach * 2, 10000, 500) << "about 10 000 units across";
    EXPECT_GT(high, 600);
    EXPECT_GT(low, -100);
    // Tries 41 by 41 places, both edges included, with a limit so high that no surface is left
    // out. The ground must therefore reach at least 5000 on every side.
    for (double x = -5000; x <= 5000; x += 250)
        for (double z = -5000; z <= 5000; z += 250)
            ASSERT_TRUE(SurfaceUnder(*mesh, x, z, 1e9)) << "no hole at " << x << ", " << z;
}

// The commands: the mesh (scaled) answers the ground collision; a file that
// is missing, damaged or no file at all leaves the flat ground, no fault.
TEST(GroundCommands, TheMeshAnswersAndAnythingElseLeavesTheGroundFlat) {
    const fs::path dir = Scratch("ground");
    std::ofstream(dir / "tent.mqo", std::ios::binary) << kTent;
    std::ofstream(dir / "bad.mqo", std::ios::binary) << std::string(kTent).substr(0, 300);
    mkfifo((dir / "fifo.mqo").c_str(), 0600);
    ScriptRunner runner;
    const std::string d = dir.string();
    // At scale 2 the slope still rises one for one, so x = 50 gives the height 50, and the normal
    // is the same as unscaled. The four loads after it must each fail quietly, as a fault would
    // end the script.
    const ScriptRun run = runner.Run(
        "E3DSigLoad \"x\", h\nE3DLoadMQOFileAsGround \"" + d + "\\\\tent.mqo\", 2, g\n"
        "E3DSetPos h, 50, 0, 100\nE3DChkConfGround h, g, 1, 1000.0, -5000.0, r, ax, ay, az, nx, ny, nz\n"
        "mes \"\" + r + \" \" + ay + \" \" + ny\n"
        "E3DLoadMQOFileAsGround \"" + d + "/bad.mqo\", 1, g2\nE3DLoadMQOFileAsGround \"" + d + "/fifo.mqo\", 1, g3\n"
        "E3DLoadMQOFileAsGround dir_cur, 1, g4\nE3DLoadMQOFileAsGround \"" + d + "/none.mqo\", 2, g5\n");
    ASSERT_FALSE(run.error) << DescribeError(*run.error, "test.hsp");
    EXPECT_EQ(Joined(run.printed), "1 50.000000 0.707107") << "on the doubled tent's slope, half way up";
    const auto& grounds = runner.machine.scene.grounds;
    // Failed loads leave an entry too, so the positions match the order of the calls.
    ASSERT_EQ(grounds.size(), 5u);
    EXPECT_TRUE(grounds[0].mesh);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_FALSE(grounds[i].mesh) << i;
    EXPECT_DOUBLE_EQ(grounds[4].halfSize, 12000) << "the flat ground, scaled";
}

}  // namespace
