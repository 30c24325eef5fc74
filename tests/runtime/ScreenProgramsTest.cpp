// Small programs as a beginner writes them, one for each group of commands:
// compiled by our compiler, run by hsp3.exe in the test mode, and checked by
// what they drew (pixels of the screenshot, decoded by ImageMagick), printed
// or stored, against what HSP 3 gives its users.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

// The build supplies this directory. RunCase gives each run a folder of its own below it.
const fs::path kRoot = RUNTIME_TEST_DIR;

struct Pixel {
    int x, y;
    std::uint32_t rgb;  // 0xRRGGBB
};

struct DataFile {
    const char* name;
    // A shell command run in the script's folder that makes the file.
    const char* make;
};

// One row of the tables below. Rows are filled by position, so the order of the fields matters,
// and the defaults let a row stop after the last field it needs.
struct Case {
    const char* name;
    const char* script;  // UTF-8, lines joined with \n
    std::vector<Pixel> pixels;
    // Null leaves the printed text unchecked, which is different from expecting nothing.
    const char* printed = nullptr;  // what mes wrote, joined with |
    std::vector<DataFile> files = {};
    // A row with its own options replaces these entirely, so it has to name --frames again.
    std::vector<std::string> options = {"--frames", "5"};
    int exitCode = 0;
    int tolerance = 0;  // per channel, for pictures that went through JPEG
};

// Pixels as three bytes each, row after row from the top with no padding.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    // Does not check the range; Check compares x and y with the size before it asks.
    std::uint32_t At(int x, int y) const {
        const auto* p = reinterpret_cast<const unsigned char*>(rgb.data()) +
                        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

// The raw rgb output has no header, so the size is asked for separately. When the screenshot is
// missing, width and height stay 0 and the first pixel looked at fails its range check.
Picture Decode(const fs::path& png) {
    Picture p;
    const ProcessResult size = RunIn(png.parent_path(), "identify", {"-format", "%w %h", png.string()});
    std::sscanf(size.out.c_str(), "%d %d", &p.width, &p.height);
    RunIn(png.parent_path(), "convert", {png.string(), "rgb:" + (png.parent_path() / "decoded.rgb").string()});
    p.rgb = ReadFileBytes(png.parent_path() / "decoded.rgb");
    return p;
}

std::string Hex(std::uint32_t rgb) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", rgb);
    return buffer;
}

// Turns the tables' \n into Windows line ends and closes the last line too: "a\nb" becomes
// "a\r\nb\r\n".
std::string Crlf(const std::string& lines) {
    std::string out;
    for (char c : lines)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out + "\r\n";
}

struct Outcome {
    ProcessResult run;
    Json state;
    Picture picture;
    double seconds = 0;
};

// Takes a case from source text to results: convert and compile, write the object, make the data
// files, run, then read the state and the screenshot. It uses EXPECT throughout because gtest's
// ASSERT macros return without a value and do not compile in a function that returns one. After a
// failure it therefore goes on and returns what there is.
Outcome RunCase(const Case& c, const std::string& folder) {
    const fs::path dir = kRoot / "beginner" / folder;
    // Emptying the folder first keeps a state or screenshot from an earlier run from passing for
    // this one's.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::optional<std::string> source = Utf8ToCp932(Crlf(c.script));
    EXPECT_TRUE(source.has_value());
    // The last argument answers each request for another file with nothing, so a case's script has
    // to be complete in itself.
    const CompileOutput compiled = CompileSource(source.value_or(""), "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(compiled.problems.empty()) << "the compiler found a problem on line "
                                           << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(dir / "obj", compiled.object);
    for (const DataFile& file : c.files)
        EXPECT_EQ(RunIn(dir, "sh", {"-c", file.make}).exitCode, 0) << file.name;
    std::vector<std::string> args{"obj"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // These two are added to every case, as the checks depend on both files; a case's own options
    // only need to say how long to run.
    args.insert(args.end(), {"--state", "state.json", "--screenshot", "shot.png"});
    Outcome out;
    // The time includes starting the shell and the program, so limits set on it need some room.
    const auto start = std::chrono::steady_clock::now();
    out.run = RunIn(dir, HSP3_EXE, args);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.state = Json::Parse(ReadFileBytes(dir / "state.json"));
    out.picture = Decode(dir / "shot.png");
    return out;
}

// Compares the exit code first, then the pixels, then the printed text. A pixel outside the
// picture ends the check at once, and the text is then not compared.
void Check(const Case& c, const Outcome& out) {
    EXPECT_EQ(out.run.exitCode, c.exitCode) << out.run.err;
    for (const Pixel& p : c.pixels) {
        ASSERT_LT(p.x, out.picture.width);
        ASSERT_LT(p.y, out.picture.height);
        const std::uint32_t seen = out.picture.At(p.x, p.y);
        bool close = true;
        // Each channel is compared by itself. On the whole number, a difference of 1 in red would
        // count as 65536.
        for (int shift : {0, 8, 16})
            close = close && std::abs(static_cast<int>(seen >> shift & 0xFF) - static_cast<int>(p.rgb >> shift & 0xFF)) <= c.tolerance;
        EXPECT_TRUE(close) << "at " << p.x << ", " << p.y << ": " << Hex(seen) << " where " << Hex(p.rgb) << " was drawn";
    }
    // The state file lists the printed lines one by one; they are joined with | to match the form
    // used in the tables.
    if (c.printed) {
        std::string printed;
        for (std::size_t i = 0; i < out.state["printed"].items.size(); ++i)
            printed += (i ? "|" : "") + out.state["printed"][i].text;
        EXPECT_EQ(printed, c.printed);
    }
}

// Found by gtest through the type's namespace; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Beginner : public testing::TestWithParam<Case> {};

TEST_P(Beginner, GetsWhatHsp3Gives) {
    const Case& c = GetParam();
    Check(c, RunCase(c, c.name));
}

// The name becomes part of the test's name, so it must be unique within its table and consist of
// letters, digits and underscores. It also names the folder the case runs in.
std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// A loop that forgets await: the test mode still ends at its frames, each
// about a quarter of a million steps long, and --max-ms ends it by the clock.
const Case kBusyLoops[] = {
    {"GotoLoopEndsAtItsFrames", "screen 0, 32, 32\ncolor 255, 0, 0 : boxf\n*main\na += 1\ngoto *main", {{5, 5, 0xFF0000}}},
    {"RepeatLoopEndsAtItsFrames", "screen 0, 32, 32\ncolor 0, 0, 255 : boxf\nrepeat\nloop", {{5, 5, 0x0000FF}}},
    {"MaxMsEndsTheRunByTheClock", "screen 0, 32, 32\nrepeat\nloop", {{5, 5, 0xFFFFFF}}, nullptr, {},
     {"--frames", "100000000", "--max-ms", "300"}, 4},
    {"MaxMsLeavesARunThatEndsInTime", "mes \"a\"\nawait 10\nmes \"b\"", {}, "a|b", {}, {"--frames", "5", "--max-ms", "60000"}},
};
INSTANTIATE_TEST_SUITE_P(BusyLoops, Beginner, testing::ValuesIn(kBusyLoops), CaseName);

// The checked pixels mostly lie on both sides of an edge. The line to 40, 10 starts at 40, 40,
// where the line before it ended, so 40, 20 is blue. The 16 by 16 copy at 10, 10 covers up to 25,
// and 26 stays white. In the gmode case black is left out by mode 2, blue plus red gives FF00FF,
// and white minus red gives 00FFFF. After width the window is 32 by 24, but ginfo_sx still reports
// the 64 of the screen.
const Case kDrawing[] = {
    {"LineMovesThePenToItsEnd",
     "screen 0, 64, 48\ncolor 255, 0, 0\nline 63, 0, 0, 0\nline 40, 40, 10, 10\ncolor 0, 0, 255\nline 40, 10",
     {{0, 0, 0xFF0000}, {63, 0, 0xFF0000}, {30, 1, 0xFFFFFF}, {25, 25, 0xFF0000}, {40, 20, 0x0000FF}, {41, 20, 0xFFFFFF}}},
    {"CircleFillsOrOutlinesItsBox",
     "screen 0, 64, 48\ncolor 0, 128, 0\ncircle 10, 10, 50, 40\ncolor 0, 0, 255\ncircle 0, 0, 64, 48, 0",
     {{30, 25, 0x008000}, {11, 11, 0xFFFFFF}, {32, 0, 0x0000FF}, {0, 24, 0x0000FF}, {5, 24, 0xFFFFFF}, {1, 1, 0xFFFFFF}}},
    {"PsetAndPgetGoThroughTheColour",
     "screen 0, 64, 48\ncolor 10, 20, 30\npset 5, 5\ncolor 0, 0, 0\npget 5, 5\npos 0, 30\nmes \"\" + ginfo_r + \",\" + ginfo_g + \",\" + ginfo_b",
     {{5, 5, 0x0A141E}, {6, 5, 0xFFFFFF}}, "10,20,30"},
    {"GradfRunsBetweenItsColours",
     "screen 0, 64, 48\ngradf 0, 0, 64, 24, 0, $ff0000, $0000ff\ngradf 0, 24, 64, 24, 1, $000000, $ffffff",
     {{0, 10, 0xFF0000}, {63, 10, 0x0000FF}, {10, 24, 0x000000}, {10, 47, 0xFFFFFF}}},
    {"BufferGselAndGcopy",
     "screen 0, 64, 48\nbuffer 1, 32, 32\ncolor 255, 0, 0 : boxf\ngsel 0\npos 10, 10\ngmode 0, 16, 16\ngcopy 1, 0, 0\n"
     "pos 0, 30 : mes \"\" + ginfo_sel + \" \" + ginfo_newid",
     {{10, 10, 0xFF0000}, {25, 25, 0xFF0000}, {26, 26, 0xFFFFFF}, {9, 9, 0xFFFFFF}}, "0 2"},
    {"GmodeTransparentAddedAndSubtracted",
     "screen 0, 64, 48\nbuffer 1, 16, 16\ncolor 0, 0, 0 : boxf\ncolor 255, 0, 0 : boxf 4, 4, 11, 11\ngsel 0\ncolor 0, 0, 255 : boxf 0, 0, 31, 15\n"
     "gmode 2, 16, 16\ngcopy 1\npos 16, 0 : gmode 5, 16, 16, 256 : gcopy 1\npos 32, 0 : color 255, 255, 255 : boxf 32, 0, 47, 15\n"
     "gmode 6, 16, 16, 256 : gcopy 1",
     {{0, 0, 0x0000FF}, {8, 8, 0xFF0000}, {16, 0, 0x0000FF}, {24, 8, 0xFF00FF}, {40, 8, 0x00FFFF}, {33, 1, 0xFFFFFF}}},
    {"GzoomScalesUp",
     "screen 0, 64, 48\nbuffer 1, 2, 2\ncolor 255, 0, 0 : pset 0, 0\ncolor 0, 255, 0 : pset 1, 0\ncolor 0, 0, 255 : pset 0, 1\n"
     "color 0, 0, 0 : pset 1, 1\ngsel 0\npos 0, 0\ngzoom 32, 32, 1, 0, 0, 2, 2",
     {{5, 5, 0xFF0000}, {20, 5, 0x00FF00}, {5, 20, 0x0000FF}, {20, 20, 0x000000}, {40, 40, 0xFFFFFF}}},
    {"CelputDrawsCellsAndMovesOn",
     "screen 0, 64, 48\nbuffer 1, 32, 16\ncolor 255, 0, 0 : boxf 0, 0, 15, 15\ncolor 0, 0, 255 : boxf 16, 0, 31, 15\nceldiv 1, 16, 16\n"
     "gsel 0\npos 0, 0\ncelput 1, 1\ncelput 1, 0",
     {{5, 5, 0x0000FF}, {20, 5, 0xFF0000}, {40, 5, 0xFFFFFF}}},
    {"WidthAndGinfo", "screen 0, 64, 48\nwidth 32, 24\nmes \"\" + ginfo_winx + \",\" + ginfo_winy + \",\" + ginfo_sx", {}, "32,24,64"},
    {"FontSizeAndSysfont",
     "screen 0, 64, 48\nfont \"IPAGothic\", 40\nmes \"■\"\nsysfont 0\npos 40, 0\nmes \"■\"",
     {{18, 20, 0x000000}, {50, 30, 0xFFFFFF}}},
};
INSTANTIATE_TEST_SUITE_P(Drawing, Beginner, testing::ValuesIn(kDrawing), CaseName);

// Pictures beside the script, made by ImageMagick as a paint program would.
const Case kPictures[] = {
    {"PicloadBmpFromAFolder",
     "screen 0, 64, 48\nbuffer 1\npicload \"img\\\\pic.bmp\"\nw = ginfo_sx : h = ginfo_sy\ngsel 0\ngcopy 1, 0, 0, w, h\n"
     "pos 0, 30 : mes \"\" + w + \"x\" + h",
     {{1, 1, 0xFF0000}, {6, 2, 0x0000FF}, {9, 1, 0xFFFFFF}}, "8x4",
     {{"pic.bmp", "mkdir img && convert -size 8x4 xc:red -fill blue -draw 'rectangle 4,0 7,3' -type TrueColor BMP3:img/pic.bmp"}}},
    {"PicloadPngResizesTheScreen", "screen 0, 64, 48\npicload \"pic.png\"\nmes \"\" + ginfo_winx",
     {{1, 20, 0xFF0000}, {6, 20, 0x0000FF}}, "8",
     {{"pic.png", "convert -size 8x24 xc:red -fill blue -draw 'rectangle 4,0 7,23' PNG24:pic.png"}}},
    {"PicloadJpegOntoThePicture", "screen 0, 64, 48\npos 16, 16\npicload \"pic.jpg\", 1",
     {{18, 18, 0xFF0000}, {30, 30, 0x0000FF}, {5, 5, 0xFFFFFF}}, nullptr,
     {{"pic.jpg", "convert -size 32x32 xc:red -fill blue -draw 'rectangle 8,8 31,31' -quality 95 pic.jpg"}}, {"--frames", "5"}, 0, 24},
    {"PicloadOfAMissingFileIsAFault", "screen 0, 64, 48\npicload \"none.png\"", {}, nullptr, {}, {"--frames", "5"}, 1},
};
// JPEG changes colours slightly, so that case alone allows 24 per channel. Its picture is put at
// 16, 16, so 18, 18 and 30, 30 are its own pixels 2, 2 and 14, 14, both away from the edge at 8.
// The missing file has to end the run with exit code 1.
INSTANTIATE_TEST_SUITE_P(Pictures, Beginner, testing::ValuesIn(kPictures), CaseName);

// Each await 16 here moves on by one frame, which is what ties the scripts to the --keys ranges.
// With the left key held in frames 0 to 2, the four stick calls fall in frames 0 to 3: pressed,
// already held, held and asked for, released. In the onkey case space goes down in frame 2, during
// the second round, so cnt is 1; frame 3 does not trigger it again.
const Case kInput[] = {
    // stick tells a key once when it goes down, and for as long as it is
    // held only for the keys given as its second argument.
    {"StickTriggersOnceUnlessHeldIsAsked", "stick k\nmes k\nawait 16\nstick k\nmes k\nawait 16\nstick k, 1\nmes k\nawait 16\nstick k, 1\nmes k",
     {}, "1|0|1|0", {}, {"--frames", "9", "--keys", "0-2:VK_LEFT"}},
    // A key held from a frame on is pressed in that frame, for onkey.
    {"OnkeyJumpsWithTheKeyInIparam",
     "onkey gosub *key\nrepeat 5\nawait 16\nloop\nmes \"end\"\nend\n*key\nmes \"key \" + iparam + \" \" + cnt\nreturn",
     {}, "key 32 1|end", {}, {"--frames", "9", "--keys", "2-3:VK_SPACE"}},
    {"MouseMovesTheMouse", "mouse 20, 30\nmes \"\" + mousex + \",\" + mousey + \" \" + ginfo_mx", {}, "20,30 20"},
    {"ObjectsTakeIdsAndObjprmFillsTheVariable",
     "objsize 100, 30\nbutton \"A\", *a\nmes stat\nsdim s, 16\ninput s, 50\nmes stat\nobjprm 1, \"typed\"\nmes s\nstop\n*a\nstop",
     {}, "0|1|typed"},
};
INSTANTIATE_TEST_SUITE_P(Input, Beginner, testing::ValuesIn(kInput), CaseName);

TEST(BeginnerObjects, SitBelowEachOtherWhereThePenIs) {
    // The case is looked up by name and the result is used unchecked, so renaming it in the table
    // means renaming it here.
    const Case& objectsCase = *std::find_if(std::begin(kInput), std::end(kInput), [](const Case& c) {
        return std::string(c.name) == "ObjectsTakeIdsAndObjprmFillsTheVariable";
    });
    // A folder of its own, so that this run does not delete the files of the same case run from
    // the table, or the other way round.
    const Outcome out = RunCase(objectsCase, "objects");
    const Json& objects = out.state["objects"];
    // Stops here when the count differs, since the lines below index both objects.
    ASSERT_EQ(objects.items.size(), 2u);
    EXPECT_EQ(objects[0]["kind"].text, "button");
    EXPECT_EQ(objects[1]["kind"].text, "input");
    EXPECT_EQ(objects[1]["text"].text, "typed");
    std::string areas;
    for (const Json& o : objects.items)
        for (const Json& n : o["area"].items)
            areas += std::to_string(static_cast<int>(n.number)) + " ";
    // objsize's height, then a line of mes, then the input of that height.
    EXPECT_EQ(areas, "0 0 100 30 0 48 50 30 ");
}

TEST(BeginnerBusyLoop, EndsAtFramesWithinAFewSecondsAndCountsThem) {
    // Rows 0 and 2 of the table are meant, the goto loop and the one with --max-ms, so the order
    // of kBusyLoops matters.
    const Outcome out = RunCase(kBusyLoops[0], "frames");
    // The script never waits, so the five frames asked for can only have come from counting its
    // steps.
    EXPECT_EQ(out.state["frame"].number, 5);
    EXPECT_LT(out.seconds, 20);
    const Outcome timed = RunCase(kBusyLoops[2], "clock");
    // The limit is far above the 300 ms asked for, to leave room for starting up and writing the
    // files, yet far below what 100000000 frames would take.
    EXPECT_LT(timed.seconds, 5) << "--max-ms 300";
    // The message has to name the option, so that a user can tell why the run was cut short.
    EXPECT_NE(timed.run.err.find("--max-ms"), std::string::npos) << timed.run.err;
}

}  // namespace
