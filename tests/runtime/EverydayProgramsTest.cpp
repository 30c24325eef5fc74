// Small programs of the kind a beginner writes, one for each group of
// everyday commands: compiled by the compiler, run by hsp3.exe in its test
// mode, and what they printed, logged and left on disk compared with what
// HSP 3 gives its users.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <map>

#include "Compiler.h"
#include "Cp932Text.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

// Each program runs in a folder below this one that bears its name. RunProgram wipes that folder
// first, so two cases sharing a name would destroy each other's files. Names have to differ across
// the tables and the single tests alike.
const fs::path kRoot = fs::path(RUNTIME_TEST_DIR) / "programs";

// What one run leaves behind for a test to look at. The folder is not removed afterwards, only
// when the same name runs again, so files can still be read once the process has ended.
struct Outcome {
    ProcessResult process;
    // The parsed state.json; the tests read its lists "printed" (from mes) and "logged" (from
    // logmes).
    Json state;
    fs::path folder;
};

// Serves both for scripts and for the expected bytes of files, since text on disk is in code page
// 932: こんにちは becomes ten bytes there, which is why the Files program prints 10 for its size. It
// also runs while kPrograms is being initialised, before main.
std::string Cp932(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// Compiles the script (UTF-8 here, code page 932 in the file) into a
// folder of its own beside the given data files and runs it.
Outcome RunProgram(const std::string& name, const std::string& script, const std::map<std::string, std::string>& files = {},
                   const std::vector<std::string>& fifos = {}) {
    Outcome outcome;
    outcome.folder = kRoot / name;
    // Files left by an earlier run would change what exist and dirlist report, so each run starts
    // from an empty folder.
    fs::remove_all(outcome.folder);
    fs::create_directories(outcome.folder);
    // The pipes are made before the data files and their parent folders, so a pipe's name has to
    // be a plain one directly in the run's folder.
    for (const std::string& fifo : fifos)
        EXPECT_EQ(mkfifo((outcome.folder / fifo).c_str(), 0644), 0);
    // A name such as "sub/in.txt" also creates the folder "sub"; this is how a case gets a folder
    // to work with. The bytes are written as given, without conversion to code page 932.
    for (const auto& [file, bytes] : files) {
        fs::create_directories((outcome.folder / file).parent_path());
        WriteFileBytes(outcome.folder / file, bytes);
    }
    // The callback answers every request with nothing, so a script cannot draw on another source
    // file through it.
    const CompileOutput compiled = CompileSource(Cp932(script), "Default.hsp", [](const std::string&) { return std::nullopt; });
    // An ASSERT returns without a value and so cannot stand in a function that returns an Outcome.
    // A script with problems is therefore reported as a failure, and the run still goes on.
    EXPECT_TRUE(compiled.problems.empty()) << "first problem on line " << (compiled.problems.empty() ? 0 : compiled.problems[0].line);
    WriteFileBytes(outcome.folder / "obj", compiled.object);
    // The program and the state file are named relative to the run's folder, and so are the files
    // the scripts use. FileHousekeeping changes its current folder while it runs, yet state.json
    // is still expected here at the top.
    outcome.process = RunIn(outcome.folder, HSP3_EXE, {"obj", "--frames", "1", "--state", "state.json"});
    // Read whatever the exit code was, so a test should look at the exit code before it relies on
    // the state.
    outcome.state = Json::Parse(ReadFileBytes(outcome.folder / "state.json"));
    return outcome;
}

// Takes the text of each item in order, which lets a whole list be compared with one EXPECT_EQ.
// Numbers are compared as text too: logmes 12 is expected as "12".
std::vector<std::string> Texts(const Json& list) {
    std::vector<std::string> out;
    for (const Json& item : list.items)
        out.push_back(item.text);
    return out;
}

// One row of the tables below. The name serves as the folder and as the last part of the test's
// name, so it may hold only letters, digits and underscores.
struct ProgramCase {
    const char* name;
    // Escapes pass through two languages: \n in the C++ literal ends a script line, while \\n
    // reaches HSP as its own escape and becomes CR LF. In Strings, getstr thus reports 7 for
    // "age=3": five characters and two bytes of line end.
    const char* script;
    // One entry for each mes, in order. The lists are compared whole, so a missing or an extra
    // line fails. An entry may itself span lines, as "one\r\nTWO\r\n" does, whose 10 bytes are the
    // notesize printed next.
    std::vector<std::string> printed;
    std::map<std::string, std::string> filesBefore;
    // Compared byte for byte. For n.bin the first bsave writes 01 02 03 04 07 00 00 00, and the
    // second puts one byte, 01, at offset 2 and must keep the rest, giving 01 02 01 04 07 00 00
    // 00. The literal needs its length of 8 because it contains zero bytes.
    std::map<std::string, std::string> filesAfter;  // what the program leaves on disk
};

// GoogleTest finds this by argument-dependent lookup and shows a case by its name; without it the
// struct would be printed as raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; both the Groups and the Language tables run through its one test.
class BeginnerProgram : public testing::TestWithParam<ProgramCase> {};

TEST_P(BeginnerProgram, PrintsAndStoresWhatHspGives) {
    const ProgramCase& c = GetParam();
    const Outcome run = RunProgram(c.name, c.script, c.filesBefore);
    // Fatal, because the output of a run that failed would only add noise; the run's standard
    // error says why it stopped.
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(Texts(run.state["printed"]), c.printed);
    // Only the listed files are checked; others the program leaves in its folder go unnoticed.
    for (const auto& [file, bytes] : c.filesAfter)
        EXPECT_EQ(ReadFileBytes(run.folder / file), bytes) << file;
}

// Many expected values hang on bytes. The second byte of 表 in code page 932 is 92, the backslash,
// so instr must skip it and find the real one at 4, after two characters of two bytes, and getstr
// with delimiter 92 must take 表 whole and report 3. In Memory, 0x11223344 lies as 44 33 22 11, so
// wpeek at 1 reads 0x2233, which is 8755. In Notes, "1-122-1" is five results in a row: 1, -1, 2,
// 2, -1.
const ProgramCase kPrograms[] = {
    {"Strings",
     "mes strf(\"%05d|%-4s|%.2f|%x|%X|%c|%%\", 42, \"ab\", 3.14159, 255, 255, 65)\n"
     "mes strf(\"%d点です\", 80)\n"
     "mes \"[\" + strtrim(\"  a b  \") + \"][\" + strtrim(\"  a b  \", 1) + \"][\" + strtrim(\"  a b  \", 2) + \"][\" + strtrim(\"  a b  \", 3) + \"]\"\n"
     "mes strtrim(\"　全角　\", 0, 0x8140)\n"
     "mes strmid(\"hello\", -1, 3) + \" \" + strmid(\"日本語\", -1, 2) + \" \" + strmid(\"hello\", 1, 3) + \" \" + strmid(\"ab\", -1, 5)\n"
     "mes strlen(\"日本語\")\n"
     "mes instr(\"表示\\\\\", 0, \"\\\\\")\n"
     "mes instr(\"abcabc\", 2, \"a\")\n"
     "split \"a,b,,c\", \",\", p1, p2, p3\n"
     "mes p1 + p2 + \"/\" + p3(0) + \"/\" + p3(1) + \"/\" + stat\n"
     "split \"x\", \",\", q1, q2\n"
     "mes q1 + \"[\" + q2 + \"]\" + stat\n"
     "t = \"猫と犬と猫\"\n"
     "strrep t, \"猫\", \"ねこ\"\n"
     "mes t + stat\n"
     "buf = \"name=lumo,age=3\\nnext\"\n"
     "i = 0\n"
     "repeat 3\n"
     "getstr w, buf, i, ','\n"
     "i += strsize\n"
     "mes w + \" \" + strsize\n"
     "loop\n"
     "bb = \"表\\\\x\"\n"
     "getstr w, bb, 0, 92\n"
     "mes w + \" \" + strsize\n"
     "mes getpath(\"data\\\\表.TXT\", 1) + \" \" + getpath(\"data\\\\表.TXT\", 2) + \" \" + getpath(\"data\\\\表.TXT\", 8) + \" \" + getpath(\"data\\\\表.TXT\", 8 + 16 + 1) + \" \" + getpath(\"data\\\\表.TXT\", 32)\n",
     {"00042|ab  |3.14|ff|FF|A|%", "80点です", "[a b][a b  ][  a b][ab]", "全角", "llo 語 ell ab", "6", "4", "1",
      "ab//c/4", "x[]1", "ねこと犬とねこ2", "name=lumo 10", "age=3 7", "next 4", "表 3",
      "data\\表 .TXT 表.TXT 表 data\\"},
     {},
     {}},
    {"Notes",
     "sdim buf, 64\n"
     "notesel buf\n"
     "mes notemax\n"
     "noteadd \"one\"\n"
     "noteadd \"two\"\n"
     "noteadd \"zero\", 0\n"
     "noteadd \"TWO\", 2, 1\n"
     "mes notemax\n"
     "noteget s, 1\n"
     "mes s\n"
     "notedel 0\n"
     "mes buf\n"
     "mes notesize\n"
     "noteget s, 7\n"
     "mes \"[\" + s + \"]\"\n"
     "sdim other\n"
     "notesel other\n"
     "noteadd \"x\"\n"
     "mes notemax\n"
     "noteunsel\n"
     "mes notemax\n"
     "lines = \"a\\nb\"\n"
     "notesel lines\n"
     "mes notemax\n"
     "lines = \"a\\n\"\n"
     "mes notemax\n"
     "noteadd \"日本\"\n"
     "noteget s, 1\n"
     "mes s + notesize\n"
     "noteadd \"表と犬\"\n"
     "mes \"\" + notefind(\"日本\") + notefind(\"表\") + notefind(\"表\", 1) + notefind(\"犬\", 2) + notefind(\"\\\\\", 2)\n"
     "mes \"\" + noteinfo(0) + \" \" + noteinfo(1)\n",
     {"0", "3", "one", "one\r\nTWO\r\n", "10", "[]", "1", "2", "2", "1", "日本9", "1-122-1", "3 17"},
     {},
     {}},
    {"Files",
     "sdim t, 64\n"
     "t = \"こんにちは\"\n"
     "bsave \"hello.bin\", t, strlen(t)\n"
     "exist \"hello.bin\" : mes strsize\n"
     "exist \"none.txt\" : mes strsize\n"
     "exist \"sub\" : mes strsize\n"
     "sdim r, 64\n"
     "bload \"hello.bin\", r\n"
     "mes r + strsize\n"
     "dim n, 2\n"
     "n = 0x04030201, 7\n"
     "bsave \"n.bin\", n\n"
     "bsave \"n.bin\", n, 1, 2\n"
     "sdim x\n"
     "bload \"sub\\\\in.txt\", x\n"
     "mes x\n"
     "bload \"sub\\\\in.txt\", x, 2, 1\n"
     "mes x + strsize\n"
     "sdim notes, 64\n"
     "notesel notes\n"
     "noteadd \"first\"\n"
     "noteadd \"二番目\"\n"
     "notesave \"notes.txt\"\n"
     "sdim back\n"
     "notesel back\n"
     "noteload \"notes.txt\"\n"
     "noteget l, 1\n"
     "mes l\n"
     "dirlist list, \"*.bin\"\n"
     "mes list + stat\n"
     "dirlist list, \"*.txt\"\n"
     "mes list + stat\n"
     "dirlist list, \"*.*\", 5\n"
     "mes list + stat\n"
     "dirlist list, \"sub\\\\*\"\n"
     "mes list + stat\n",
     {"10", "-1", "-1", "こんにちは10", "abc", "bcc2", "二番目", "hello.bin\r\nn.bin\r\n2",
      "Data.TXT\r\nnotes.txt\r\n2", "sub\r\n1", "in.txt\r\n1"},
     {{"sub/in.txt", "abc"}, {"Data.TXT", "12,34"}},
     {{"hello.bin", Cp932("こんにちは")},
      {"n.bin", std::string("\x01\x02\x01\x04\x07\x00\x00\x00", 8)},
      {"notes.txt", Cp932("first\r\n二番目\r\n")}}},
    {"FileHousekeeping",
     "mkdir \"save\"\n"
     "mkdir \"save\"\n"
     "bcopy \"data.txt\", \"save\\\\copy.txt\"\n"
     "delete \"data.txt\"\n"
     "exist \"data.txt\" : mes strsize\n"
     "chdir \"save\"\n"
     "exist \"copy.txt\" : mes strsize\n"
     "mes getpath(dir_cur, 8)\n"
     "sdim s\n"
     "s = \"written from save\"\n"
     "bsave \"here.txt\", s, strlen(s)\n",
     {"-1", "5", "save"},
     {{"data.txt", "hello"}},
     {{"save/copy.txt", "hello"}, {"save/here.txt", "written from save"}}},
    {"Memory",
     "sdim b, 8\n"
     "poke b, 0, 'H'\n"
     "poke b, 1, 105\n"
     "mes b + \" \" + peek(b, 1) + \" \" + varsize(b)\n"
     "poke b, 1, 0\n"
     "poke b, 2, 'x'\n"
     "mes b + \" \" + peek(b, 1) + \" \" + peek(b, 2)\n"
     "poke b, 1, 'y'\n"
     "mes b\n"
     "poke b, 4, \"ab\"\n"
     "mes \"\" + peek(b, 5) + \" \" + strsize\n"
     "dim a, 2\n"
     "lpoke a, 0, 0x11223344\n"
     "mes \"\" + peek(a, 0) + \" \" + wpeek(a, 1) + \" \" + lpeek(a, 0)\n"
     "lpoke a, 4, -1\n"
     "wpoke a, 0, 0xABCD\n"
     "mes \"\" + a(1) + \" \" + a(0)\n"
     "dim m, 3, 4\n"
     "mes \"\" + length(m) + \",\" + length2(m) + \",\" + length3(m)\n"
     "ddim r, 1\n"
     "sdim s\n"
     "mes \"\" + vartype(m) + vartype(r) + vartype(s) + vartype(\"double\")\n",
     {"Hi 105 8", "H 0 120", "Hyx", "98 2", "68 8755 287454020", "-1 287484877", "3,4,0", "4323"},
     {},
     {}},
};

// What the language gives a beginner beyond commands: macros with their
// arguments, the standard header's words, commands of one's own without a
// module and blocks laid out over lines.
const ProgramCase kLanguage[] = {
    {"DefineWithParameters", "#define show(%1, %2) mes \"\" + %1 + \",\" + %2\nshow 1, 2\nshow \"a\", 3 * 4", {"1,2", "a,12"}, {}, {}},
    {"DefineWithDefaults",
     "#define greet(%1=\"world\", %2=\"!\") mes \"hello \" + %1 + %2\ngreet\ngreet \"you\"\ngreet \"you\", \"?\"",
     {"hello world!", "hello you!", "hello you?"}, {}, {}},
    {"CtypeMacroAsAFunction",
     "#define ctype sq(%1) (%1*%1)\n#define ctype sqb(%1) ((%1)*(%1))\nmes sq(3)\nmes sq(1+2)\nmes sqb(1+2)\nx = sqb(sq(2))\nmes x\n"
     "mes sq(sq(3))",
     {"9", "5", "9", "16", "81"}, {}, {}},
    {"GlobalMacroFromAModule",
     "#module tools\n#define global ctype twice(%1) ((%1)*2)\n#define global LIMIT 100\n#global\nmes twice(21)\nmes LIMIT - 1",
     {"42", "99"}, {}, {}},
    {"MacroEndsWithUndef", "#define N 1\nmes N\n#undef N\nN = 5\nmes N", {"1", "5"}, {}, {}},
    {"WordOperators", "mes 6 and 3\nmes 6 or 3\nmes 6 xor 3\nmes not 0\nmes not 5\nif 1 and 0 : mes \"never\"\nif not 0 or 0 : mes \"yes\"",
     {"2", "7", "5", "1", "0", "yes"}, {}, {}},
    {"Pi", "mes M_PI\nmes int(M_PI * 1000)\nr = 2.0\nmes int(M_PI * r * r)", {"3.141593", "3141", "12"}, {}, {}},
    {"DeffuncOutsideAModule",
     "count = 5\nhello \"Taro\"\nbump\nmes count\nmes thrice(4)\nend\n#deffunc hello str name\n\tmes \"hello \" + name\n\treturn\n"
     "#deffunc bump\n\tcount++\n\treturn\n#defcfunc thrice int n\n\treturn n * 3",
     {"hello Taro", "6", "12"}, {}, {}},
    {"ElseOnTheLineAfterTheBrace",
     "a = 2\nif a = 1 {\n\tmes \"one\"\n}\nelse {\n\tmes \"other\"\n}\nif a = 2 {\n\tmes \"two\"\n}\n\nelse {\n\tmes \"never\"\n}\n"
     "if a = 3 {\n\tmes \"three\"\n}\nelse : mes \"not three\"\nmes \"end\"",
     {"other", "two", "not three", "end"}, {}, {}},
    {"StrmidFromTheRight", "s = \"abcdef\"\nmes strmid(s, -1, 3)\nmes strmid(s, -1, 10)\nmes strmid(s, 2, 2)", {"def", "abcdef", "cd"}, {}, {}},
};

// Macro arguments are pasted in as text, and the table pins that down: sq(1+2) expands to
// (1+2*1+2), which is 5, while sqb with its inner brackets gives 9.
INSTANTIATE_TEST_SUITE_P(Language, BeginnerProgram, testing::ValuesIn(kLanguage), [](const auto& info) { return std::string(info.param.name); });

// The prefix has to differ from that of the other instantiation of this fixture; the lambda puts
// the case's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Groups, BeginnerProgram, testing::ValuesIn(kPrograms), [](const auto& info) { return std::string(info.param.name); });

TEST(BeginnerPrograms, LogmesLinesAreInTheState) {
    const Outcome run = RunProgram("Logmes", "logmes \"記録します\"\nlogmes 12\nmes \"done\"");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    // The brackets around the vector are needed: the preprocessor does not group by braces and
    // would split the macro's arguments at the comma.
    EXPECT_EQ(Texts(run.state["logged"]), (std::vector<std::string>{"記録します", "12"}));
}

// The same seed gives the same numbers in every run; another seed others.
TEST(BeginnerPrograms, RandomizeWithASeedRepeatsItsSequenceOnEveryRun) {
    // Every call starts a new process, so equal lists show that the sequence comes from the seed
    // and not from anything kept between runs.
    auto numbers = [](const std::string& name, int seed) {
        const Outcome run = RunProgram(name, "randomize " + std::to_string(seed) + "\nrepeat 12\nmes rnd(1000)\nloop");
        EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
        return Texts(run.state["printed"]);
    };
    const std::vector<std::string> first = numbers("Seed42a", 42);
    // Without this, two runs that printed nothing would count as equal.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(numbers("Seed42b", 42), first);
    // Catches a randomize that ignores its argument, which the comparison of two equal seeds would
    // let through.
    EXPECT_NE(numbers("Seed43", 43), first);
    // The sequence without randomize is that of seed 1.
    const Outcome plain = RunProgram("NoSeed", "repeat 12\nmes rnd(1000)\nloop");
    EXPECT_EQ(Texts(plain.state["printed"]), numbers("Seed1", 1));
}

TEST(BeginnerPrograms, GettimeGivesTheLocalClock) {
    // Taken before the program starts, so the script's clock can only be level with it or a little
    // later.
    const std::time_t before = std::time(nullptr);
    const Outcome run = RunProgram("Gettime", "repeat 8\nmes gettime(cnt)\nloop");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    std::tm local{};
    localtime_r(&before, &local);
    const std::vector<std::string> t = Texts(run.state["printed"]);
    // Fatal, since the lines below index t up to 7.
    ASSERT_EQ(t.size(), 8u);
    // tm_year counts from 1900, so 2024 is held as 124.
    EXPECT_EQ(std::stoi(t[0]), local.tm_year + 1900);
    // tm_mon runs from 0 to 11, the script's month from 1 to 12.
    EXPECT_EQ(std::stoi(t[1]), local.tm_mon + 1);
    // The weekday sits between month and day in gettime's order and counts from Sunday as 0, just
    // as tm_wday does, so it needs no shift.
    EXPECT_EQ(std::stoi(t[2]), local.tm_wday);
    EXPECT_EQ(std::stoi(t[3]), local.tm_mday);
    EXPECT_EQ(std::stoi(t[4]), local.tm_hour);
    const int minutes = std::stoi(t[4]) * 60 + std::stoi(t[5]);
    // The minute may turn between the reading above and the script's own: 10:07 here and 10:08
    // there are 607 and 608 minutes, a difference of 1.
    EXPECT_LE(std::abs(minutes - (local.tm_hour * 60 + local.tm_min)), 1);
    EXPECT_GE(std::stoi(t[6]), 0);
    // 60 is let through because a clock may show a leap second, as tm_sec allows.
    EXPECT_LE(std::stoi(t[6]), 60);
    EXPECT_GE(std::stoi(t[7]), 0);
    EXPECT_LE(std::stoi(t[7]), 999);
}

struct FaultCase {
    const char* name;
    const char* script;
    // Counted from 1 within the script, at the command that must fail rather than at an earlier
    // one that is allowed.
    int line;
    // May include the file's name in brackets, which then also pins down which name is reported.
    const char* message;  // part of what hsp3.exe reports
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class BeginnerFault : public testing::TestWithParam<FaultCase> {};

// Files, buffers and notes that are not there stop the program at the line
// that used them, with HSP's message, and nothing worse happens.
TEST_P(BeginnerFault, StopsAtItsLineWithHspsMessage) {
    const FaultCase& c = GetParam();
    // Every case gets the folder "sub" with a file in it and a pipe, whether it uses them or not.
    // Nothing holds the other end of the pipe, so an ordinary open of it would wait without end;
    // the program has to refuse it before that.
    const Outcome run = RunProgram(c.name, c.script, {{"sub/keep.txt", "x"}}, {"pipe"});
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_NE(run.process.err.find("#Error in line " + std::to_string(c.line) + " "), std::string::npos) << run.process.err;
    EXPECT_NE(run.process.err.find(c.message), std::string::npos) << run.process.err;
}

const FaultCase kFaults[] = {
    {"MissingFile", "sdim b\nbload \"missing.txt\", b", 2, "ファイルが見つからないか無効な名前です (missing.txt)"},
    {"FolderAsFile", "sdim b\nmes 1\nnotesel b\nnoteload \"sub\"", 4, "ファイルが見つからないか無効な名前です (sub)"},
    {"FifoIsNeverRead", "sdim b\nbload \"pipe\", b", 2, "ファイルが見つからないか無効な名前です"},
    {"FifoIsNeverWritten", "sdim b\nb = \"x\"\nbsave \"pipe\", b", 3, "ファイルが見つからないか無効な名前です"},
    {"PicloadAFolder", "mes 1\npicload dir_cur", 2, "ファイルが見つからないか無効な名前です"},
    {"PicloadAFifo", "picload \"pipe\"", 1, "ファイルが見つからないか無効な名前です (pipe)"},
    {"PicloadADevice", "picload \"/dev/zero\"", 1, "ファイルが見つからないか無効な名前です (/dev/zero)"},
    {"BloadADevice", "sdim b\nbload \"/dev/zero\", b", 2, "ファイルが見つからないか無効な名前です (/dev/zero)"},
    {"NoteloadAFifo", "sdim b\nnotesel b\nnoteload \"pipe\"", 3, "ファイルが見つからないか無効な名前です (pipe)"},
    {"NoteloadADevice", "sdim b\nnotesel b\nnoteload \"/dev/zero\"", 3, "ファイルが見つからないか無効な名前です (/dev/zero)"},
    {"CelloadAFifo", "celload \"pipe\", 2", 1, "ファイルが見つからないか無効な名前です (pipe)"},
    {"CelloadADevice", "celload \"/dev/zero\", 2", 1, "ファイルが見つからないか無効な名前です (/dev/zero)"},
    {"FolderIsNeverWritten", "sdim b\nnotesel b\nnotesave \"sub\"", 3, "ファイルが見つからないか無効な名前です"},
    {"DeleteAFolder", "mes 1\ndelete \"sub\"", 2, "ファイルが見つからないか無効な名前です (sub)"},
    {"DeleteWhatIsNotThere", "delete \"gone.txt\"", 1, "ファイルが見つからないか無効な名前です (gone.txt)"},
    {"ChdirToAFile", "chdir \"sub\\\\keep.txt\"", 1, "ファイルが見つからないか無効な名前です"},
    {"PeekPastTheBuffer", "sdim b, 16\nmes peek(b, 15)\nmes peek(b, 16)", 3, "バッファオーバーフローが発生しました"},
    {"PokePastTheArray", "dim a, 2\nlpoke a, 4, 1\nlpoke a, 5, 1", 3, "バッファオーバーフローが発生しました"},
    {"BsaveMoreThanTheBuffer", "dim a, 2\nbsave \"a.bin\", a, 9", 2, "バッファオーバーフローが発生しました"},
    {"NoteWithoutNotesel", "mes notemax\nnoteadd \"x\"", 2, "notesel でバッファが選ばれていません"},
    {"NoteOfACommandThatReturned",
     "#module\n#deffunc pick local buf\nsdim buf, 64\nnotesel buf\nnoteadd \"x\"\nreturn\n#global\npick\nmes notemax\nnoteadd \"after\"",
     10, "notesel でバッファが選ばれていません"},
    // The index is worked out before the element it reads, so a function
    // that shrinks the array meanwhile leaves nothing to read past.
    {"ArrayShrunkByTheIndex",
     "#module\n#defcfunc shrink\nsdim b@, 4\nreturn 0\n#global\nsdim b, 64, 4\nmes peek(b(3), shrink())", 7,
     "配列の要素が無効です"},
    {"UnknownFormat", "mes strf(\"%d\", 1)\nmes strf(\"%q\", 1)", 2, "パラメータの値が異常です"},
    {"FormatWithoutItsValue", "mes strf(\"%d %d\", 1)", 1, "パラメータの省略はできません"},
    {"HugeFormatWidth", "mes strf(\"%99999d\", 1)", 1, "パラメータの値が異常です"},
};

INSTANTIATE_TEST_SUITE_P(Faults, BeginnerFault, testing::ValuesIn(kFaults), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
