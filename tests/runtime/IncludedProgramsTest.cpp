// Programs spread over files of their own, and programs that declare the
// functions of other libraries: compiled with the files of their folder,
// run by hsp3.exe in the test mode, judged by what they printed and by the
// fault they stopped with.
#include <gtest/gtest.h>

#include <map>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "included";

using Files = std::map<std::string, std::string>;

struct Outcome {
    ProcessResult process;
    std::vector<std::string> printed;
    std::string faultReport;  // obj.err, in UTF-8
};

std::string Cp932(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// The script and its files (UTF-8 here, code page 932 on disk) in a folder
// of their own, compiled with the files read from there, as the compiler
// library reads them, and run.
Outcome RunProgram(const std::string& name, const std::string& script, const Files& files = {}) {
    const fs::path folder = kRoot / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [file, text] : files) {
        fs::create_directories((folder / file).parent_path());
        WriteFileBytes(folder / file, Cp932(text));
    }
    const IncludeReader beside = [&](const std::string& path) -> std::optional<std::string> {
        if (!fs::is_regular_file(folder / path))
            return std::nullopt;
        return ReadFileBytes(folder / path);
    };
    const CompileOutput compiled = CompileSource(Cp932(script), "Default.hsp", beside);
    EXPECT_TRUE(compiled.problems.empty()) << name << ": first problem on line "
                                           << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(folder / "obj", compiled.object);
    Outcome outcome;
    outcome.process = RunIn(folder, HSP3_EXE, {"obj", "--frames", "1", "--state", "state.json"});
    const Json state = Json::Parse(ReadFileBytes(folder / "state.json"));
    for (const Json& item : state["printed"].items)
        outcome.printed.push_back(item.text);
    outcome.faultReport = Cp932ToUtf8(ReadFileBytes(folder / "obj.err")).value_or("(not code page 932)");
    return outcome;
}

// The main file calls what its included files define: a function that
// returns a value, a command and a module's command with a variable of its
// own from a library included at the top, and subroutines under labels
// from a file included after the end. The library lies in a folder and
// includes a file beside itself and one beside the program.
TEST(IncludedPrograms, RunTheCodeOfTheirIncludedFiles) {
    const Outcome run = RunProgram("library", R"(#include "lib/shapes.as"
mes "area " + area(3, 4)
greet "Hanako"
gosub *banner
count@counter : count@counter
mes "counted " + counted()
mes "scale " + SCALE
end
#include "subroutines.as"
)",
                                   {{"lib/shapes.as", R"(#include "helpers.as"
#include "common.as"
#module shapes
#defcfunc area int w, int h
	return w * h * SCALE
#deffunc greet str who
	mes "hello " + who
	return
#global
)"},
                                    {"lib/helpers.as", R"(#module counter
#deffunc count
	n++
	return
#defcfunc counted
	return n
#global
)"},
                                    {"common.as", R"(#const global SCALE 2
#module
#defcfunc bannertext
	return "shapes"
#global
)"},
                                    {"subroutines.as", R"(*banner
	mes "== " + bannertext() + " =="
	return
)"}});
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.printed,
              (std::vector<std::string>{"area 24", "hello Hanako", "== shapes ==", "counted 2", "scale 2"}));
}

// A fault in an included file's code names that file and its own line, in
// the message and in the report the program leaves beside its object.
TEST(IncludedPrograms, AFaultInAnIncludedFileNamesThatFile) {
    const Outcome run =
        RunProgram("fault", "#include \"calc.as\"\r\nmes \"before\"\r\nmes ratio(1, 0)\r\nmes \"after\"\r\n",
                   {{"calc.as", "#module\r\n#defcfunc ratio int a, int b\r\n\treturn a / b\r\n#global\r\n"}});
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_EQ(run.printed, std::vector<std::string>{"before"});
    EXPECT_NE(run.process.err.find("#Error in line 3 (calc.as)"), std::string::npos) << run.process.err;
    EXPECT_EQ(run.faultReport, "calc.as(3) : error : 0で除算しました\r\n");
}

// The run-time program handed a script itself reads no other file: an
// include stops it at once, before any line runs without the code it needs.
TEST(IncludedPrograms, AScriptRunFromItsSourceRefusesAnInclude) {
    const fs::path folder = kRoot / "source";
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFileBytes(folder / "sub.as", "#defcfunc twice int n\r\nreturn n * 2\r\n");
    WriteFileBytes(folder / "main.hsp", "mes \"start\"\r\n#include \"sub.as\"\r\nmes twice(2)\r\n");
    const ProcessResult run = RunIn(folder, HSP3_EXE, {"main.hsp", "--frames", "1", "--state", "state.json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("#Error in line 2 (main.hsp)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ファイルが見つからないか無効な名前です (sub.as)"), std::string::npos) << run.err;
}

const char kDeclarations[] =
    "#uselib \"user32.dll\"\r\n"
    "#func MessageBoxA \"MessageBoxA\" int, sptr, sptr, int\r\n"
    "#cfunc GetSystemMetrics \"GetSystemMetrics\" int\r\n"
    "#cfunc GetTickCount \"GetTickCount\"\r\n";

TEST(ExternalLibraries, AProgramThatOnlyDeclaresTheirFunctionsRuns) {
    const Outcome run = RunProgram("declared", std::string(kDeclarations) + "mes \"runs\"\r\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.printed, std::vector<std::string>{"runs"});
}

// Every call stops the program at its line, naming what it called, and no
// value stands in for an answer that never came.
TEST(ExternalLibraries, ACallIsAFaultAtItsLine) {
    struct Case {
        const char* name;
        const char* call;  // on line 6, after a line that prints
        const char* called;
    } const cases[] = {
        {"function_with_arguments", "w = GetSystemMetrics(0) : mes w", "GetSystemMetrics"},
        {"function_without_arguments", "mes GetTickCount()", "GetTickCount"},
        {"function_in_a_condition", "if gettickcount() = 0 : mes \"zero\"", "gettickcount"},
        {"command", "MessageBoxA 0, \"text\", \"title\", 0", "MessageBoxA"},
        {"com_object", "newcom ie, \"InternetExplorer.Application\"", "newcom"},
        {"com_method", "ie->\"Navigate\" \"about:blank\"", "ie->\"Navigate\""},
    };
    for (const Case& c : cases) {
        const Outcome run = RunProgram(c.name, std::string(kDeclarations) + "mes \"before\"\r\n" + c.call + "\r\nmes \"after\"\r\n");
        const std::string message = std::string("「") + c.called + "」は外部のライブラリの関数なので、このランタイムでは使えません";
        EXPECT_EQ(run.process.exitCode, 1) << c.name;
        EXPECT_EQ(run.printed, std::vector<std::string>{"before"}) << c.name;
        EXPECT_EQ(run.faultReport, "Default.hsp(6) : error : " + message + "\r\n") << c.name;
    }
}

}  // namespace
