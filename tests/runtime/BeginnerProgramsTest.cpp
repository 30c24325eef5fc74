// Small programs as a beginner writes them, one for each group of commands:
// compiled by our compiler, run by hsp3.exe in the test mode, and checked by
// what they drew (pixels of the screenshot, decoded by ImageMagick), printed
// or stored, against what HSP 3 gives its users.
#include <gtest/gtest.h>

#include <chrono>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

// Each Case takes one path: RunCase compiles its script in process, writes the object into an
// emptied folder under kRoot, runs hsp3.exe there and gathers the process result, the state JSON
// and the decoded screenshot into an Outcome, which Check then compares with the Case. The
// parameterized suite does this for each row of kBusyLoops. The timing test calls RunCase itself,
// because it looks at the elapsed seconds and the frame count, which Check leaves alone. A folder
// is wiped when its run starts, so runs need different folder names.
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

struct Case {
    const char* name;
    const char* script;  // UTF-8, lines joined with \n
    std::vector<Pixel> pixels;
    // Null leaves the printed text unchecked; an empty string would demand that the joined output
    // be empty.
    const char* printed = nullptr;  // what mes wrote, joined with |
    std::vector<DataFile> files = {};
    // A case with options of its own replaces this list as a whole, so it must bring its own end
    // for a script that loops.
    std::vector<std::string> options = {"--frames", "5"};
    int exitCode = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    std::uint32_t At(int x, int y) const {
        // Three bytes a pixel, rows without padding: in a picture 32 wide, pixel 5, 5 starts at
        // byte (5 * 32 + 5) * 3 = 495. The unsigned cast keeps bytes from 0x80 up from turning
        // negative before the shifts. Nothing is checked here, so the caller must stay inside the
        // picture.
        const auto* p = reinterpret_cast<const unsigned char*>(rgb.data()) +
                        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

Picture Decode(const fs::path& png) {
    Picture p;
    // If identify prints nothing usable, width and height stay 0 and the bounds checks in Check
    // stop the case.
    const ProcessResult size = RunIn(png.parent_path(), "identify", {"-format", "%w %h", png.string()});
    std::sscanf(size.out.c_str(), "%d %d", &p.width, &p.height);
    // The rgb: output is bare samples without a header, which is why the size has to be asked for
    // separately.
    RunIn(png.parent_path(), "convert", {png.string(), "rgb:" + (png.parent_path() / "decoded.rgb").string()});
    p.rgb = ReadFileBytes(png.parent_path() / "decoded.rgb");
    return p;
}

// Colours are compared as text so that a failure shows FF0000 rather than 16711680.
std::string Hex(std::uint32_t rgb) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", rgb);
    return buffer;
}

// The last line gets an ending too: "a\nb" becomes "a\r\nb\r\n".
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

Outcome RunCase(const Case& c, const std::string& folder) {
    const fs::path dir = kRoot / "beginner" / folder;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::optional<std::string> source = Utf8ToCp932(Crlf(c.script));
    EXPECT_TRUE(source.has_value());
    const CompileOutput compiled = CompileSource(source.value_or(""), "Default.hsp", [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(compiled.problems.empty()) << "the compiler found a problem on line "
                                           << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(dir / "obj", compiled.object);
    for (const DataFile& file : c.files)
        EXPECT_EQ(RunIn(dir, "sh", {"-c", file.make}).exitCode, 0) << file.name;
    std::vector<std::string> args{"obj"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--state", "state.json", "--screenshot", "shot.png"});
    Outcome out;
    // The clock covers only the run of hsp3.exe, not compiling or decoding.
    const auto start = std::chrono::steady_clock::now();
    out.run = RunIn(dir, HSP3_EXE, args);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.state = Json::Parse(ReadFileBytes(dir / "state.json"));
    out.picture = Decode(dir / "shot.png");
    return out;
}

void Check(const Case& c, const Outcome& out) {
    EXPECT_EQ(out.run.exitCode, c.exitCode) << out.run.err;
    for (const Pixel& p : c.pixels) {
        // A failed ASSERT returns from Check, so At never reads beyond the picture; the remaining
        // pixels and the printed text then go unchecked.
        ASSERT_LT(p.x, out.picture.width);
        ASSERT_LT(p.y, out.picture.height);
        EXPECT_EQ(Hex(out.picture.At(p.x, p.y)), Hex(p.rgb)) << "at " << p.x << ", " << p.y;
    }
    if (c.printed) {
        std::string printed;
        for (std::size_t i = 0; i < out.state["printed"].items.size(); ++i)
            printed += (i ? "|" : "") + out.state["printed"][i].text;
        EXPECT_EQ(printed, c.printed);
    }
}

// GoogleTest finds this overload by the argument's type and shows the name instead of the bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Beginner : public testing::TestWithParam<Case> {};

TEST_P(Beginner, GetsWhatHsp3Gives) {
    const Case& c = GetParam();
    Check(c, RunCase(c, c.name));
}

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

// Rows 0 and 2 of kBusyLoops are picked by index, so moving rows changes what is tested here.
TEST(BeginnerBusyLoop, EndsAtFramesWithinAFewSecondsAndCountsThem) {
    const Outcome out = RunCase(kBusyLoops[0], "frames");
    EXPECT_EQ(out.state["frame"].number, 5);
    EXPECT_LT(out.seconds, 20);
    const Outcome timed = RunCase(kBusyLoops[2], "clock");
    // The script asks for 100000000 frames, so only the clock can end it this early; the room
    // above 300 ms is for starting and closing the process.
    EXPECT_LT(timed.seconds, 5) << "--max-ms 300";
    EXPECT_NE(timed.run.err.find("--max-ms"), std::string::npos) << timed.run.err;
}

}  // namespace
