// A script's own included files are compiled with it, their problems named
// with their files and lines; calls of other libraries' functions compile
// with a warning.
#include <gtest/gtest.h>

#include <map>

#include "Compiler.h"
#include "Cp932Text.h"
#include "ObjectFile.h"

namespace {

using Files = std::map<std::string, std::string>;

// The files of a script's folder, by their paths from it, in UTF-8 here.
IncludeReader Folder(const Files& files) {
    // The reader captures its own copy of the map, so it stays valid after a temporary such as the
    // default `{}` is gone. Paths must match a key exactly, case included, and nullopt is the
    // answer for a file that is not in the folder.
    return [files](const std::string& path) -> std::optional<std::string> {
        const auto file = files.find(path);
        if (file == files.end())
            return std::nullopt;
        // The map is written in UTF-8 for the reader of the test, but the compiler is handed code
        // page 932, as it is for the main script.
        return Utf8ToCp932(file->second).value();
    };
}

// The script is always compiled under the name Default.hsp. With no files given, the reader finds
// nothing, so an include that still succeeds, as HSPMATH.AS does below, did not get its text from
// the folder.
CompileOutput Compile(const std::string& utf8, const Files& files = {}) {
    return CompileSource(Utf8ToCp932(utf8).value(), "Default.hsp", Folder(files));
}

// Turns the diagnostics back into UTF-8 so that they compare with the literals here, keeping their
// order. Default.hsp is passed for every one of them, yet messages such as "sub.as(3)" are
// expected: a problem in an included file has to bring its own file name along.
std::vector<std::string> Formatted(const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> messages;
    // A message that cannot be converted becomes a fixed text, so the comparison fails and shows
    // it instead of the test ending in an exception.
    for (const Diagnostic& d : diagnostics)
        messages.push_back(Cp932ToUtf8(FormatDiagnostic("Default.hsp", d)).value_or("(not code page 932)"));
    return messages;
}

// A script that must not compile, the files beside it and the complete list of messages, in the
// order the compiler gives them.
struct Refused {
    const char* name;
    const char* script;
    Files files;
    std::vector<std::string> messages;
};

// The file and the line a person opens to mend it.
const Refused kRefused[] = {
    {"mistake_in_the_included_file",
     "mes 1\r\n#include \"sub.as\"\r\nmes 2\r\n",
     {{"sub.as", "#deffunc hello\r\n\tmes \"hello\"\r\n\tmes (1 + \r\n\treturn\r\n"}},
     {"sub.as(3) : error : 演算子「+」の後に値がありません"}},
    {"mistakes_in_both_each_in_its_file",
     "#include \"sub.as\"\r\ngoto *nowhere\r\n",
     {{"sub.as", "\r\nmse 1\r\n"}},
     {"Default.hsp(2) : error : ラベル「*nowhere」が定義されていません",
      "sub.as(2) : error : 「mse」という命令はありません（「mes」の間違いではありませんか）"}},
    {"nested_file_named_by_its_folder",
     "#include \"lib/outer.as\"\r\n",
     {{"lib/outer.as", "#include \"inner.as\"\r\n"}, {"lib/inner.as", "mes (1\r\n"}},
     {"lib/inner.as(1) : error : 括弧「(」が「)」で閉じられていません"}},
    {"backslashes_of_a_windows_path",
     "#include \"lib\\\\outer.as\"\r\n",
     {{"lib/outer.as", "mes 1 +\r\n"}},
     {"lib/outer.as(1) : error : 演算子「+」の後に値がありません"}},
    {"missing_include", "mes 1\r\n#include \"gone.as\"\r\n", {},
     {"Default.hsp(2) : error : インクルードするファイル「gone.as」が見つかりません"}},
    {"missing_include_inside_an_included_file", "#include \"sub.as\"\r\n", {{"sub.as", "\r\n#include \"gone.as\"\r\n"}},
     {"sub.as(2) : error : インクルードするファイル「gone.as」が見つかりません"}},
    {"header_of_the_distribution_not_shipped", "#include \"hspext.as\"\r\n", {},
     {"Default.hsp(1) : error : インクルードするファイル「hspext.as」が見つかりません"}},
    {"mistake_in_a_shipped_header_named_in_the_file_that_stands_in_for_it", "#include \"hspmath.as\"\r\n",
     {{"hspmath.as", "\r\nmes M_E +\r\n"}},
     {"hspmath.as(2) : error : 演算子「+」の後に値がありません"}},
    {"file_that_includes_itself", "#include \"a.as\"\r\n", {{"a.as", "mes 1\r\n#include \"a.as\"\r\n"}},
     {"a.as(2) : error : ファイル「a.as」が自分自身をインクルードしています"}},
    {"two_files_that_include_each_other", "#include \"a.as\"\r\n",
     {{"a.as", "#include \"b.as\"\r\n"}, {"b.as", "\r\n#include \"a.as\"\r\n"}},
     {"b.as(2) : error : ファイル「a.as」が自分自身をインクルードしています"}},
    {"module_left_open_in_the_included_file", "#include \"sub.as\"\r\nmes 1\r\n", {{"sub.as", "\r\n#module\r\n"}},
     {"sub.as(2) : error : #moduleが#globalで閉じられていません"}},
};

TEST(IncludedFiles, AProblemIsNamedWithItsFileAndLine) {
    for (const Refused& c : kRefused) {
        const CompileOutput out = Compile(c.script, c.files);
        EXPECT_EQ(Formatted(out.problems), c.messages) << c.name;
        EXPECT_TRUE(out.object.empty()) << c.name;
    }
}

// Each file of a chain includes the next, each under a name of its own.
TEST(IncludedFiles, AChainTooDeepIsRefusedAtTheLineThatGoesTooFar) {
    // f0.as includes f1.as and so on up to f39.as, which names f40.as, a file the map does not
    // hold. The refusal for depth therefore has to come before the chain runs out, or the message
    // would be about a missing file instead.
    Files files;
    for (int n = 0; n < 40; ++n)
        files["f" + std::to_string(n) + ".as"] = "#include \"f" + std::to_string(n + 1) + ".as\"\r\n";
    const std::vector<std::string> messages = Formatted(Compile("#include \"f0.as\"\r\n", files).problems);
    // Exactly one message: the files further out must not each add one of their own. It is an
    // ASSERT because messages[0] is read next.
    ASSERT_EQ(messages.size(), 1u);
    // The search starts at "(1)" and leaves the file name out, so the test does not fix the depth
    // at which the compiler stops, only that the line named is the include line of some file in
    // the chain.
    EXPECT_NE(messages[0].find("(1) : error : インクルードの入れ子が深すぎます"), std::string::npos) << messages[0];
}

// What an included file holds compiles to the very program the same lines
// make standing where it is included.
TEST(IncludedFiles, CompileAsIfTheyStoodAtTheIncludeLine) {
    // `script` is compiled with `files` beside it; `inPlace` is the same program with the included
    // text written out by hand, and is compiled with no files at all.
    struct Case {
        const char* name;
        const char* script;
        Files files;
        const char* inPlace;
    } const cases[] = {
        {"code_labels_and_functions",
         "#include \"sub.as\"\r\nmes twice(4)\r\ngosub *tell\r\nend\r\n",
         {{"sub.as", "#defcfunc twice int n\r\n\treturn n * 2\r\n*tell\r\n\tmes \"told\"\r\n\treturn\r\n"}},
         "#defcfunc twice int n\r\n\treturn n * 2\r\n*tell\r\n\tmes \"told\"\r\n\treturn\r\nmes twice(4)\r\ngosub *tell\r\nend\r\n"},
        {"macros_and_constants_from_the_file_on",
         "#include \"sub.as\"\r\nmes LIMIT + TWICE(2)\r\n",
         {{"sub.as", "#const LIMIT 3\r\n#define ctype TWICE(%1) (%1 * 2)\r\n"}},
         "#const LIMIT 3\r\n#define ctype TWICE(%1) (%1 * 2)\r\nmes LIMIT + TWICE(2)\r\n"},
        {"shipped_header", "#include \"HSPMATH.AS\"\r\nmes M_LN2\r\n", {}, "mes 0.693147180559945309417\r\n"},
        {"own_file_before_the_shipped_header", "#include \"hsp3util.as\"\r\nemes 1\r\n",
         {{"hsp3util.as", "#deffunc emes int n\r\n\tmes n\r\n\treturn\r\n"}},
         "#deffunc emes int n\r\n\tmes n\r\n\treturn\r\nemes 1\r\n"},
        {"missing_addition_left_out", "#addition \"extra.as\"\r\nmes 1\r\n", {}, "mes 1\r\n"},
        {"addition_that_is_there", "#addition \"extra.as\"\r\nmes x\r\n", {{"extra.as", "x = 5\r\n"}}, "x = 5\r\nmes x\r\n"},
        {"lines_a_condition_turns_off",
         "#include \"sub.as\"\r\nmes 1\r\n",
         {{"sub.as", "#if 0\r\n#include \"gone.as\"\r\nnonsense here\r\n#endif\r\nmes 0\r\n"}},
         "mes 0\r\nmes 1\r\n"},
        {"guarded_against_being_read_twice",
         "#include \"a.as\"\r\n#include \"b.as\"\r\nmes f(1)\r\n",
         {{"a.as", "#ifndef F_DEFINED\r\n#define F_DEFINED\r\n#defcfunc f int x\r\nreturn x + 1\r\n#endif\r\n"},
          {"b.as", "#include \"a.as\"\r\n"}},
         "#defcfunc f int x\r\nreturn x + 1\r\nmes f(1)\r\n"},
    };
    for (const Case& c : cases) {
        // Both go through the same Compile, under the same script name, so that only the including
        // can make a difference.
        const CompileOutput included = Compile(c.script, c.files), inPlace = Compile(c.inPlace);
        EXPECT_EQ(Formatted(included.problems), std::vector<std::string>{}) << c.name;
        // Nothing more can be compared without an object, so an empty one ends the test here.
        ASSERT_FALSE(included.object.empty()) << c.name;
        // The objects differ in the lines and the files they name, not in their code.
        const std::optional<ObjectCode> a = ReadObject(included.object), b = ReadObject(inPlace.object);
        // Both are dereferenced from here on, so a failed read must stop the test.
        ASSERT_TRUE(a && b) << c.name;
        // The loop below stops at the shorter program, so the sizes are compared on their own
        // first; a difference then shows as two numbers and not only as unequal bytes.
        EXPECT_EQ(a->program.code.size(), b->program.code.size()) << c.name;
        ObjectCode same = *a;
        same.program.includes.clear();
        for (std::size_t i = 0; i < same.program.code.size() && i < b->program.code.size(); ++i)
            same.program.code[i].line = b->program.code[i].line;
        // Comparing the written bytes covers everything else an object stores, not only the code,
        // without naming each field here.
        EXPECT_EQ(WriteObject(same), inPlace.object) << c.name;
    }
}

// Declaring another library's functions is no problem; calling one is a
// warning at its line, in whatever form it is written.
TEST(ExternalFunctions, CompileWithAWarningAtEveryCall) {
    const std::string declarations =
        "#uselib \"user32.dll\"\r\n#func MessageBoxA \"MessageBoxA\" int, sptr, sptr, int\r\n"
        "#cfunc GetSystemMetrics \"GetSystemMetrics\" int\r\n#cfunc global GetTickCount \"GetTickCount\"\r\n";
    // The declarations with a harmless line after them: neither a problem nor a warning may come
    // from declaring alone.
    const CompileOutput declared = Compile(declarations + "mes 1\r\n");
    EXPECT_EQ(Formatted(declared.problems), std::vector<std::string>{});
    EXPECT_EQ(Formatted(declared.warnings), std::vector<std::string>{});
    EXPECT_FALSE(declared.object.empty());

    const CompileOutput called = Compile(declarations +
                                         "MessageBoxA 0, \"a\", \"b\", 0\r\n"
                                         "w = GetSystemMetrics(0)\r\n"
                                         "t = gettickcount()\r\n"
                                         "if GetTickCount() > 0 : mes \"late\"\r\n"
                                         "newcom ie, \"InternetExplorer.Application\"\r\n"
                                         "ie->\"Navigate\" \"about:blank\", 0\r\n");
    EXPECT_EQ(Formatted(called.problems), std::vector<std::string>{});
    // A warning does not stop the compilation: the object is still made.
    EXPECT_FALSE(called.object.empty());
    EXPECT_EQ(Formatted(called.warnings),
              (std::vector<std::string>{
                  "Default.hsp(5) : warning : 「MessageBoxA」は外部のライブラリの関数なので、このランタイムでは使えません",
                  "Default.hsp(6) : warning : 「GetSystemMetrics」は外部のライブラリの関数なので、このランタイムでは使えません",
                  "Default.hsp(7) : warning : 「gettickcount」は外部のライブラリの関数なので、このランタイムでは使えません",
                  "Default.hsp(8) : warning : 「GetTickCount」は外部のライブラリの関数なので、このランタイムでは使えません",
                  "Default.hsp(9) : warning : 「newcom」は外部のライブラリの関数なので、このランタイムでは使えません",
                  "Default.hsp(10) : warning : 「ie->\"Navigate\"」は外部のライブラリの関数なので、このランタイムでは使えません",
              }));
}

// A name the run-time carries out stays its own, whoever declares it.
TEST(ExternalFunctions, ANameTheRuntimeCarriesOutIsNoneOfThem) {
    const CompileOutput out = Compile("#include \"mine.as\"\r\nE3DInit 0\r\nmes 1\r\n",
                                      {{"mine.as", "#uselib \"e3dhsp3.dll\"\r\n#func E3DInit \"E3DInit\" int\r\n"}});
    EXPECT_EQ(Formatted(out.problems), std::vector<std::string>{});
    EXPECT_EQ(Formatted(out.warnings), std::vector<std::string>{});
}

}  // namespace
