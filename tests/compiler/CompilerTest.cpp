/*
 * Compiles HSP scripts held in memory and checks the messages and the object bytes that come back.
 * Compile turns UTF-8 text into code page 932 and hands it to CompileSource with a reader for
 * included files; Messages turns the problems back into UTF-8 lines to compare with a table. Some
 * scripts come from a SimulatedUser walking through the guide, the others stand in tables with one
 * entry per rule. The object file tests read the compiled bytes back, change the program or the
 * bytes, and expect damage to be refused. A last test splits command lines into words.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>

#include "CommandLine.h"
#include "Compiler.h"
#include "Cp932Text.h"
#include "SimulatedUser.h"
#include "HspNames.h"
#include "ObjectFile.h"

namespace {

using T = StepType;

// Finds no file whatever the name. Scripts compiled with it can still include hspdef.as and
// e3dhsp3.as, which the compiler knows without the reader, while mylib.as is reported as missing.
const IncludeReader kNoFiles = [](const std::string&) { return std::nullopt; };

// The messages of a compile as the user would read them, in UTF-8.
std::vector<std::string> Messages(const CompileOutput& out) {
    // Holds the problems and leaves the warnings out, so an empty result means a compile without
    // errors, not one without warnings. A message that cannot be converted becomes a fixed text,
    // which then shows up as a mismatch in the test.
    std::vector<std::string> messages;
    for (const Diagnostic& problem : out.problems)
        messages.push_back(Cp932ToUtf8(FormatDiagnostic("Default.hsp", problem)).value_or("(not code page 932)"));
    return messages;
}

// The compiler works on code page 932, as scripts are stored, so the UTF-8 literals here are
// converted first. A text with a character outside that code page makes value() throw before
// anything is compiled.
CompileOutput Compile(const std::string& utf8, const IncludeReader& read = kNoFiles) {
    return CompileSource(Utf8ToCp932(utf8).value(), "Default.hsp", read);
}

// Every fragment at its place: two objects with all four features, the
// following camera, music, ground with its display and collision, the range.
// The user follows every page; the guide's own tests check the arrows.
void Open(SimulatedUser& user, const std::vector<PageVisit>& visits) {
    // Visit gives back an empty string when the page could be followed and otherwise a text that
    // the failure shows. EXPECT lets the remaining visits run, so a later failure may just be the
    // result of an earlier one.
    for (const PageVisit& visit : visits)
        EXPECT_EQ(user.Visit(visit), "") << static_cast<int>(visit.type);
}

// The template is opened first, because the fragments are put into it, and each object is added
// before the pages that carry its number n. Changing the visits changes the line count that the
// next test adds up.
SimulatedUser EveryFragment() {
    SimulatedUser user;
    Open(user, {{T::index}, {T::template_}});
    for (std::int32_t n = 0; n < 2; ++n) {
        Open(user, {{T::index}, {T::add_character}, {T::disp_character}});
        Open(user, {{T::index}, {T::addition, n}, {T::animation_character, n}, {T::pose_character, n}, {T::progress_character, n}});
        Open(user, {{T::index}, {T::addition, n}, {T::operate_character, n}});
        Open(user, {{T::index}, {T::addition, n}, {T::conflict_character, n}});
        Open(user, {{T::index}, {T::addition, n}, {T::random_move, n}});
    }
    // The 1 names the second object, so the loop above must have added both before this page is
    // opened.
    Open(user, {{T::index}, {T::change_camera}, {T::change_move_camera, 1}});
    Open(user, {{T::index}, {T::sound}, {T::play_sound_file}});
    Open(user, {{T::index}, {T::ground}, {T::add_ground}, {T::disp_ground}});
    Open(user, {{T::index}, {T::ground}, {T::intersect_ground}});
    Open(user, {{T::index}, {T::ground}, {T::movable_range}});
    return user;
}

TEST(CompilerAccepts, TheTemplateWithEveryFragmentWhereTheGuidePutsIt) {
    // The sum below comes to 189 lines: 49 of the template, 100 for two objects, 2 more for the
    // camera, 4 for the music, 16 for the ground and 18 for the range. A fragment that gains or
    // loses a line must be changed in the sum too.
    const SimulatedUser user = EveryFragment();
    // 49 template lines; per object 8 + 4 + 6 + 2 + 8 + 18 + 4; camera 6 for 4;
    // music 4, ground 2 + 4 + 10, range 18.
    EXPECT_EQ(user.Script().size(), 49u + 2 * 50 + 2 + 4 + 16 + 18);
    const std::string script = user.ScriptText();
    // These lines carry object numbers that the guide has filled in. The line end added to the
    // search makes a match reach the end of its line, so extra text after it fails; the start is
    // not tied down, so a deeper indentation would still match.
    for (const char* line : {"\tE3DSigLoad pathbuf.0, hsid(1)", "\t\tE3DRender scid1, hsid(1), 0, frameno1, 0",
                             "\tE3DSetNewPose hsid(0), frameno0", "\tE3DGetPos hsid(1),posX,posY,posZ",
                             "\t\tE3DChkConfGround hsid(cnt), ghsid(0), 1, 1000.0, -5000.0, result1, adjustx1, "
                             "adjusty1, adjustz1, nx1, ny1, nz1"})
        EXPECT_NE(script.find(std::string(line) + "\r\n"), std::string::npos) << line;
    // The script is compiled as well as counted, since fragments can have the right number of
    // lines and still not fit together. The object is checked too, so that a compile that reports
    // nothing and makes nothing does not pass.
    const CompileOutput out = Compile(script);
    EXPECT_EQ(Messages(out), std::vector<std::string>{}) << script;
    EXPECT_FALSE(out.object.empty());
}

TEST(CompilerAccepts, EveryScriptOfManyRandomWalksThroughTheGuide) {
    // The seed is fixed, so a failing walk can be repeated. The standard lays down the numbers
    // mt19937 gives, and taking them modulo the number of choices avoids the distributions, whose
    // results differ between libraries.
    std::mt19937 random(2026);
    for (int walkNumber = 0; walkNumber < 120; ++walkNumber) {
        SimulatedUser user;
        // The walk starts back at the index with the template already in place, so that the
        // choices offered from there can add fragments to it.
        Open(user, {{T::index}, {T::template_}, {T::index}});
        std::string path;
        // The script is compiled after each choice and not just at the end of the walk, up to 120
        // times 30, or 3600 compiles. A failure therefore belongs to the last choice in the path.
        for (int choice = 0; choice < 30; ++choice) {
            const auto choices = user.Choices();
            const auto& visits = choices[random() % choices.size()];
            Open(user, visits);
            // Notes the visit before the last as the one that tells the choices apart, written as
            // its type, a slash and its object. A choice must hold at least two visits, since
            // size() is unsigned and the subtraction would wrap round below that.
            path += " " + std::to_string(static_cast<int>(visits[visits.size() - 2].type)) + "/" +
                    std::to_string(visits[visits.size() - 2].object);
            const CompileOutput out = Compile(user.ScriptText());
            // ASSERT ends the test at the first bad script, because later choices would build on
            // it and fail again. The walk's number, its path and the whole script are printed,
            // which is enough to replay it by hand.
            ASSERT_EQ(Messages(out), std::vector<std::string>{}) << "walk " << walkNumber << ":" << path << "\n"
                                                                 << user.ScriptText();
        }
    }
}

// A named script for the tables of accepted scripts. The name appears when the script fails, and
// the text is UTF-8 with the line ends of Windows, as the guide's own scripts have them.
struct Script {
    const char* name;
    const char* text;
};

// A beginner's everyday HSP 3.
const Script kEverydayScripts[] = {
    {"comments", "; a comment\r\n// another\r\n/* one\r\n over lines */ mes \"a\" ; after\r\nmes \"b\" // after\r\n"},
    {"labels_and_jumps", "*start\r\n\tgosub *sub : goto *start\r\n*sub\r\n\treturn\r\n"},
    {"local_labels", "*@\r\n\tgoto *@b\r\n\tgoto *@f\r\n*@\r\n"},
    {"separators", "a = 1 : b = 2 : mes a + b\r\n"},
    {"preprocessor",
     "#include \"hspdef.as\"\r\n#define MAX 10\r\n#define global ctype twice(%1) ((%1)*2)\r\n#const SIZE 64\r\n"
     "#const global double RATE 1.5\r\n#enum FIRST = 0\r\n#enum SECOND\r\n#runtime \"hsp3\"\r\n#cmpopt varinit 1\r\n"
     "#ifdef MAX\r\nmes \"max\"\r\n#else\r\nmes \"none\"\r\n#endif\r\n#ifndef NOTHING\r\nmes twice(SIZE)\r\n#endif\r\n"},
    {"if_zero_leaves_lines_out", "#if 0\r\nthis is not hsp at all (\r\n#endif\r\nmes 1\r\n"},
    {"module_with_deffunc",
     "#module mymod\r\n#deffunc hello str s, int n, var v, double d, local tmp\r\n\tmes s\r\n\treturn\r\n"
     "#defcfunc plus int a, int b\r\n\treturn a + b\r\n#global\r\n\thello \"x\", 1, v, 1.0\r\n\tmes plus(1, 2)\r\n"},
    {"assignments",
     "a = 1\r\na.0 = 2\r\na.1.2 = 3\r\nb(i) = 4\r\nb(i, j) = 5\r\nc += 1\r\nc -= 1\r\nc *= 2\r\nc /= 2\r\nc \\= 3\r\n"
     "c &= 1\r\nc |= 2\r\nc ^= 3\r\nc <<= 1\r\nc >>= 1\r\nc++\r\nc--\r\nd = 1, 2, 3\r\ns = \"text\"\r\n"},
    {"omitted_arguments", "screen 0, , , 1\r\npos , 10\r\nmes\r\ncolor\r\nwidth 640\r\n"},
    {"literals",
     "a = $ff + 0x1F + %1010 + 0b11 + 12 + 1.5 + 2.0e3 + 'a' + '\\n'\r\nmes %11 : b = a %10 : b = a%10\r\n"
     "s = \"tab\\tquote\\\"back\\\\slash\\n\"\r\nmes {\"one\r\ntwo\"}\r\n"},
    {"operators",
     "a = (1 + 2) * 3 / 4 \\ 5 - -6 % 7\r\nb = a & 1 | 2 ^ 3 << 1 >> 1\r\nc = a = 1 || a == 2 && a != 3 || a ! 4\r\n"
     "d = a < 1 | a > 2 | a <= 3 | a >= 4\r\n"},
    {"single_line_if", "if a = 1 : mes \"one\" : else : mes \"other\"\r\nif ( b > 2 ) : b = 0 : c = 1\r\n"},
    {"block_if",
     "if (a == 1) {\r\n\tmes \"one\"\r\n} else {\r\n\tif b { mes \"b\" }\r\n}\r\nif a{\r\nmes 1\r\n}else{\r\nmes 2\r\n}\r\n"},
    {"loops",
     "repeat 10\r\n\tif cnt = 5 : break\r\n\tif cnt = 2 : continue\r\nloop\r\nrepeat\r\n\tbreak\r\nloop\r\n"
     "foreach list\r\nloop\r\nwhile a < 10\r\n\ta++\r\nwend\r\ndo\r\n\ta--\r\nuntil a = 0\r\n"
     "for i, 0, 10, 2\r\n\tmes i\r\nnext\r\n"},
    {"switch",
     "switch a\r\ncase 1\r\n\tmes 1\r\n\tswbreak\r\ncase 2\r\ndefault\r\n\tmes 0\r\n\tswbreak\r\nswend\r\n"},
    {"jumps_of_objects",
     "button \"ok\", *ok\r\nbutton gosub \"go\", *ok\r\nonexit goto *ok\r\nonkey gosub *ok\r\non a goto *ok, *ok\r\n"
     "stop\r\n*ok\r\nend\r\n"},
    {"undeclared_variables_and_functions",
     "mes str(rnd(10)) + strmid(s, 0, 2) + dir_cur + ginfo_mx\r\nx = abs(-1) + int(1.5) + cnt + stat + looplev\r\n"},
    {"names_with_module_marks", "mes@hsp \"a\"\r\nv@mymod = 1\r\n"},
    {"upper_case_commands", "MES \"a\"\r\nScreen 0\r\nGOTO *Lab\r\n*lab\r\n"},
    {"japanese_text", "mes \"表示ソ\" ; 予定\r\n変数 = 1\r\nmes 変数\r\n"},
    {"a_beginners_game_loop",
     "\tscreen 0, 640, 480 : title \"game\"\r\n\tx = 320 : y = 240\r\n*loop\r\n\tredraw 0\r\n\tcolor 0, 0, 0 : boxf\r\n"
     "\tstick k, 15\r\n\tif k & 1 : x -= 4\r\n\tif k & 4 : x += 4\r\n\tif (k & 16) != 0 { mes \"space\" }\r\n"
     "\tcolor 255, 255, 255 : pos x, y : mes \"@\" ; the player\r\n\tgetkey esc, 27 : if esc : end\r\n"
     "\tredraw 1 : await 16\r\n\tgoto *loop\r\n"},
    {"strings_holding_comment_marks", "mes \"a;b // c /* d\" : mes \"http://x\"\r\n"},
    {"japanese_labels", "*開始\r\n\tgoto *開始\r\n"},
    {"empty_script", ""},
};

TEST(CompilerAccepts, EverydayHsp3) {
    // EXPECT keeps going after a failure, so one run names each script that no longer compiles.
    // The object is not looked at here, and a warning would not fail the test, because Messages
    // leaves warnings out.
    for (const Script& s : kEverydayScripts) {
        const CompileOutput out = Compile(s.text);
        EXPECT_EQ(Messages(out), std::vector<std::string>{}) << s.name;
    }
}

// A macro's use compiles to what its text written out does, however the
// use is spelt and wherever its name was defined; the same script with the
// text in place of the use is the oracle.
TEST(CompilerAccepts, AMacroIsPutInHoweverItsUseIsSpelt) {
    // Stands for a folder with the single header mine.as. Both scripts of a case are compiled with
    // it, so the two sides of the comparison include the same thing.
    const IncludeReader header = [](const std::string& name) -> std::optional<std::string> {
        if (name == "mine.as")
            return std::string("#define global HEADERTWO 2\r\n");
        return std::nullopt;
    };
    // The written-out text keeps an empty line where the #define stood. Instructions carry their
    // line number into the object, so without that line the bytes would differ although the code
    // is the same. In defined_below_a_use the first ONE stays a variable on both sides, since a
    // macro works from its definition on.
    struct Case {
        const char* name;
        const char* withMacro;
        const char* writtenOut;
    } const cases[] = {
        {"standard_in_capitals", "a = 1 AND 3 : b = 1 Or 2 : c = NOT a : d = 5 XoR 1\r\nmes a+b+c+d\r\n",
         "a = 1 & 3 : b = 1 | 2 : c = ! a : d = 5 ^ 1\r\nmes a+b+c+d\r\n"},
        {"named_with_its_module", "#define TEN 10\r\nmes TEN@ + ten@m\r\n", "\r\nmes 10 + 10\r\n"},
        {"defined_below_a_use", "mes ONE\r\n#define ONE 1\r\nmes ONE\r\n", "mes ONE\r\n\r\nmes 1\r\n"},
        {"from_a_header", "#include \"mine.as\"\r\nmes HEADERTWO\r\n", "#include \"mine.as\"\r\nmes 2\r\n"},
        {"inside_a_const", "#define BASE 40\r\n#const ANSWER BASE + 2\r\nmes ANSWER\r\n",
         "\r\n#const ANSWER 40 + 2\r\nmes ANSWER\r\n"},
        {"after_lines_turned_off", "#if 0\r\nmes 3\r\n#endif\r\n#define X 7\r\nmes X\r\n",
         "#if 0\r\nmes 3\r\n#endif\r\n\r\nmes 7\r\n"},
        {"japanese_name", "#define 答え 42\r\nmes 答え\r\n", "\r\nmes 42\r\n"},
    };
    for (const Case& c : cases) {
        const CompileOutput with = Compile(c.withMacro, header), without = Compile(c.writtenOut, header);
        EXPECT_EQ(Messages(with), std::vector<std::string>{}) << c.name;
        // Two failed compiles would both give an empty object and compare as equal, so the object
        // has to be shown to hold something before the bytes are compared.
        EXPECT_FALSE(with.object.empty()) << c.name;
        // Compares whole objects byte for byte, which covers operators, literals, names and line
        // numbers at once. NOT written in capitals, for example, must end up exactly as the ! of
        // the other script.
        EXPECT_EQ(with.object, without.object) << c.name;
    }
}

struct Rejected {
    const char* name;
    const char* text;
    const char* message;  // the first message
};

// One script per rule, the mistake always on line 3.
const Rejected kRejected[] = {
    {"missing_close_paren", "a = 1\r\nb = 2\r\nmes (a + b\r\n", "Default.hsp(3) : error : 括弧「(」が「)」で閉じられていません"},
    {"missing_close_paren_of_call", "#include \"e3dhsp3.as\"\r\n\r\nE3DSetPos hsid(0, 0, 0, 0\r\n", "Default.hsp(3) : error : 括弧「(」が「)」で閉じられていません"},
    {"extra_close_paren", "\r\n\r\nmes (1 + 2))\r\n", "Default.hsp(3) : error : 対応する「(」のない「)」があります"},
    {"extra_close_brace", "\r\n\r\n}\r\n", "Default.hsp(3) : error : 対応する「{」のない「}」があります"},
    {"brace_never_closed", "\r\n\r\nif a {\r\n\tmes 1\r\n", "Default.hsp(3) : error : 「{」が「}」で閉じられていません"},
    {"loop_without_repeat", "mes 1\r\nmes 2\r\nloop\r\n", "Default.hsp(3) : error : 対応する「repeat/foreach」のない「loop」があります"},
    {"wend_without_while", "repeat\r\nloop\r\nwend\r\n", "Default.hsp(3) : error : 対応する「while」のない「wend」があります"},
    {"repeat_never_closed", "mes 1\r\nmes 2\r\nrepeat 5\r\n\tmes cnt\r\n", "Default.hsp(3) : error : 「repeat」が「loop」で閉じられていません"},
    {"foreach_closed_inside_braces", "if a {\r\n\tmes 1\r\n\tforeach b\r\n}\r\n",
     "Default.hsp(3) : error : 「foreach」が「loop」で閉じられていません"},
    {"goto_undefined_label", "*main\r\n\tmes 1\r\n\tgoto *mian\r\n", "Default.hsp(3) : error : ラベル「*mian」が定義されていません"},
    {"gosub_undefined_label", "\r\n\r\n\tgosub *nowhere\r\n", "Default.hsp(3) : error : ラベル「*nowhere」が定義されていません"},
    {"button_undefined_label", "\r\n\r\nbutton \"go\", *nowhere\r\n", "Default.hsp(3) : error : ラベル「*nowhere」が定義されていません"},
    {"goto_without_label", "\r\n\r\ngoto\r\n", "Default.hsp(3) : error : 「goto」の後にはラベルを書いてください"},
    {"unterminated_long_string", "\r\n\r\nmes {\"one\r\ntwo\r\n", "Default.hsp(3) : error : 文字列が「\"」で閉じられていません"},
    {"misspelt_e3d_command", "#include \"e3dhsp3.as\"\r\n\r\n\tE3DSetPoss hsid(0), 0, 0, 0\r\n",
     "Default.hsp(3) : error : 「E3DSetPoss」という命令はありません（「E3DSetPos」の間違いではありませんか）"},
    {"misspelt_command", "\r\n\r\n\tmse \"hello\"\r\n",
     "Default.hsp(3) : error : 「mse」という命令はありません（「mes」の間違いではありませんか）"},
    {"misspelt_own_command", "#module\r\n#deffunc waitbyfps int p1\r\n\twaitbyfsp 60\r\n#global\r\n",
     "Default.hsp(3) : error : 「waitbyfsp」という命令はありません（「waitbyfps」の間違いではありませんか）"},
    {"too_many_macro_arguments", "#define show(%1) mes %1\r\n\r\nshow 1, 2\r\n", "Default.hsp(3) : error : マクロ「show」の引数が多すぎます"},
    {"modfunc_outside_module", "\r\n\r\n#modfunc hello\r\n", "Default.hsp(3) : error : 「#modfunc」は#moduleと#globalの間に書いてください"},
    {"module_never_closed", "\r\n\r\n#module\r\n#deffunc hello\r\nreturn\r\n", "Default.hsp(3) : error : #moduleが#globalで閉じられていません"},
    {"operator_without_operand", "\r\n\r\na = 1 +\r\n", "Default.hsp(3) : error : 演算子「+」の後に値がありません"},
    {"operator_before_comma", "#include \"e3dhsp3.as\"\r\n\r\nE3DInit 0, 1 *, 0\r\n", "Default.hsp(3) : error : 演算子「*」の後に値がありません"},
    {"assignment_without_value", "\r\n\r\nposX =\r\n", "Default.hsp(3) : error : 演算子「=」の後に値がありません"},
    {"double_operator", "\r\n\r\nmes 1 * / 2\r\n", "Default.hsp(3) : error : 演算子「*」の後に値がありません"},
    {"command_assigned_to", "\r\n\r\nwidth = 640\r\n", "Default.hsp(3) : error : 「width」の書き方が正しくありません"},
    {"if_without_condition", "\r\n\r\nif : mes 1\r\n", "Default.hsp(3) : error : 「if」の書き方が正しくありません"},
    {"arguments_without_comma", "\r\n\r\nmes \"a\" \"b\"\r\n", "Default.hsp(3) : error : 「mes」の書き方が正しくありません"},
    {"unknown_directive", "\r\n\r\n#incldue \"x.as\"\r\n", "Default.hsp(3) : error : 「#incldue」というプリプロセッサ命令はありません"},
    {"missing_include", "\r\n\r\n#include \"mylib.as\"\r\n", "Default.hsp(3) : error : インクルードするファイル「mylib.as」が見つかりません"},
    {"endif_without_if", "\r\n\r\n#endif\r\n", "Default.hsp(3) : error : 対応する#ifのない「#endif」があります"},
    {"if_never_closed", "\r\n\r\n#ifdef X\r\n", "Default.hsp(3) : error : 「#ifdef」が#endifで閉じられていません"},
    {"runtime_with_folder", "\r\n\r\n#runtime \"../bin/sh\"\r\n", "Default.hsp(3) : error : #runtimeにはフォルダを含まないファイル名を書いてください"},
    {"duplicate_label", "*a\r\n\r\n*a\r\n", "Default.hsp(3) : error : ラベル「*a」が二重に定義されています"},
    {"unexpected_character", "\r\n\r\na = b[1]\r\n", "Default.hsp(3) : error : 使えない文字「[」があります"},
};

TEST(CompilerRejects, EachRuleAtItsLine) {
    for (const Rejected& r : kRejected) {
        const CompileOutput out = Compile(r.text);
        const std::vector<std::string> messages = Messages(out);
        // front() on an empty vector is undefined, so a script that compiles without a message has
        // to stop the test here.
        ASSERT_FALSE(messages.empty()) << r.name;
        // Further messages may follow the first one and are not compared. The table of slips below
        // is the stricter one, which compares the full list.
        EXPECT_EQ(messages.front(), r.message) << r.name;
        // A script with an error must give no object at all, so that a half-compiled program can
        // never be run.
        EXPECT_TRUE(out.object.empty()) << r.name;
    }
}

// What HSP 3 closes for the script compiles, with a warning at its line.
TEST(CompilerCloses, AStringAtItsLineEndAndACommentAtTheFileEnd) {
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {"\r\n\r\n\ttitle \"Lumo Studio for HSP3\r\nmes 1\r\n",
         "Default.hsp(3) : warning : 文字列が「\"」で閉じられていません（行の終わりで閉じました）"},
        {"\r\n\r\n/* open\r\nmes 1\r\n",
         "Default.hsp(3) : warning : コメント「/*」が「*/」で閉じられていません（ファイルの終わりで閉じました）"},
    };
    for (const auto& c : cases) {
        const CompileOutput out = Compile(c.text);
        // These cases must appear as warnings and not as problems, and the object must still be
        // made; that is what separates them from the table of rejected scripts.
        EXPECT_EQ(Messages(out), std::vector<std::string>{}) << c.text;
        EXPECT_FALSE(out.object.empty()) << c.text;
        // Exactly one warning is expected, and the check has to stop the test, because the next
        // line reads the first element.
        ASSERT_EQ(out.warnings.size(), 1u) << c.text;
        // The same formatting function serves errors and warnings, so the word in the middle of
        // the message comes from the diagnostic itself.
        EXPECT_EQ(Cp932ToUtf8(FormatDiagnostic("Default.hsp", out.warnings[0])).value_or("?"), c.warning);
    }
}

// The messages are the complete list, so an entry also shows that the compiler recovers. The line
// ｍｅｓ ａ holds four full-width letters but brings one message, for the ｍ; and a brace on the line
// after an if is reported without a second complaint about its closing brace.
struct Slip {
    const char* name;
    const char* text;
    std::vector<std::string> messages;  // all of them: a slip brings no others
};

// The usual slips of a beginner, each named for what it is at its line.
const Slip kSlips[] = {
    {"full_width_space", "mes 1\r\n\tmes\u3000\"a\"\r\n",
     {"Default.hsp(2) : error : 全角のスペースがあります（半角のスペースに直してください）"}},
    {"full_width_label_mark", "\r\n＊main\r\n\tgoto *main\r\n",
     {"Default.hsp(2) : error : 全角の「＊」があります（半角の「*」に直してください）"}},
    {"full_width_equals", "\r\n\r\na ＝ 1\r\n", {"Default.hsp(3) : error : 全角の「＝」があります（半角の「=」に直してください）"}},
    {"full_width_digits", "a = １０\r\n", {"Default.hsp(1) : error : 全角の「１」があります（半角の「1」に直してください）"}},
    {"full_width_letters_once_a_line", "ｍｅｓ ａ\r\nmes （1）\r\n",
     {"Default.hsp(1) : error : 全角の「ｍ」があります（半角の「m」に直してください）",
      "Default.hsp(2) : error : 全角の「（」があります（半角の「(」に直してください）"}},
    {"full_width_in_a_directive", "#include\u3000\"hspdef.as\"\r\n",
     {"Default.hsp(1) : error : 全角のスペースがあります（半角のスペースに直してください）"}},
    {"string_in_single_quotes", "\r\nmes 'Hello, world'\r\n",
     {"Default.hsp(2) : error : 文字列は「'」ではなく「\"」で囲んでください"}},
    {"label_without_mark", "*main\r\n\tmes 1\r\n\tgoto main\r\n",
     {"Default.hsp(3) : error : ラベル名の前に「*」がありません（「*main」と書いてください）"}},
    {"gosub_label_without_mark", "\tgosub sub\r\n\tend\r\n*sub\r\n\treturn\r\n",
     {"Default.hsp(1) : error : ラベル名の前に「*」がありません（「*sub」と書いてください）"}},
    {"on_goto_label_without_mark", "on a goto *one, two\r\n*one\r\n*two\r\n",
     {"Default.hsp(1) : error : ラベル名の前に「*」がありません（「*two」と書いてください）"}},
    {"button_label_without_mark", "button \"go\", go\r\nstop\r\n*go\r\n",
     {"Default.hsp(1) : error : ラベル名の前に「*」がありません（「*go」と書いてください）"}},
    {"else_without_if", "mes 1\r\nelse\r\n", {"Default.hsp(2) : error : 対応する「if」のない「else」があります"}},
    {"else_after_one_line_if_on_the_next_line", "if a : mes 1\r\nelse : mes 2\r\n",
     {"Default.hsp(2) : error : 対応する「if」のない「else」があります"}},
    {"second_else", "if a {\r\n} else {\r\n} else {\r\n}\r\n",
     {"Default.hsp(3) : error : 対応する「if」のない「else」があります"}},
    {"break_outside_loop", "if a {\r\n\tbreak\r\n}\r\n",
     {"Default.hsp(2) : error : 「break」はrepeat～loopなどのループの中でしか使えません"}},
    {"continue_outside_loop", "repeat\r\nloop\r\ncontinue\r\n",
     {"Default.hsp(3) : error : 「continue」はrepeat～loopなどのループの中でしか使えません"}},
    {"macro_break_outside_loop", "mes 1\r\n_break\r\n",
     {"Default.hsp(2) : error : 「_break」はrepeat～loopなどのループの中でしか使えません"}},
    {"macro_continue_outside_loop", "while a\r\nwend\r\n_continue\r\n",
     {"Default.hsp(3) : error : 「_continue」はrepeat～loopなどのループの中でしか使えません"}},
    {"break_in_a_switch_alone", "switch a\r\ncase 1\r\n\tbreak\r\nswend\r\n",
     {"Default.hsp(3) : error : 「break」はrepeat～loopなどのループの中でしか使えません"}},
    {"brace_on_the_line_after_if", "if a = 1\r\n{\r\n\tmes 1\r\n}\r\n",
     {"Default.hsp(2) : error : 「{」は「if」と同じ行の終わりに書いてください"}},
    {"brace_on_the_line_after_else", "if a {\r\n} else\r\n; why\r\n{\r\n}\r\n",
     {"Default.hsp(4) : error : 「{」は「else」と同じ行の終わりに書いてください"}},
    {"assign_to_cnt", "repeat 3\r\n\tcnt = 5\r\nloop\r\n", {"Default.hsp(2) : error : システム変数「cnt」には代入できません"}},
    {"increment_stat", "\r\nstat++\r\n", {"Default.hsp(2) : error : システム変数「stat」には代入できません"}},
    {"assign_to_const", "#const MAX 10\r\nMAX = 20\r\n", {"Default.hsp(2) : error : 定数「MAX」には代入できません"}},
    {"add_to_enum", "#enum FIRST = 0\r\n#enum SECOND\r\nSECOND += 1\r\n", {"Default.hsp(3) : error : 定数「SECOND」には代入できません"}},
};

TEST(CompilerRejects, TheUsualSlipsOfABeginnerByName) {
    for (const Slip& slip : kSlips) {
        const CompileOutput out = Compile(slip.text);
        // Compares the whole list, so a slip that starts to bring a follow-on message fails here
        // even when its own message is still right.
        EXPECT_EQ(Messages(out), slip.messages) << slip.name;
        EXPECT_TRUE(out.object.empty()) << slip.name;
    }
}

// However many names come before it, and however alike at both ends or in
// their letters' case, each name is still what the script made it.
TEST(CompilerRejects, EachOfManyNamesAsWhatItIs) {
    std::string script = "#const LIMIT_OF_THE_SCORE 10\r\n*main\r\n";
    // Each name made here has the 18 letters of LIMIT_OF_THE_SCORE and differs from it just in the
    // two in the middle, where the constant has _T. The loops give letters and no underscore, so
    // none of the names is the constant itself, even when case is ignored.
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            script += std::string("LIMIT_OF") + a + b + "HE_SCORE = 1\r\n";
    // The three names are spelt in another case than the constant, the system variable and the
    // label they stand for. The messages must recognise them and still quote the script's own
    // spelling.
    script += "limit_of_the_score = 2\r\nCnt = 3\r\ngoto Main\r\n";
    EXPECT_EQ(Messages(Compile(script)),
              (std::vector<std::string>{"Default.hsp(679) : error : 定数「limit_of_the_score」には代入できません",
                                        "Default.hsp(680) : error : システム変数「Cnt」には代入できません",
                                        "Default.hsp(681) : error : ラベル名の前に「*」がありません（「*Main」と書いてください）"}));
}

// A script pasted in full-width from elsewhere is named once a line, and the
// compiler reads it in time proportional to its length.
TEST(CompilerRejects, AWholeFullWidthScriptOnceALine) {
    // A line of 100000 full-width digits is 200000 bytes in code page 932. Each of the two lines
    // must bring a single message, however many such characters stand in it.
    std::string line;
    for (int i = 0; i < 100000; ++i) line += "１";
    const CompileOutput out = Compile("a = " + line + "\r\n" + line + "\r\n");
    EXPECT_EQ(Messages(out), (std::vector<std::string>{"Default.hsp(1) : error : 全角の「１」があります（半角の「1」に直してください）",
                                                       "Default.hsp(2) : error : 全角の「１」があります（半角の「1」に直してください）"}));
}

// What looks like a slip but is sound HSP 3.
TEST(CompilerAccepts, WhatOnlyLooksLikeASlip) {
    // Several entries are the counterpart of a slip above. The script with goto lab is accepted
    // because lab is a variable and no label has that name, while goto main is refused in the
    // slips, where the label *main exists. An if may end its line, but a brace may not begin the
    // next one.
    const Script sound[] = {
        {"full_width_in_strings_and_comments", "mes \"１０点\u3000ＯＫ\" ; 全角（コメント）\r\n/* ＝ */ mes {\"＊\"}\r\n"},
        {"japanese_names", "得点 = 1\r\n*開始\r\ngoto *開始\r\n"},
        {"character_codes", "a = 'a' + 'あ' + '\\''\r\n"},
        {"else_if_chains", "if a {\r\n} else : if b {\r\n} else {\r\n}\r\nif a : if b : mes 1 : else : mes 2\r\n"},
        {"break_in_an_if_in_a_loop", "repeat\r\n\tif a {\r\n\t\tswitch b\r\n\t\tcase 1\r\n\t\t\tbreak\r\n\t\tswend\r\n\t}\r\nloop\r\n"},
        {"label_variable", "lab = *here\r\ngoto lab\r\n*here\r\n"},
        {"else_on_the_line_after_the_brace", "if a {\r\n\tmes 1\r\n}\r\n; otherwise\r\nelse {\r\n\tmes 2\r\n}\r\n"},
        {"deffunc_outside_a_module", "hello\r\nstop\r\n#deffunc hello\r\n\tmes 1\r\n\treturn\r\n"},
        {"a_variable_named_like_a_command_argument", "*main\r\nmain = 1\r\nmes main\r\n"},
        {"reading_system_variables_and_constants", "#const MAX 10\r\na = cnt + stat + MAX\r\nif cnt = MAX : mes 1\r\n"},
        {"if_at_a_lines_end", "if a = 1\r\nmes 1\r\n"},
    };
    for (const Script& s : sound)
        EXPECT_EQ(Messages(Compile(s.text)), std::vector<std::string>{}) << s.name;
}

TEST(CompilerRejects, AFaultyLineOpeningABlockIsReportedOnce) {
    EXPECT_EQ(Messages(Compile("if (a == ) {\r\n\tmes 1\r\n}\r\n")),
              std::vector<std::string>{"Default.hsp(1) : error : 演算子「==」の後に値がありません"});
}

TEST(CompilerRejects, DeepNestingWithoutExhaustingTheStack) {
    // a.b.b.b: each name reads the indices after it as its own.
    std::string dottedNames = "a";
    // Builds a name with 100000 indices, each of them nested in the one before, so the depth comes
    // from plain names without a single bracket.
    for (int i = 0; i < 100000; ++i)
        dottedNames += ".b";
    // Four ways to nest 100000 deep: open brackets, signs before a value, dots with nothing after
    // them, and names as indices. A parser that calls itself for each level has to count the depth
    // on every one of these paths.
    for (const std::string& deep :
         {std::string(100000, '('), std::string(100000, '-') + "1", "a" + std::string(100000, '.'), dottedNames}) {
        const CompileOutput out = Compile("\r\nmes " + deep + "\r\n");
        // One problem for the whole line, not one for each level that is given up on the way out.
        // The empty first line makes the expected line number 2, so a default of 0 or 1 would be
        // noticed.
        ASSERT_EQ(out.problems.size(), 1u);
        EXPECT_EQ(out.problems[0].line, 2);
    }
    // 150 brackets must be accepted and 300 refused, so the compiler's limit lies between the two.
    // The exact number is left open, and it can be moved within that range without touching the
    // test.
    EXPECT_EQ(Messages(Compile("mes " + std::string(150, '(') + "1" + std::string(150, ')') + "\r\n")), std::vector<std::string>{});
    EXPECT_EQ(Messages(Compile("mes " + std::string(300, '(') + "1" + std::string(300, ')') + "\r\n")),
              std::vector<std::string>{"Default.hsp(1) : error : 式の入れ子が深すぎます"});
}

// A macro that puts its argument in twice, used inside itself, would grow
// the script beyond any memory; it is stopped and named instead.
TEST(CompilerRejects, AMacroThatGrowsWithoutBound) {
    // Each round wraps the text in one more use of the macro, so the script holds just 91
    // characters here. Put in fully, one level gives (1 + 1) with 7 characters, and 30 levels
    // would give 2 to the power of 30 ones, about 6.4 billion characters.
    std::string nested = "1";
    for (int i = 0; i < 30; ++i)
        nested = "d(" + nested + ")";
    const CompileOutput out = Compile("#define ctype d(%1) (%1 + %1)\r\nmes " + nested + "\r\n");
    // The list must not be empty before front() is read. The text of the first message alone is
    // compared, so the compiler may report more after giving up on the macro.
    ASSERT_FALSE(out.problems.empty());
    EXPECT_EQ(Messages(out).front(), "Default.hsp(2) : error : マクロ「d」を展開すると大きくなりすぎます");
    EXPECT_TRUE(out.object.empty());
}

// A macro that stays as written because it names itself, at the end of a
// script without a last line end: the brackets after it are checked as far
// as the script goes, and the check ends there.
TEST(CompilerRejects, ASelfNamingMacroAtTheEndOfTheScriptEndsTheCheck) {
    const CompileOutput open = Compile("#define ctype N(%1) N(%1\r\nmes N(1)");
    EXPECT_EQ(Messages(open), std::vector<std::string>{"Default.hsp(2) : error : 括弧「(」が「)」で閉じられていません"});
    // No result is compared here: the test passes when the compile comes back at all. The script
    // ends directly after a bracket that has no partner, with no line end to stop at.
    Compile("#define N(%1)N\r\nn)");
}

// The brackets after a macro's name left open: the use ends with its line,
// so the lines after it are checked as lines of their own, and a use at
// the very end of the script ends the check.
TEST(CompilerRejects, AMacroUseWithItsBracketOpenEndsWithItsLine) {
    EXPECT_EQ(Messages(Compile("#define N(%1) mes %1\r\nN(1,\r\nmse 2\r\n")),
              (std::vector<std::string>{
                  "Default.hsp(2) : error : 括弧「(」が「)」で閉じられていません",
                  "Default.hsp(3) : error : 「mse」という命令はありません（「mes」の間違いではありませんか）",
              }));
    // As with the self-naming macro, the compile merely has to return. Here the macro's text is
    // empty and the use is left open on the last line.
    Compile("#define N(%1)\r\nmes 1, N(2\r\n");
}

TEST(CompilerRejects, EveryProblemOnceInLineOrder) {
    const CompileOutput out = Compile("mse 1\r\nok = 1\r\ngoto *x\r\na = (1\r\nrepeat\r\n");
    EXPECT_EQ(Messages(out), (std::vector<std::string>{
                                 "Default.hsp(1) : error : 「mse」という命令はありません（「mes」の間違いではありませんか）",
                                 "Default.hsp(3) : error : ラベル「*x」が定義されていません",
                                 "Default.hsp(4) : error : 括弧「(」が「)」で閉じられていません",
                                 "Default.hsp(5) : error : 「repeat」が「loop」で閉じられていません",
                             }));
}

TEST(CompilerRejects, TheGuidesTemplateWithOneFragmentBroken) {
    std::string script = EveryFragment().ScriptText();
    const std::string line = "\tE3DSetMotionKind hsid(1), motid1\r\n";
    const std::size_t at = script.find(line);
    ASSERT_NE(at, std::string::npos);
    // Drops one letter from the command in an otherwise complete script. The replacement keeps its
    // line end, so the lines after it keep their numbers.
    script.replace(at, line.size(), "\tE3DSetMotionKnd hsid(1), motid1\r\n");
    const std::size_t number = static_cast<std::size_t>(std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
    EXPECT_EQ(Messages(Compile(script)),
              std::vector<std::string>{"Default.hsp(" + std::to_string(number) +
                                       ") : error : 「E3DSetMotionKnd」という命令はありません（「E3DSetMotionKind」の間違いではありませんか）"});
}

// A header that the reader finds replaces the names built into the compiler and does not add to
// them. That way the messages fit the header that lies beside the script.
TEST(CompilerHeaders, AHeaderBesideTheScriptIsReadInsteadOfTheBuiltInList) {
    const std::map<std::string, std::string> files = {
        {"e3dhsp3.as", "#uselib \"e3dhsp3.dll\"\r\n#func E3DInit E3DInit int,int\r\n#func global E3DNewThing \"x\" int\r\n"
                       "#cmd E3DCommand $01\r\n#define E3DMacro(%1) mes %1\r\n"},
    };
    // Holds the map by reference, so the map has to outlive each compile that uses the reader;
    // both live to the end of the test.
    const IncludeReader beside = [&](const std::string& name) -> std::optional<std::string> {
        const auto file = files.find(name);
        if (file == files.end())
            return std::nullopt;
        return file->second;
    };
    // What the header declares is known, though this run-time cannot carry it out.
    EXPECT_EQ(Messages(Compile("#include \"e3dhsp3.as\"\r\nE3DInit 0\r\nE3DNewThing 1\r\nE3DCommand\r\nE3DMacro(1)\r\n", beside)),
              (std::vector<std::string>{"Default.hsp(3) : error : 「E3DNewThing」はこのランタイムでは使えません",
                                        "Default.hsp(4) : error : 「E3DCommand」はこのランタイムでは使えません"}));
    // E3DSetPos is in the built-in list but not in this header, so it must be unknown now. The
    // suggestion, E3DInit, is taken from the names the header declares.
    EXPECT_EQ(Messages(Compile("#include \"e3dhsp3.as\"\r\nE3DSetPos 0, 0\r\n", beside)),
              std::vector<std::string>{
                  "Default.hsp(2) : error : 「E3DSetPos」という命令はありません（「E3DInit」の間違いではありませんか）"});
}

struct Lacking {
    const char* name;
    const char* text;
    const char* message;
};

// A name of HSP 3 that this run-time program cannot carry out is the
// compiler's error at its line, wherever it stands, never a program that
// stops when it gets there.
const Lacking kLacking[] = {
    {"function", "mes \"a\"\r\nmes sysinfo(0)\r\n", "Default.hsp(2) : error : 「sysinfo」はこのランタイムでは使えません"},
    {"command", "mes 1\r\nmemcpy a, b, 4\r\nmes 2\r\n", "Default.hsp(2) : error : 「memcpy」はこのランタイムでは使えません"},
    {"system_variable", "mes hinstance\r\n", "Default.hsp(1) : error : 「hinstance」はこのランタイムでは使えません"},
    {"inside_an_if_block", "a = 1\r\nif a {\r\n\tx = dir_win\r\n}\r\n", "Default.hsp(3) : error : 「dir_win」はこのランタイムでは使えません"},
    {"after_a_define", "#define WHICH 0\r\nmes \"a\"\r\nc = varuse(WHICH)\r\n",
     "Default.hsp(3) : error : 「varuse」はこのランタイムでは使えません"},
    {"inside_a_macro", "#define ctype addr(%1) varuse(%1)\r\na = 1\r\nb = addr(a)\r\n",
     "Default.hsp(3) : error : 「varuse」はこのランタイムでは使えません"},
    {"in_a_command_outside_a_module", "stop\r\n#deffunc tell\r\n\tmes objinfo(0, 0)\r\n\treturn\r\n",
     "Default.hsp(3) : error : 「objinfo」はこのランタイムでは使えません"},
};

TEST(CompilerRejects, NamesTheRuntimeCannotCarryOutAtTheirLine) {
    for (const Lacking& l : kLacking) {
        const CompileOutput out = Compile(l.text);
        // Comparing the whole list makes sure that the name is reported once and that the lines
        // around it, such as the mes commands, stay without a message.
        EXPECT_EQ(Messages(out), std::vector<std::string>{l.message}) << l.name;
        EXPECT_TRUE(out.object.empty()) << l.name;
    }
    EXPECT_EQ(Messages(Compile("a = sysinfo(0)\r\nmes hinstance\r\nobjsel 1\r\n")),
              (std::vector<std::string>{"Default.hsp(1) : error : 「sysinfo」はこのランタイムでは使えません",
                                        "Default.hsp(2) : error : 「hinstance」はこのランタイムでは使えません",
                                        "Default.hsp(3) : error : 「objsel」はこのランタイムでは使えません"}))
        << "every one at once";
}

TEST(CompilerHeaders, WithoutTheHeaderTheE3dCommandsAreUnknownUntilIncluded) {
    // Without the include the command is unknown. Just the number of messages is checked, because
    // the suggestion in the text is not what matters here.
    EXPECT_EQ(Messages(Compile("E3DBye\r\n")).size(), 1u);
    // The name is in capitals and the reader finds no files, so the built-in header has to be
    // recognised whatever the case of its name.
    EXPECT_EQ(Messages(Compile("#include \"E3DHSP3.AS\"\r\nE3DBye\r\n")), std::vector<std::string>{});
}

TEST(ObjectFile, HoldsTheCompiledProgramAndRuntimeAndReadsBack) {
    const CompileOutput out = Compile("#runtime \"hsp3cl\"\r\n*main\r\n\tmes \"表\" + 1.5 : goto *main\r\n");
    ASSERT_TRUE(out.problems.empty());
    // An object begins with these four bytes, and the damage tests below count their offsets from
    // them.
    EXPECT_EQ(out.object.compare(0, 4, "LHSO"), 0);
    const std::optional<ObjectCode> object = ReadObject(out.object);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->runtime, "hsp3cl");
    const Program& p = object->program;
    EXPECT_EQ(p.scriptName, "Default.hsp");
    // The script has two commands, and the third instruction is the End that the compiler adds so
    // that the program does not run past its code.
    ASSERT_EQ(p.code.size(), 3u);
    EXPECT_EQ(p.code[0].op, Op::Command);
    // The id is looked up by name instead of written as a number, so the test does not depend on
    // the order of the table.
    EXPECT_EQ(p.code[0].command, FindHspName("mes")->id);
    EXPECT_EQ(p.code[0].line, 3);
    ASSERT_EQ(p.code[0].args.size(), 1u);
    // The second byte of 表 in code page 932 is 5c, the backslash, which must not be taken for the
    // start of an escape. The literal is split in two because a hex escape would otherwise swallow
    // the digits after it.
    EXPECT_EQ(p.code[0].args[0].literal.s, "\x95\x5c" "1.500000") << "worked out by the compiler";
    EXPECT_EQ(p.code[1].op, Op::Goto);
    EXPECT_EQ(p.code[1].args[0].kind, ExprKind::Label);
    EXPECT_EQ(p.code[1].args[0].function, 0) << "the label is the instruction it stands before";
    EXPECT_EQ(p.code[2].op, Op::End);
}

// newmod finds a module by its name, and the commands of a module take
// the instance first and see its own variables.
TEST(ObjectFile, KeepsTheModulesTheirVariablesAndTheirCommands) {
    const CompileOutput out = Compile("#module Shape w, h\r\n#modinit int size\r\n\tw = size : h = size\r\n\treturn\r\n"
                                      "#modcfunc area\r\n\treturn w * h\r\n#global\r\n#module plain\r\n#global\r\n"
                                      "newmod s, Shape, 3\r\nmes area(s)\r\n");
    ASSERT_TRUE(out.problems.empty());
    const std::optional<ObjectCode> object = ReadObject(out.object);
    ASSERT_TRUE(object);
    const Program& p = object->program;
    ASSERT_EQ(p.modules.size(), 2u);
    // Names are kept in lower case, so that newmod finds the module however the script spells it.
    EXPECT_EQ(p.modules[0].name, "shape");
    EXPECT_EQ(p.modules[0].members, 2);
    // -1 stands for a command the module does not have: Shape has no #modterm, and the module
    // plain below has no #modinit either.
    EXPECT_EQ(p.modules[0].term, -1);
    EXPECT_EQ(p.modules[1].name, "plain");
    EXPECT_EQ(p.modules[1].init, -1);
    ASSERT_EQ(p.functions.size(), 2u);
    const UserFunction& init = p.functions[static_cast<std::size_t>(p.modules[0].init)];
    EXPECT_EQ(init.module, 0);
    // The script declares one parameter, size, but two are listed: the instance comes first as a
    // Var. That is why size has slot 1 in the checks below.
    EXPECT_EQ(init.params, (std::vector<ParamType>{ParamType::Var, ParamType::Int}));
    EXPECT_EQ(p.functions[1].name, "area");
    EXPECT_EQ(p.functions[1].module, 0);
    // w = size: the instance's first variable, the command's second parameter.
    const Instruction& assign = p.code[static_cast<std::size_t>(init.entry)];
    EXPECT_EQ(assign.assignTo.scope, VariableScope::Member);
    EXPECT_EQ(assign.assignTo.slot, 0);
    EXPECT_EQ(assign.args[0].scope, VariableScope::Local);
    EXPECT_EQ(assign.args[0].slot, 1);
}

TEST(ObjectFile, DamagedBytesAreRefused) {
    const std::string good = Compile("*a\r\nmes \"x\"\r\n").object;
    // Shows first that the undamaged bytes are accepted; otherwise a reader that refused
    // everything would pass the checks below.
    ASSERT_TRUE(ReadObject(good));
    EXPECT_FALSE(ReadObject(""));
    EXPECT_FALSE(ReadObject(good.substr(0, good.size() - 1)));
    EXPECT_FALSE(ReadObject(good + '\0')) << "bytes after the program";
    std::string oldVersion = good;
    // The version follows the four bytes of the mark, so index 4 is its first byte.
    oldVersion[4] = 1;
    EXPECT_FALSE(ReadObject(oldVersion));
    // magic, version, the empty #runtime name, "Default.hsp": then the count of variables
    std::string hugeCount = good;
    // The offset comes to 30: 27 bytes before the count, then its fourth and highest byte. The
    // count becomes more than two billion, which the few bytes left cannot back up, so the reader
    // must refuse it. A new field at the head of the file changes this sum.
    hugeCount[4 + 4 + 4 + 4 + 11 + 3] = '\x7f';
    EXPECT_FALSE(ReadObject(hugeCount));
}

// A file whose every byte is in place but whose program points outside
// itself or outside the run-time's tables is refused as a whole.
TEST(ObjectFile, ProgramsThatPointOutsideThemselvesAreRefused) {
    // Makes an instruction with nothing but its id set. The cases use command(0) where the command
    // itself is meant to be valid, so that the argument is the one thing wrong.
    const auto command = [](std::int32_t id) {
        Instruction in;
        in.op = Op::Command;
        in.command = id;
        return in;
    };
    // The scope stays at its default; the case about a module's variables changes it to Member
    // afterwards.
    const auto variable = [](std::int32_t slot) {
        Expr e;
        e.kind = ExprKind::Variable;
        e.slot = slot;
        return e;
    };
    // Each damage function gets a copy of a valid program and spoils one thing in it. The
    // functions hold the two helpers above by reference, so they must not be used after this test
    // has ended.
    struct Case {
        const char* what;
        std::function<void(Program&)> damage;
    };
    const Case cases[] = {
        {"a command id past the table", [&](Program& p) { p.code.push_back(command(CommandIdCount())); }},
        {"a negative command id", [&](Program& p) { p.code.push_back(command(-1)); }},
        {"a call of a user command that is not there", [](Program& p) {
             // The compiled script defines no commands of its own, so no function exists for this
             // call to reach.
             Instruction in;
             in.op = Op::Call;
             p.code.push_back(in);
         }},
        {"a variable slot past the variables", [&](Program& p) {
             // Slots count from 0, so the number of variables is itself the first slot outside. A
             // check that lets through one too many fails here.
             Instruction in = command(0);
             in.args.push_back(variable(static_cast<std::int32_t>(p.variableNames.size())));
             p.code.push_back(in);
         }},
        {"a function id past the table", [&](Program& p) {
             Instruction in = command(0);
             Expr e;
             e.kind = ExprKind::Builtin;
             e.function = FunctionIdCount();
             in.args.push_back(e);
             p.code.push_back(in);
         }},
        {"an operator with one operand", [&](Program& p) {
             Instruction in = command(0);
             Expr e;
             e.kind = ExprKind::Binary;
             e.args.emplace_back();
             in.args.push_back(e);
             p.code.push_back(in);
         }},
        {"a loop's end whose head is out of range", [](Program& p) {
             Instruction in;
             in.op = Op::LoopTail;
             in.target = static_cast<std::int32_t>(p.code.size()) + 5;
             p.code.push_back(in);
         }},
        {"a loop's head whose end is out of range", [](Program& p) {
             // The largest int on purpose: a check that adds one to the target before comparing it
             // would overflow.
             Instruction in;
             in.op = Op::LoopHead;
             in.target = 2147483647;
             p.code.push_back(in);
         }},
        {"a loop's end whose head is no loop", [](Program& p) {
             // The target is in range, but instruction 0 is the assignment a = 1 and not a loop's
             // head. Checking the range alone is therefore not enough.
             Instruction in;
             in.op = Op::LoopTail;
             in.target = 0;
             p.code.push_back(in);
         }},
        {"an assignment to no variable", [](Program& p) {
             Instruction in;
             in.op = Op::Assign;
             in.args.emplace_back();
             p.code.push_back(in);
         }},
        {"a case past the code", [](Program& p) {
             Instruction in;
             in.op = Op::Switch;
             in.args.emplace_back();
             // The size is read before the instruction is added. With two instructions the code
             // grows to three, indexes 0 to 2, and the case points at 3, the first index outside.
             in.cases.push_back(static_cast<std::int32_t>(p.code.size()) + 1);
             p.code.push_back(in);
         }},
        {"a variable of a module instance past its module's", [&](Program& p) {
             p.modules.push_back(ModuleType{"m", 2});
             // The module has two variables, slots 0 and 1, so slot 2 is the first that no
             // instance has.
             Instruction in = command(0);
             in.args.push_back(variable(2));
             in.args.back().scope = VariableScope::Member;
             p.code.push_back(in);
         }},
        {"a command of a module that is not there", [](Program& p) {
             p.functions.push_back(UserFunction{"f", {ParamType::Var}, 0, 0});
         }},
        {"a command of a module without the instance first", [](Program& p) {
             // The module exists this time, but the command's first parameter is an Int where the
             // instance has to be.
             p.modules.push_back(ModuleType{"m", 0});
             p.functions.push_back(UserFunction{"f", {ParamType::Int}, 0, 0});
         }},
        {"a #modinit of another module", [](Program& p) {
             p.modules.push_back(ModuleType{"a", 0});
             // The last 0 makes function 0 the #modinit of b, while the function added next
             // belongs to module 0, which is a.
             p.modules.push_back(ModuleType{"b", 0, 0});
             p.functions.push_back(UserFunction{"init", {ParamType::Var}, 0, 0});
         }},
        {"a module with more variables than any script names", [](Program& p) { p.modules.push_back(ModuleType{"m", 1 << 20}); }},
    };
    const std::optional<ObjectCode> good = ReadObject(Compile("a = 1\r\nmes a\r\n").object);
    ASSERT_TRUE(good);
    for (const Case& c : cases) {
        // Works on a fresh copy each time, so that the damage of one case cannot be the reason the
        // next one is refused.
        ObjectCode damaged = *good;
        c.damage(damaged.program);
        // The writer puts the damaged program down as it is, in a well-formed file. The refusal
        // must therefore come from the reader's checks of the program and not from broken bytes.
        EXPECT_FALSE(ReadObject(WriteObject(damaged))) << c.what;
    }
}

}  // namespace

namespace {

// Instructions write their numbers in as few bytes as they need: the
// ends of the range of an int come back as they went.
TEST(ObjectFile, ShortNumbersKeepTheEndsOfTheirRange) {
    const std::optional<ObjectCode> good = ReadObject(Compile("a = 1\r\nmes a\r\n").object);
    ASSERT_TRUE(good);
    // With seven bits of a number in a byte, one byte holds -64 to 63 and two hold up to 8191. So
    // 64 and 8192 are the first values that need a byte more, and the last two are the ends of the
    // int range.
    for (const std::int32_t n : {0, -1, 63, -64, 64, 8191, 8192, INT32_MAX, INT32_MIN}) {
        ObjectCode object = *good;
        // Instruction 0 is the assignment, whose target and step are accepted with any value. On a
        // loop or a switch the reader would refuse most of these numbers as places outside the
        // code.
        Instruction& in = object.program.code[0];
        in.line = n;
        in.target = n;
        in.step = n;
        // Replaces the value with a fresh expression, so the literal is the one part that differs
        // from the defaults.
        in.args[0] = Expr{};
        in.args[0].literal = Value::Int(n);
        const std::optional<ObjectCode> back = ReadObject(WriteObject(object));
        ASSERT_TRUE(back) << n;
        const Instruction& read = back->program.code[0];
        EXPECT_EQ(read.line, n);
        EXPECT_EQ(read.target, n);
        EXPECT_EQ(read.step, n);
        EXPECT_EQ(read.args[0].literal.i, n);
    }
}

// The file ends with the count of the last instruction's arguments, 0: in
// its place, numbers no writer makes.
TEST(ObjectFile, ANumberOfMoreThanFiveBytesOrBeyond32BitsIsRefused) {
    std::optional<ObjectCode> object = ReadObject(Compile("a = 1\r\n").object);
    ASSERT_TRUE(object);
    // Adds an instruction with no arguments, so that the last thing written is their count.
    object->program.code.push_back(Instruction{});
    const std::string good = WriteObject(*object);
    // Guards the replacements below, which cut off the last byte: if the format comes to end with
    // something else, the test stops here instead of checking the wrong place.
    ASSERT_EQ(good.back(), '\0');
    ASSERT_TRUE(ReadObject(good));
    const std::string body = good.substr(0, good.size() - 1);
    // The high bit of a byte says that another follows, so these two bytes still make 0. The
    // length is given because the text holds a zero byte, at which a plain literal would end.
    EXPECT_TRUE(ReadObject(body + std::string("\x80\x00", 2))) << "a zero in two bytes";
    EXPECT_FALSE(ReadObject(body + std::string("\x80\x80\x80\x80\x80\x00", 6))) << "six bytes";
    // The length of five bytes is allowed, so the value itself must be refused: four bytes give 28
    // bits and 1f gives five more, 33 in all, one more than fit.
    EXPECT_FALSE(ReadObject(body + "\xff\xff\xff\xff\x1f")) << "35 bits";
}

// Collects the int literals of an expression, itself first and then its arguments from left to
// right, which gives them in the order the script writes them.
void IntLiterals(const Expr& e, std::vector<std::int64_t>& out) {
    if (e.kind == ExprKind::Literal && e.literal.type == ValueType::Int)
        out.push_back(e.literal.i);
    for (const Expr& a : e.args)
        IntLiterals(a, out);
}

TEST(ObjectFile, NumbersKeepTheirValueInEveryNotation) {
    // The percent sign has two meanings: after the variable a it is an operator, so a %10 yields
    // the number 10, while %1010 after a comma and %11 after mes are binary, 10 and 3. The
    // character 'A' becomes its code, 65.
    const CompileOutput out = Compile("a = $ff, 0x1F, %1010, 0b11, 'A', a %10, 7\r\nmes %11\r\n");
    ASSERT_TRUE(out.problems.empty());
    const std::optional<ObjectCode> object = ReadObject(out.object);
    ASSERT_TRUE(object);
    std::vector<std::int64_t> integers;
    for (const Instruction& in : object->program.code)
        for (const Expr& a : in.args)
            IntLiterals(a, integers);
    EXPECT_EQ(integers, (std::vector<std::int64_t>{255, 31, 10, 3, 65, 10, 7, 3}));
}

}  // namespace

namespace {

TEST(CommandLine, QuotesGroupBlanksAndNothingElseIsSpecial) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"\"/a b/hsp3.exe\" obj", {"/a b/hsp3.exe", "obj"}},
        {"/bin/hsp3.exe obj", {"/bin/hsp3.exe", "obj"}},
        {"\"/x\"  \"two words\"\ta;b $HOME `id`", {"/x", "two words", "a;b", "$HOME", "`id`"}},
        {"\"\" obj", {"", "obj"}},
        {"\"/open quote obj", {"/open quote obj"}},
        {"   ", {}},
        {"", {}},
    };
    // Blanks and tabs in a row separate words without making empty ones, while a pair of quotes
    // with nothing inside does make an empty word. A quote left open runs to the end of the line,
    // and signs a shell would act on, such as $ and ;, stay as they are.
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
