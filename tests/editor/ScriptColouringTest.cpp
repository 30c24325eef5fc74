/*
 * Runs short scripts through StyleUtf8Script, which gives one style per byte, and compares spans
 * of the result with the expected style by name. Spans are found by searching the script's text,
 * so offsets count UTF-8 bytes, not characters. The tests go from whole tokens to unterminated
 * ones, then to colouring that starts part way through, and to the compiler's own list of names.
 * The last test leaves scripts aside and checks that the colours can be read on their backgrounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HspNames.h"
#include "ScriptColouring.h"
#include "ScriptColours.h"

namespace {

// The style's number is the index, so the names must stand in the enumeration's order. A style
// added without a name here would leave a null pointer at the end of the array.
const char* NameOf(ScriptStyle style) {
    static const char* const names[kScriptStyleCount] = {
        "Default", "Command", "Function", "E3dCommand", "SystemVariable", "Preprocessor",
        "Label",   "String",  "Number",   "Comment",    "Unknown",        "Slip",
    };
    return names[static_cast<int>(style)];
}

// The style of every byte from `at` for `length` bytes, or "mixed".
std::string StyleOfSpan(const std::vector<ScriptStyle>& styles, std::size_t at, std::size_t length) {
    // The checked at() throws if a span runs past the script's end. A length of 0 skips the loop,
    // but the return still reads the byte at `at`, so that byte must exist.
    for (std::size_t i = at; i < at + length; ++i)
        if (styles.at(i) != styles.at(at))
            return "mixed at byte " + std::to_string(i - at);
    return NameOf(styles.at(at));
}

struct Span {
    const char* text;  // the first place it stands in the script, from `after`
    ScriptStyle style;
    // The empty default is found at byte 0, so the search covers the whole script. "0" needs
    // "score" here, or it would match the 0 of "MAX_ENEMY 10", which is Preprocessor.
    const char* after = "";
};

// A guided script with every kind of token, in the editor's UTF-8 and CR LF.
const std::string kScript =
    "#include \"e3dhsp3.as\" ; 3D を使う\r\n"
    "#define MAX_ENEMY 10\r\n"
    "/* 敵の数と\r\n"
    "   位置 */\r\n"
    "\tE3DInit ret\r\n"
    "\tscore = 0 : hiscore = $FF + 0x1F + %101 + 1.5e3 + 'a'\r\n"
    "*main\r\n"
    "\tredraw 0 : mes \"スコア: \" + score // 画面に出す\r\n"
    "\tif cnt > 3 : x = rnd(10) + ginfo_mx\r\n"
    "\tE3DSetPos hsid, posx, posy, posz\r\n"
    "\tbuf = {\"二行の\r\n"
    "文字列\"}\r\n"
    "\tgoto *main\r\n"
    "\tｍes \"全角\"\r\n"
    "\tmes 1 ＊ 2\r\n";

TEST(ScriptColouring, EveryKindOfTokenTakesItsStyle) {
    const std::vector<ScriptStyle> styles = StyleUtf8Script(kScript);
    // A character of several bytes needs a style for each: the full-width ｍ takes three entries.
    // The byte offsets below hold only if the two sizes agree.
    ASSERT_EQ(styles.size(), kScript.size());
    const Span spans[] = {
        {"#include \"e3dhsp3.as\"", ScriptStyle::Preprocessor},
        {"; 3D を使う", ScriptStyle::Comment},
        {"#define MAX_ENEMY 10", ScriptStyle::Preprocessor},
        {"/* 敵の数と\r\n   位置 */", ScriptStyle::Comment},
        {"E3DInit", ScriptStyle::E3dCommand},
        {"ret", ScriptStyle::Unknown, "E3DInit"},
        {"score", ScriptStyle::Unknown},
        {"=", ScriptStyle::Default, "score"},
        {"0", ScriptStyle::Number, "score"},
        {"$FF", ScriptStyle::Number},
        {"0x1F", ScriptStyle::Number},
        {"%101", ScriptStyle::Number},
        {"1.5e3", ScriptStyle::Number},
        {"'a'", ScriptStyle::Number},
        {"*main", ScriptStyle::Label},
        {"redraw", ScriptStyle::Command},
        {"mes", ScriptStyle::Command},
        {"\"スコア: \"", ScriptStyle::String},
        {"// 画面に出す", ScriptStyle::Comment},
        {"if", ScriptStyle::Command, "画面"},
        {"cnt", ScriptStyle::SystemVariable},
        {"rnd", ScriptStyle::Function},
        {"ginfo_mx", ScriptStyle::SystemVariable},
        {"E3DSetPos", ScriptStyle::E3dCommand},
        {"hsid", ScriptStyle::Unknown},
        {"{\"二行の\r\n文字列\"}", ScriptStyle::String},
        {"*main", ScriptStyle::Label, "goto"},
        {"goto", ScriptStyle::Command},
        {"ｍ", ScriptStyle::Slip},
        {"\"全角\"", ScriptStyle::String},
        {"＊", ScriptStyle::Slip},
        {"2", ScriptStyle::Number, "＊"},
    };
    for (const Span& span : spans) {
        // If `after` is missing, `from` is npos and the next search gives npos too, so the one
        // assertion below catches both mistakes.
        const std::size_t from = kScript.find(span.after);
        const std::size_t at = kScript.find(span.text, from);
        ASSERT_NE(at, std::string::npos) << span.text;
        EXPECT_EQ(StyleOfSpan(styles, at, std::string(span.text).size()), NameOf(span.style)) << span.text;
    }
}

// Unterminated texts: a string ends with its line, a comment or a long
// string runs to the end of the text.
TEST(ScriptColouring, UnterminatedTokensStopWhereTheCompilerStops) {
    struct Case {
        const char* script;
        const char* unterminated;
        ScriptStyle style;
        const char* next;  // what follows it, in its own style
        ScriptStyle nextStyle;
    };
    const Case cases[] = {
        {"mes \"まだ閉じない\r\nmes 1\r\n", "\"まだ閉じない", ScriptStyle::String, "\r\n", ScriptStyle::Default},
        {"mes \"abc\nwait 1", "\"abc", ScriptStyle::String, "wait", ScriptStyle::Command},
        {"mes 1 /* 閉じない\r\nmes 2\r\n", "/* 閉じない\r\nmes 2\r\n", ScriptStyle::Comment, "", ScriptStyle::Comment},
        {"s = {\"長い\r\nmes 2", "{\"長い\r\nmes 2", ScriptStyle::String, "", ScriptStyle::String},
        {"; 行末まで\r\nmes 1", "; 行末まで", ScriptStyle::Comment, "\n", ScriptStyle::Default},
    };
    for (const Case& c : cases) {
        const std::string script = c.script;
        const std::vector<ScriptStyle> styles = StyleUtf8Script(script);
        const std::size_t at = script.find(c.unterminated);
        const std::size_t length = std::string(c.unterminated).size();
        EXPECT_EQ(StyleOfSpan(styles, at, length), NameOf(c.style)) << c.script;
        // An empty `next` means the token reaches the script's end. There is no byte left to look
        // at, and StyleOfSpan would throw.
        if (*c.next) {
            EXPECT_EQ(StyleOfSpan(styles, script.find(c.next, at + length), std::string(c.next).size()),
                      NameOf(c.nextStyle))
                << c.script;
        }
    }
}

// Colouring restarts at a line start that continues nothing: from there on
// it must colour as the whole text's colouring does, or a keystroke would
// colour the rest of the text otherwise than loading it.
TEST(ScriptColouring, ColouringFromALineStartAgreesWithTheWholeText) {
    const std::vector<ScriptStyle> whole = StyleUtf8Script(kScript);
    // Counted so that the test cannot pass by skipping lines: kScript has 15 lines, two of which
    // continue a token, which leaves 13.
    int restarts = 0;
    for (std::size_t start = 0; start < kScript.size(); start = kScript.find('\n', start) + 1) {
        // The byte before `start` is the newline itself, and its style tells whether a block
        // comment or long string runs on over it. Byte 0 has nothing before it.
        if (start > 0 && ContinuesOnNextLine(whole[start - 1]))
            continue;
        ++restarts;
        const std::vector<ScriptStyle> part = StyleUtf8Script(std::string_view(kScript).substr(start));
        EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + static_cast<std::ptrdiff_t>(start)))
            << "from byte " << start;
        // On a last line without a newline, npos + 1 would wrap to 0 and the loop would begin
        // again.
        if (kScript.find('\n', start) == std::string::npos)
            break;
    }
    // The block comment's and the long string's second lines are no restarts.
    EXPECT_EQ(restarts, 13);
}

TEST(ScriptColouring, EveryNameTheCompilerKnowsIsColouredAsWhatItIs) {
    // The origin is asked before the kind, so an E3D name is expected as E3dCommand whatever its
    // kind.
    const auto expected = [](const HspName& name) {
        if (name.origin == NameOrigin::E3d)
            return ScriptStyle::E3dCommand;
        switch (name.kind) {
        case NameKind::Statement:
        case NameKind::Command: return ScriptStyle::Command;
        case NameKind::Function: return ScriptStyle::Function;
        default: return ScriptStyle::SystemVariable;
        }
    };
    ASSERT_FALSE(HspNames().empty());
    for (const HspName& name : HspNames()) {
        const std::string line = "\t" + name.spelling + " \r\n";
        EXPECT_EQ(StyleOfSpan(StyleUtf8Script(line), 1, name.spelling.size()), NameOf(expected(name))) << name.spelling;
    }
    // "E3DSetPoss" is a known name with one letter more, so matching only the beginning of a word
    // would fail here.
    for (const char* unknown : {"mse", "E3DSetPoss", "myvar", "敵の数"}) {
        const std::string line = std::string(unknown) + " = 1\r\n";
        EXPECT_EQ(StyleOfSpan(StyleUtf8Script(line), 0, std::string(unknown).size()), "Unknown") << unknown;
    }
}

TEST(ScriptColours, EveryStyleIsReadableOnTheGroundAndOnTheCaretLine) {
    for (int style = 0; style < kScriptStyleCount; ++style) {
        const Rgb colour = ColourOf(static_cast<ScriptStyle>(style));
        EXPECT_GE(ContrastRatio(colour, kScriptBackground), 4.5) << NameOf(static_cast<ScriptStyle>(style));
        EXPECT_GE(ContrastRatio(colour, kCaretLineBackground), 4.5) << NameOf(static_cast<ScriptStyle>(style));
    }
    // The WCAG formula is (lighter + 0.05) / (darker + 0.05) on relative luminance: white on black
    // gives 1.05 / 0.05 = 21, and pure blue, at 0.0722, gives 0.1222 / 0.05 = 2.44.
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0, 0, 255}, {0, 0, 0}), 2.44, 0.01);
}

}  // namespace
