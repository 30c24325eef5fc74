#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "ExpectedScript.h"
#include "LineCode.h"
#include "LineShape.h"
#include "ScriptCheck.h"
#include "SimulatedUser.h"
#include "Snippets.h"

namespace {

using S = StepType;

// Ends each line with CR LF, the last one too, as ScriptText does, so both kinds of text can go to
// CheckScript.
std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

SimulatedUser StartedUser() {
    SimulatedUser user;
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a user.
    for (const PageVisit page : {PageVisit{S::index}, PageVisit{S::template_}, PageVisit{S::index}})
        EXPECT_EQ(user.Visit(page), "");
    return user;
}

void VisitAll(SimulatedUser& user, const std::vector<PageVisit>& pages) {
    // A failing ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    for (const PageVisit& page : pages)
        ASSERT_EQ(user.Visit(page), "") << "at step " << static_cast<int>(page.type);
}

std::string Describe(const ScriptFinding& finding) {
    // The other fields are left out for a matching script, where they have nothing to report.
    if (finding.same)
        return "same";
    std::ostringstream out;
    out << DepartureKindName(finding.kind) << " at " << finding.line << " (other " << finding.otherLine << "), expected";
    for (const auto& line : finding.expected)
        out << " [" << line << "]";
    out << ", found";
    for (const auto& line : finding.found)
        out << " [" << line << "]";
    return out.str();
}

// The kind and the place alone: "same", "shifted at N by K", "missing at N".
std::string Brief(const ScriptFinding& finding) {
    if (finding.same)
        return "same";
    std::string brief = std::string(DepartureKindName(finding.kind)) + " at " + std::to_string(finding.line);
    if (finding.kind == DepartureKind::Shifted)
        brief += " by " + std::to_string(finding.by);
    return brief;
}

using Edit = std::function<void(std::vector<std::string>&)>;

void Erase(std::vector<std::string>& lines, int from, int count) { lines.erase(lines.begin() + from, lines.begin() + from + count); }
void Insert(std::vector<std::string>& lines, int at, std::vector<std::string> more) {
    lines.insert(lines.begin() + at, more.begin(), more.end());
}

// The first object's load and display blocks in the template: a line of
// code on every other line. The load block is lines 23 to 30 ("E3DInit" on
// 22 above it, "chkfps1 = 0" on 32 below), the display block 43 to 46.
class FirstObjectScript : public ::testing::Test {
protected:
    void SetUp() override {
        VisitAll(user, {{S::add_character}, {S::disp_character}, {S::index}});
        expected = ExpectedScriptOf(user.State());
    }
    ScriptFinding With(const Edit& edit) const {
        std::vector<std::string> lines = user.Script();
        edit(lines);
        return CheckScript(Text(lines), expected);
    }
    struct Case {
        const char* what;
        Edit edit;
        std::string finding;  // as Brief tells it
    };
    void Check(const std::vector<Case>& cases) const {
        for (const Case& c : cases) {
            const ScriptFinding finding = With(c.edit);
            EXPECT_EQ(Brief(finding), c.finding) << c.what << ": " << Describe(finding);
        }
    }

    SimulatedUser user = StartedUser();
    ExpectedScript expected;
};

TEST(ExpectedScript, IsEmptyUntilTheTemplateAndThenTheTemplate) {
    SimulatedUser user;
    ASSERT_EQ(user.Visit({S::index}), "");
    EXPECT_TRUE(ExpectedScriptOf(user.State()).lines.empty());
    ASSERT_EQ(user.Visit({S::template_}), "");
    const ExpectedScript script = ExpectedScriptOf(user.State());
    // Comparing the joined text also proves that the template ends with a line end, since Text
    // adds one after every line.
    EXPECT_EQ(Text(script.lines), FindSnippet(S::template_)->text);
    ASSERT_EQ(script.blocks.size(), 1u) << "the template's own camera code";
    EXPECT_EQ(script.blocks[0].first, 29);
    EXPECT_EQ(script.blocks[0].count, 4);
}

// Every block where the arrows put it, filled for its object: the
// following camera for the object it follows, the animated render line.
TEST(ExpectedScript, HoldsTheBlocksTheArrowsPlaced) {
    // Two objects are loaded and displayed, then object 1 is animated and followed by the camera.
    // Object 0 stays plain, so the lines below can show that each change reached the right
    // object's block.
    SimulatedUser user = StartedUser();
    VisitAll(user, {{S::add_character}, {S::disp_character}, {S::index}, {S::add_character}, {S::disp_character}, {S::index},
                    {S::addition, 1}, {S::animation_character, 1}, {S::pose_character, 1}, {S::progress_character, 1},
                    {S::change_camera}, {S::change_move_camera, 1}, {S::index}});
    const ExpectedScript script = ExpectedScriptOf(user.State());
    EXPECT_EQ(script.lines, user.Script());
    const std::vector<std::string>& lines = script.lines;
    // Positions follow from the block starts checked below: the second load block starts at 31 and
    // sets the position in its sixth line, 31 + 5 = 36. The render line is the fourth of a display
    // block, so 61 + 3 = 64 for object 0 and 65 + 3 = 68 for object 1.
    EXPECT_EQ(lines[36], "\tE3DSetPos hsid(1), 0, 0, 0");
    EXPECT_EQ(lines[52], "\tE3DGetPos hsid(1),posX,posY,posZ");
    EXPECT_EQ(lines[64], "\t\tE3DRender scid1, hsid(0), 0, 0, 0");
    EXPECT_EQ(lines[68], "\t\tE3DRender scid1, hsid(1), 0, frameno1, 0");
    std::vector<std::int32_t> firsts;
    for (const ExpectedScript::Block& block : script.blocks)
        firsts.push_back(block.first);
    // Two load blocks, an animation, the following camera, a pose, two displays.
    EXPECT_EQ(firsts, (std::vector<std::int32_t>{23, 31, 39, 51, 57, 61, 65}));
}

TEST(LineShape, KeepsCommandsNamesAndOperatorsAndMarksLiterals) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Each pair is compared after trimming. Number and string values may differ, and so may a
    // minus sign that belongs to a number, but a minus between two operands is an operator and
    // must stay. The object number inside hsid(...) must stay too, or a block pasted for the wrong
    // object would pass as right.
    const Case cases[] = {
        {"E3DSetPos hsid(0), 0, 0, 0", "E3DSetPos hsid(0), 120, -35, 0.5", true},
        {"E3DSetPos hsid(0), 0, 0, 0", "E3DSetPos   hsid( 0 ),0,0,0", false},  // the handle is written as the guide writes it
        {"E3DSetPos hsid(0), 0, 0, 0", "E3DSetPos hsid(0),0,0,0", true},
        {"E3DSetPos hsid(0), 0, 0, 0", "E3DSetPos hsid(1), 0, 0, 0", false},
        {"E3DSetPos hsid(cnt), 0, 0, 0", "E3DSetPos hsid(cnt), 5, 0, 0", true},
        {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "pathbuf.0 = dir_cur+\"\\\\Robot.sig\"", true},
        {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "pathbuf.0 = dir_cur-\"\\\\Jersey.sig\"", false},
        {"mmplay 1", "mmplay -1", true},
        {"posY + 1000", "posY + -1000", true},
        {"E3DSetCameraPos posX+2000, posY + 1000, posZ - 2000", "E3DSetCameraPos posX+2000, posY + 1000, posZ -2000", true},
        {"E3DSetCameraPos posX+2000, posY + 1000, posZ - 2000", "E3DSetCameraPos posX+2000, posY + 1000, posZ + 2000", false},
        {"E3DRotateY hsid(0), rnd(10)-rnd(10)", "E3DRotateY hsid(0), rnd(60)-rnd(7)", true},
        {"E3DRotateY hsid(0), rnd(10)-rnd(10)", "E3DRotateY hsid(0), rnd(10)+rnd(10)", false},
        {"E3DRender scid1, hsid(0), 0, 0, 0", "E3DRender scid1, hsid(0), 0, frameno0, 0", false},
        {"if keybuf.VK_UP = 1 : E3DPosForward hsid(0), 10", "if keybuf.VK_UP = -3 : E3DPosForward hsid(0), -10", true},
        {"if keybuf.VK_UP = 1 : E3DPosForward hsid(0), 10", "if keybuf.VK_DOWN = 1 : E3DPosForward hsid(0), 10", false},
        {"E3DSetPos hsid(0), 0", "E3DSetPos hsid(0), $ff", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineShape(TrimmedLine(c.a)) == LineShape(TrimmedLine(c.b)), c.same) << c.a << " | " << c.b;
    EXPECT_EQ(TrimmedLine(" \t\tE3DEndScene \t"), "E3DEndScene");
}

// A small script of the guide's, the start of a first object's course, and
// what an editor holding it with one slip says.
TEST(ScriptCheck, NamesTheSlipAndItsLine) {
    SimulatedUser user = StartedUser();
    VisitAll(user, {{S::add_character}, {S::disp_character}, {S::index}});
    const ExpectedScript expected = ExpectedScriptOf(user.State());
    const std::vector<std::string> script = user.Script();  // load block at 23, display block at 43
    auto with = [&](auto edit) {
        std::vector<std::string> lines = script;
        edit(lines);
        return CheckScript(Text(lines), expected);
    };
    auto erase = [](std::vector<std::string>& lines, int from, int count) { lines.erase(lines.begin() + from, lines.begin() + from + count); };
    auto insert = [](std::vector<std::string>& lines, int at, std::vector<std::string> more) {
        lines.insert(lines.begin() + at, more.begin(), more.end());
    };
    const std::vector<std::string> load(script.begin() + 23, script.begin() + 31);

    EXPECT_TRUE(with([](auto&) {}).same);
    EXPECT_TRUE(CheckScript(user.ScriptText() + "\n\n \t\n", expected).same) << "empty lines at the end";
    EXPECT_TRUE(with([&](auto& l) { l[24] = "  \t" + l[24] + "   "; }).same) << "spaces at the ends";
    EXPECT_TRUE(with([&](auto& l) { l[28] = "\tE3DSetPos hsid(0), 100, 20, -300"; }).same) << "values chosen";
    std::string lf = user.ScriptText();
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    EXPECT_TRUE(CheckScript(lf, expected).same) << "LF line ends";

    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        DepartureKind kind;
        std::int32_t line, otherLine;
        std::vector<std::string> expected, found;
    };
    const Case cases[] = {
        {"load block not pasted", [&](auto& l) { erase(l, 23, 8); }, DepartureKind::Missing, 23, -1,
         {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)", "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"}, {}},
        {"load block one line of code too low", [&](auto& l) { erase(l, 23, 8); insert(l, 25, load); }, DepartureKind::Moved, 26, 23,
         {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)", "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"},
         {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)", "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"}},
        {"load block three lines of code too low", [&](auto& l) { erase(l, 23, 8); insert(l, 29, load); }, DepartureKind::Moved, 30, 23,
         {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)", "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"},
         {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)", "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"}},
        {"load block in the scene", [&](auto& l) { insert(l, 43, load); erase(l, 23, 8); }, DepartureKind::Moved, 36, 23, {}, {}},
        {"load block after the present", [&](auto& l) { insert(l, 51, load); erase(l, 23, 8); }, DepartureKind::Moved, 44, 23, {}, {}},
        {"load block twice", [&](auto& l) { insert(l, 31, load); }, DepartureKind::Twice, 32, 24, {},
         {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)", "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"}},
        {"a line of the user's own", [&](auto& l) { insert(l, 40, {"\tmes \"hello\""}); }, DepartureKind::Extra, 40, -1, {}, {"mes \"hello\""}},
        {"a command changed", [&](auto& l) { l[28] = "\tE3DSetPos2 hsid(0), 0, 0, 0"; }, DepartureKind::Changed, 28, -1,
         {"E3DSetPos hsid(0), 0, 0, 0"}, {"E3DSetPos2 hsid(0), 0, 0, 0"}},
        // Missing lines belong right below the line of code before them.
        {"a template line deleted", [&](auto& l) { erase(l, 34, 1); }, DepartureKind::Missing, 33, -1, {"*main"}, {}},
        {"the editor empty", [&](auto& l) { l.clear(); }, DepartureKind::Missing, 0, -1, {}, {}},
        // So far from the guide's script that only its first line is told.
        {"another program", [&](auto& l) { l.assign(1200, "\tmes cnt"); l[0] = "#include \"e3dhsp3.as\""; l[1] = ""; l[2] = "#modul"; },
         DepartureKind::Changed, 2, -1, {"#module", "#deffunc waitbyfps int p1, var fps", "E3DWaitbyFPS@ p1, fps"},
         {"#modul", "mes cnt", "mes cnt"}},
    };
    for (const Case& c : cases) {
        const ScriptFinding finding = with(c.edit);
        EXPECT_FALSE(finding.same) << c.what;
        EXPECT_EQ(finding.kind, c.kind) << c.what << ": " << Describe(finding);
        EXPECT_EQ(finding.line, c.line) << c.what << ": " << Describe(finding);
        EXPECT_EQ(finding.otherLine, c.otherLine) << c.what << ": " << Describe(finding);
        if (!c.expected.empty()) {
            EXPECT_EQ(finding.expected, c.expected) << c.what;
        }
        if (!c.found.empty()) {
            EXPECT_EQ(finding.found, c.found) << c.what;
        }
    }
}

// The arrows count every line: an empty line more or fewer above a line of
// code puts it and all below it off the guide's line, though the code is
// the guide's. The finding is the first line past the empty lines both
// have, and how many lines the editor has more there.
TEST_F(FirstObjectScript, IsShiftedWhereTheEmptyLinesAreMoreOrFewer) {
    Check({
        {"an empty line fewer at the top", [](auto& l) { Erase(l, 1, 1); }, "shifted at 1 by -1"},
        {"an empty line more above the first line", [](auto& l) { Insert(l, 0, {""}); }, "shifted at 0 by 1"},
        {"two empty lines more above the load block", [](auto& l) { Insert(l, 23, {"", "\t"}); }, "shifted at 24 by 2"},
        {"the load block's first line deleted", [](auto& l) { Erase(l, 23, 1); }, "shifted at 23 by -1"},
        {"an empty line fewer inside the load block", [](auto& l) { Erase(l, 27, 1); }, "shifted at 27 by -1"},
        {"an empty line more inside the display block", [](auto& l) { Insert(l, 45, {""}); }, "shifted at 46 by 1"},
        {"an empty line fewer below the load block", [](auto& l) { Erase(l, 31, 1); }, "shifted at 31 by -1"},
        {"an empty line more above the script's last line", [](auto& l) { Insert(l, 59, {" "}); }, "shifted at 60 by 1"},
        // Lines that move within a block and come back to the guide's
        // below it still put the arrows off on the block's lines.
        {"the load block one empty line lower", [](auto& l) { Erase(l, 23, 1); Insert(l, 30, {""}); }, "shifted at 23 by -1"},
        {"an empty line moved from above the block into it", [](auto& l) { Erase(l, 23, 1); Insert(l, 25, {""}); }, "shifted at 23 by -1"},
        {"one fewer and one more in the same place", [](auto& l) { Erase(l, 27, 1); Insert(l, 27, {"  "}); }, "same"},
        {"empty lines below the last line", [](auto& l) { Insert(l, 61, {"", "", "\t"}); }, "same"},
        {"two shifts, the first told", [](auto& l) { Erase(l, 45, 1); Erase(l, 27, 1); }, "shifted at 27 by -1"},
        // The first departure in the editor, of whichever kind.
        {"a shift above a changed line", [](auto& l) { l[28] = "\tE3DSetPos2 hsid(0), 0, 0, 0"; Erase(l, 1, 1); }, "shifted at 1 by -1"},
        {"a changed line above a shift", [](auto& l) { l[26] = "\tE3DSigLoad2 pathbuf.0, hsid(0)"; Erase(l, 33, 1); }, "changed at 26"},
        {"a shift below a missing block", [](auto& l) { Erase(l, 53, 1); Erase(l, 23, 8); }, "missing at 23"},
    });
}

// Comments are not code: one at a line's end is not compared, a line of
// nothing but comment is a line without code, and so is a line inside
// "/* */". A string keeps its ";" and "//", and the code after it counts.
TEST_F(FirstObjectScript, ReadsCommentsAsNoCodeAndStringsAsStrings) {
    Check({
        {"a comment at a line's end", [](auto& l) { l[28] += " ; before new"; }, "same"},
        {"a // comment at a line's end", [](auto& l) { l[26] += "\t// the model"; }, "same"},
        {"a comment with a string in it", [](auto& l) { l[26] += " ; \"x\" + "; }, "same"},
        {"a comment inside a line", [](auto& l) { l[28] = "\tE3DSetPos /* where */ hsid(0), 0, 0, 0"; }, "same"},
        {"a comment in place of an empty line", [](auto& l) { l[27] = "\t; its place"; }, "same"},
        {"a comment between comment signs in place of an empty line", [](auto& l) { l[27] = "/* its place */"; }, "same"},
        {"a comment line more", [](auto& l) { Insert(l, 24, {"\t; the first object"}); }, "shifted at 24 by 1"},
        {"a comment over three lines in place of an empty one", [](auto& l) { Erase(l, 27, 1); Insert(l, 27, {"/*", "  its place", "*/"}); },
         "shifted at 28 by 2"},
        {"a line of code inside a comment", [](auto& l) { l[23] = "/* the first object"; l[25] = "   from its file */"; }, "missing at 23"},
        {"a line of code commented out", [](auto& l) { l[28] = "; " + l[28]; }, "missing at 27"},
        {"a string holding ; and //", [](auto& l) { l[20] = "\ttitle \"Lumo; Studio // for HSP3\""; }, "same"},
        {"a string holding an escaped quote and ;", [](auto& l) { l[20] = "\ttitle \"Lumo \\\"Studio;\\\" HSP3\" ; x"; }, "same"},
        {"code after a string holding ;", [](auto& l) { l[24] = "\tpathbuf.0 = dir_cur+\"; \\\\Jersey.sig\" + ext"; }, "changed at 24"},
        {"code after a string holding //", [](auto& l) { l[20] = "\ttitle \"Lumo // HSP3\", 1"; }, "changed at 20"},
        {"code after a string holding /*", [](auto& l) { l[20] = "\ttitle \"/* Lumo\""; l[22] += " */"; }, "changed at 22"},
    });
}

// The code of each line as the check reads it, the lines read one after
// another: a comment or a string over lines carries on into the next.
TEST(LineCode, LeavesOutCommentsAndKeepsStrings) {
    struct Case {
        std::vector<const char*> lines;
        std::vector<const char*> code;
    };
    const Case cases[] = {
        {{"\tmes \"a\"\t; say it", "; all comment", "\t// all comment", ""}, {"mes \"a\"", "", "", ""}},
        {{"mes \"a;b//c\" // x", "mes 'a' ; x", "mes ';' ; x", "mes \"\\\"; x\""}, {"mes \"a;b//c\"", "mes 'a'", "mes ';'", "mes \"\\\"; x\""}},
        {{"a = 1 /* one */ + 2", "b /* on", " and on ; \"", " to here */ = 3", "/**/c"}, {"a = 1 + 2", "b", "", "= 3", "c"}},
        {{"s = {\"one ; two", "  // three", "\"} + t ; four", "u = {\"\"} ; v"}, {"s = \"\"", "\"\"", "\"\" + t", "u = \"\""}},
        {{"mes \"unclosed ; string", "mes 1"}, {"mes \"unclosed ; string", "mes 1"}},
    };
    for (const Case& c : cases) {
        LineCode reader;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(reader.Read(c.lines[i]), c.code.at(i)) << "line " << i << ": " << c.lines[i];
    }
}

// A missing block among blocks that read alike, a block only its object's
// handle tells apart, is reported once at its own place.
TEST(ScriptCheck, FindsTheOneMissingBlockAmongLookAlikes) {
    SimulatedUser user = StartedUser();
    // Each round adds one more object, so the expected script holds four load blocks that differ
    // in little more than the handle.
    for (int n = 0; n < 4; ++n)
        VisitAll(user, {{S::add_character}, {S::disp_character}, {S::index}});
    const ExpectedScript expected = ExpectedScriptOf(user.State());
    for (int object = 0; object < 4; ++object) {
        std::vector<std::string> lines = user.Script();
        // For object 2 the block starts at 23 + 8 * 2 = 39. Taking it out brings object 3's block
        // to that line, and the check must still name object 2.
        const auto first = lines.begin() + 23 + 8 * object;  // the load blocks stand one after another
        lines.erase(first, first + 8);
        const ScriptFinding finding = CheckScript(Text(lines), expected);
        EXPECT_EQ(finding.kind, DepartureKind::Missing) << Describe(finding);
        EXPECT_EQ(finding.line, 23 + 8 * object) << Describe(finding);
        // The load block has four lines of code among its eight; the size must be right before the
        // second of them is read below.
        ASSERT_EQ(finding.expected.size(), 4u);
        EXPECT_EQ(finding.expected[1], "E3DSigLoad pathbuf.0, hsid(" + std::to_string(object) + ")");
    }
}

// Along random guided walks the simulated user's script checks the same at
// every step; at random steps one slip is made on a copy of the user, and
// the check names its kind and its line, or for a comment at a line's end
// still says the same.
TEST(ScriptCheck, RandomWalksCheckSameAndNameEverySlip) {
    std::vector<Mistake> mistakes = {Mistake::ForgetPaste, Mistake::PasteElsewhere, Mistake::PasteTwice, Mistake::DeleteBlock,
                                     Mistake::SkipReplacement};
    // Slips in the lines can follow any step; they are drawn apart, so as
    // not to crowd out the slips only some steps give the chance for.
    const std::vector<Mistake> lineSlips = {Mistake::RemoveEmptyLine, Mistake::AddEmptyLine, Mistake::AddCommentLine,
                                            Mistake::CommentAtLineEnd};
    std::size_t checks = 0;
    std::map<Mistake, std::size_t> seeded;
    for (unsigned seed : {11u, 12u, 13u}) {
        std::mt19937 random(seed), lineRandom(seed);
        SimulatedUser user = StartedUser();
        std::size_t visits = 0;
        // The slip made on a copy of the user, and what the check says of it.
        auto slipAndCheck = [&](const PageVisit& page, Mistake mistake) {
            SimulatedUser slipping = user;
            const std::optional<SeededMistake> slip = slipping.VisitWrongly(page, mistake);
            if (!slip)
                return false;
            const ScriptFinding finding = CheckScript(slipping.ScriptText(), ExpectedScriptOf(slipping.State()));
            const std::string where = "seed " + std::to_string(seed) + ", visit " + std::to_string(visits) + ", step " +
                                      std::to_string(static_cast<int>(page.type)) + ", mistake " +
                                      std::to_string(static_cast<int>(mistake)) + ": " + Describe(finding);
            if (slip->kind == "same") {
                EXPECT_TRUE(finding.same) << where;
            } else {
                EXPECT_FALSE(finding.same) << where;
                EXPECT_EQ(DepartureKindName(finding.kind), slip->kind) << where;
                EXPECT_EQ(finding.line, slip->line) << where;
                EXPECT_EQ(finding.otherLine, slip->otherLine) << where;
                EXPECT_EQ(finding.by, slip->by) << where;
            }
            ++seeded[mistake];
            return true;
        };
        while (visits < 2000 && !HasFailure()) {
            const auto choices = user.Choices();
            const auto& pages = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
            for (const PageVisit& page : pages) {
                // One slip, of a kind this step gives the chance for.
                std::shuffle(mistakes.begin(), mistakes.end(), random);
                for (const Mistake mistake : mistakes)
                    if (random() % 4 != 0 || slipAndCheck(page, mistake))
                        break;
                if (lineRandom() % 8 == 0)
                    slipAndCheck(page, lineSlips[lineRandom() % lineSlips.size()]);
                ASSERT_EQ(user.Visit(page), "") << "seed " << seed << ", visit " << visits;
                const ExpectedScript expected = ExpectedScriptOf(user.State());
                const ScriptFinding finding = CheckScript(user.ScriptText(), expected);
                ASSERT_TRUE(finding.same) << "seed " << seed << ", visit " << visits << ": " << Describe(finding);
                // Line for line the script the arrows led to, but for the values typed on modification pages.
                ASSERT_EQ(expected.lines.size(), user.Script().size()) << "seed " << seed << ", visit " << visits;
                for (std::size_t i = 0; i < expected.lines.size(); ++i) {
                    if (expected.lines[i] != user.Script()[i]) {
                        ASSERT_EQ(LineShape(expected.lines[i]), LineShape(user.Script()[i])) << "line " << i;
                    }
                }
                ++checks;
                ++visits;
            }
        }
    }
    EXPECT_GE(checks, 6000u);
    for (const std::vector<Mistake>& kinds : {mistakes, lineSlips})
        for (const Mistake mistake : kinds)
            EXPECT_GE(seeded[mistake], 10u) << "slip " << static_cast<int>(mistake) << " was made often";
}

}  // namespace
