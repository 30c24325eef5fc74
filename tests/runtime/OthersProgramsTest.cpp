// Programs written the way HSP 3's users write them, outside this system's
// guide: the syntax HSP 3 accepts, and the common headers hsp3util.as and
// hspmath.as, found by name with no file beside the script. Each is
// compiled, run by hsp3.exe in the test mode and judged by what it printed
// (and drew), and by the warnings the compiler kept.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

// Each program gets a folder of its own name below this one. RunProgram empties that folder first,
// so two tests must not use the same name.
const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "others";

// What a test judges a run by: exitCode and err in process, the texts the script printed, the
// compiler's warnings as UTF-8 lines, and the folder, where a screenshot can be picked up
// afterwards.
struct Outcome {
    ProcessResult process;
    std::vector<std::string> printed;
    std::vector<std::string> warnings;
    fs::path folder;
};

// value() throws when the conversion gives nothing, so a script that cannot be written in CP932
// stops its test instead of being compiled in some altered form.
std::string Cp932(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// The script (UTF-8 here) compiled in a folder of its own with nothing
// beside it, and run; extra options go to the run.
Outcome RunProgram(const std::string& name, const std::string& script, const std::vector<std::string>& options = {}) {
    Outcome outcome;
    outcome.folder = kRoot / name;
    // Emptied first, so that a state.json or shot.png left by an earlier run cannot be taken for
    // this run's.
    fs::remove_all(outcome.folder);
    fs::create_directories(outcome.folder);
    // The callback finds no file for whatever name it is asked, so an include that works here does
    // not depend on the folder.
    const CompileOutput compiled = CompileSource(Cp932(script), "Default.hsp", [](const std::string&) { return std::nullopt; });
    // A problem fails the test but does not stop it: the object is still written and run, and the
    // exit code is left to the caller.
    for (const Diagnostic& problem : compiled.problems)
        ADD_FAILURE() << name << ": " << Cp932ToUtf8(FormatDiagnostic("Default.hsp", problem)).value_or("?");
    for (const Diagnostic& warning : compiled.warnings)
        outcome.warnings.push_back(Cp932ToUtf8(FormatDiagnostic("Default.hsp", warning)).value_or("?"));
    WriteFileBytes(outcome.folder / "obj", compiled.object);
    // The options name obj and state.json without a path, and both lie in the folder the program
    // is run in. --state is accepted only together with --frames, so these belong together; the
    // caller's options come after them.
    std::vector<std::string> args = {"obj", "--frames", "1", "--state", "state.json"};
    args.insert(args.end(), options.begin(), options.end());
    outcome.process = RunIn(outcome.folder, HSP3_EXE, args);
    const Json state = Json::Parse(ReadFileBytes(outcome.folder / "state.json"));
    for (const Json& item : state["printed"].items)
        outcome.printed.push_back(item.text);
    return outcome;
}

// The name serves as folder, as test name and as the value shown on failure, so it must be unique
// and hold only letters, digits and underscores, which is what gtest allows in a test name.
struct SyntaxCase {
    const char* name;
    const char* script;
    std::vector<std::string> printed;
    std::vector<std::string> warnings;
};

// Found by gtest through the argument's namespace; without it a failing case would be shown as a
// dump of its bytes.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

// Some results worked through. In the module case show prints 4 * 2 + 5 = 13 from the module's own
// constants, while outside it SIDE is 10 and STEP is a variable that goes from 1 to 2. In the loop
// case n = 2 is skipped and n = 5 leaves before mes, so 1, 3, 4 and "end 5" remain. In the index
// case i is -2: a.abs(i) is a(2) = 30, limit(7, 0, 3) picks a(3), which becomes 99, and the last
// line adds a(1) = 20 and a(3) = 99 to 119.
const SyntaxCase kSyntax[] = {
    {"block_opened_after_a_colon",
     "x = 3\r\n"
     "if x > 2 : {\r\n\tmes \"big\"\r\n\tmes \"really\"\r\n}\r\n"
     "if x > 5 : {\r\n\tmes \"huge\"\r\n} else : {\r\n\tmes \"not huge\"\r\n}\r\n"
     "if x = 3 : { mes \"three\" }\r\n",
     {"big", "really", "not huge", "three"},
     {}},
    {"module_keeps_its_own_constants_and_macros",
     "#const SIDE 10\r\n"
     "#module geo\r\n"
     "#const SIDE 4\r\n"
     "#define HALF 2\r\n"
     "#enum STEP = 5\r\n"
     "#const global FULL 8\r\n"
     "#define global ctype twice(%1) ((%1) * 2)\r\n"
     "#deffunc show\r\n\tmes SIDE * HALF + STEP\r\n\treturn\r\n"
     "#global\r\n"
     "HALF = \"a variable\"\r\n"
     "STEP = 1 : STEP++\r\n"
     "mes HALF\r\nmes SIDE\r\nmes STEP\r\nmes FULL\r\nmes twice(FULL)\r\n"
     "show\r\n",
     {"a variable", "10", "2", "8", "16", "13"},
     {}},
    {"line_directives_of_a_preprocessor",
     "##1 \"main.hsp\"\r\nmes \"one\"\r\n##40 \"other.hsp\"\r\nmes \"two\"\r\n## 3\r\n",
     {"one", "two"},
     {}},
    {"string_left_open_at_the_end_of_its_line",
     "mes \"open : mes 1\r\nmes \"next\"\r\ns = \"tail\r\nmes s\r\n",
     {"open : mes 1", "next", "tail"},
     {"Default.hsp(1) : warning : 文字列が「\"」で閉じられていません（行の終わりで閉じました）",
      "Default.hsp(3) : warning : 文字列が「\"」で閉じられていません（行の終わりで閉じました）"}},
    {"comment_left_open_at_the_end_of_the_file",
     "mes 1\r\n/* the rest is notes\r\nmes 2\r\n",
     {"1"},
     {"Default.hsp(2) : warning : コメント「/*」が「*/」で閉じられていません（ファイルの終わりで閉じました）"}},
    {"loop_macros_break_and_continue",
     "n = 0\r\ndo\r\n\tn++\r\n\tif n = 2 : _continue\r\n\tif n = 5 { _break }\r\n\tmes n\r\nuntil n >= 9\r\nmes \"end \" + n\r\n",
     {"1", "3", "4", "end 5"},
     {}},
    {"function_or_element_as_an_index",
     "dim a, 4\r\na = 10, 20, 30, 40\r\ni = -2\r\nmes a.abs(i)\r\n"
     "b = 3, 1\r\nmes a.b(1)\r\n"
     "a.limit(7, 0, 3) = 99\r\nmes a.3\r\n"
     "mes a.(i + 3) + a.abs(i - 1)\r\n",
     {"30", "20", "99", "119"},
     {}},
};

class OthersSyntax : public testing::TestWithParam<SyntaxCase> {};

// The exit code comes first, since the printed texts say little about a run that failed. Warnings
// are compared as a whole list, so a case with an empty one also demands that the compiler kept
// quiet.
TEST_P(OthersSyntax, RunsAsItsAuthorRanIt) {
    const SyntaxCase& c = GetParam();
    const Outcome run = RunProgram(c.name, c.script);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.printed, c.printed);
    EXPECT_EQ(run.warnings, c.warnings);
}

// The generator puts the case's name into the test's name, where gtest would otherwise put a bare
// index.
INSTANTIATE_TEST_SUITE_P(Corpus, OthersSyntax, testing::ValuesIn(kSyntax),
                         [](const testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

TEST(CommonHeaders, HspmathGivesItsConstantsAndConversions) {
    const Outcome run = RunProgram("hspmath",
                                   "#include \"hspmath.as\"\r\n"
                                   "mes strf(\"%.5f %.5f %.5f\", M_E, M_LN2, M_LN10)\r\n"
                                   "mes strf(\"%.5f %.5f %.5f\", M_SQRT2, M_SQRT3, M_SQRTPI)\r\n"
                                   "mes strf(\"%.5f %.5f\", M_LOG2E, M_LOG10E)\r\n"
                                   "mes rad2deg(M_PI)\r\nmes deg2rad(90)\r\nmes rad2deg(deg2rad(45))\r\n"
                                   "mes strf(\"%.6f %.6f\", log10(1000), log2(8))\r\n"
                                   "mes INT_MAX\r\nmes INT_MIN\r\nmes INT_MAX + 1 = INT_MIN\r\n"
                                   "mes 1.0 + DBL_EPSILON > 1.0\r\nmes DBL_MAX > 1e308\r\nmes DBL_DIG\r\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    // A comparison prints 1 when it holds: INT_MAX + 1 has to wrap round to INT_MIN, and
    // DBL_EPSILON has to be large enough to change 1.0. A double given straight to mes has six
    // decimals, hence "180.000000".
    EXPECT_EQ(run.printed, (std::vector<std::string>{"2.71828 0.69315 2.30259", "1.41421 1.73205 1.77245", "1.44270 0.43429",
                                                     "180.000000", "1.570796", "45.000000", "3.000000 3.000000",
                                                     "2147483647", "-2147483648", "1", "1", "1", "15"}));
}

// Without any include, as the standard header is every script's.
TEST(CommonHeaders, HspdefNamesTheModes) {
    // The first two lines print nothing; they show that the names are known where they are used,
    // joined with | as well. The nine mes after them give the nine texts expected, the second
    // being the sum of three font flags.
    const Outcome run = RunProgram("hspdef",
                                   "screen 0, 64, 32, screen_normal | screen_fixedsize\r\n"
                                   "gmode gmode_add : font \"\", 12, font_bold | font_italic\r\n"
                                   "mes screen_hide : mes font_underline + font_strikeout + font_antialias\r\n"
                                   "mes gmode_rgb0 : mes gmode_alpha : mes gmode_sub : mes gmode_pixela\r\n"
                                   "mes gsel_hide : mes gsel_activate : mes objmode_usefont\r\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.printed, (std::vector<std::string>{"2", "28", "2", "3", "6", "7", "-1", "2", "2"}));
}

// The text must fit 32 bytes with its closing zero, as strftime leaves the buffer unspecified
// otherwise; "%Y/%m/%d" takes 11.
std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, format, std::localtime(&now));
    return text;
}

TEST(CommonHeaders, Hsp3utilGivesTheDateAndTimeAsTexts) {
    // The date is taken on both sides of the run, so that a run which starts just before midnight
    // and ends after it still matches one of the two.
    const std::string before = Today("%Y/%m/%d");
    const Outcome run = RunProgram("hsp3util_date", "#include \"hsp3util.as\"\r\ngetdatestr d\r\ngettimestr t\r\nmes d\r\nmes t\r\n");
    const std::string after = Today("%Y/%m/%d");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.printed.size(), 2u);
    EXPECT_TRUE(run.printed[0] == before || run.printed[0] == after) << run.printed[0];
    // The time moves on during the run, so only its form is checked. regex_match has to cover the
    // whole text, which refuses 24:00:00 and anything trailing.
    EXPECT_TRUE(std::regex_match(run.printed[1], std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"))) << run.printed[1];
}

// What a picture of 64 × 32 holds of one colour.
int PixelsOf(const fs::path& png, const std::string& colour) {
    // convert writes the bare pixels to its output, three bytes each and no header, so 64 × 32
    // pixels make 6144 bytes.
    const ProcessResult rgb = RunIn(png.parent_path(), "convert", {png.string(), "rgb:-"});
    int count = 0;
    // Steps by whole pixels: a plain search for FF 00 00 would also match across the border of a
    // pixel ending in FF and a black one.
    for (std::size_t at = 0; at + 3 <= rgb.out.size(); at += 3)
        count += rgb.out.compare(at, 3, colour) == 0;
    return count;
}

// The shadow and the outline are drawn in the colour set before textmode,
// the text itself in the colour of the moment, and the pen goes on below
// it as after mes.
TEST(CommonHeaders, Hsp3utilDrawsTextWithAShadowOrAnOutline) {
    // The lengths are given because the colours hold zero bytes: read as C strings, red would be
    // one byte long and black empty.
    const std::string red("\xFF\x00\x00", 3), black("\x00\x00\x00", 3);
    // mode is pasted into the script as textmode's arguments. Its first character also names the
    // folder and picks the comparison at the end of the loop, so it has to be a single digit.
    struct Case {
        const char* mode;
        bool effect;
    };
    // Keeps the red count of mode 1 for mode 2 to be compared with, so mode 1 must stay ahead of
    // mode 2 in the list.
    int shadow = 0;
    for (const Case& c : {Case{"0, 1", false}, Case{"1, 1", true}, Case{"2, 1", true}}) {
        const std::string name = std::string("hsp3util_emes_") + c.mode[0];
        // The script draws "HH" with emes, notes the pen's height, draws it again with mes from
        // the same place and prints whether both left the pen equally low. Then it prints the
        // colour, which must still be the black set before emes.
        const Outcome run = RunProgram(name,
                                       std::string("#include \"hsp3util.as\"\r\nscreen 0, 64, 32\r\n"
                                                   "color 255, 0, 0 : textmode ") + c.mode +
                                           "\r\ncolor 0, 0, 0 : pos 4, 4 : emes \"HH\"\r\ny = ginfo_cy\r\n"
                                           "pos 4, 4 : mes \"HH\"\r\nmes y = ginfo_cy\r\nmes strf(\"%d%d%d\", ginfo_r, ginfo_g, ginfo_b)\r\n",
                                       {"--screenshot", "shot.png"});
        ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
        ASSERT_FALSE(run.printed.empty());
        // Only the last two texts are compared, as the mes of "HH" prints before them: "1" for
        // equal pen heights and "000" for red, green and blue.
        EXPECT_EQ(std::vector<std::string>(run.printed.end() - 2, run.printed.end()), (std::vector<std::string>{"1", "000"})) << c.mode;
        // From emes on the script's colour is black, so red can only come from the shadow or
        // outline; mode 0 must leave none.
        const int reds = PixelsOf(run.folder / "shot.png", red);
        EXPECT_GT(PixelsOf(run.folder / "shot.png", black), 0) << c.mode;
        EXPECT_EQ(reds > 0, c.effect) << c.mode << ": " << reds << " red pixels";
        if (c.mode[0] == '1') {
            shadow = reds;
        } else if (c.mode[0] == '2') {
            EXPECT_GT(reds, shadow) << "an outline goes round the text, more than a shadow beside it";
        }
    }
}

}  // namespace
