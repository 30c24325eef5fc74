/*
 * Checks the bridge against a fake library that records each call as text and answers as the test
 * tells it. A typical test sets the answers, gives the bridge a fixed text as its editor and
 * compares the recorded calls, the notices shown and the report returned. The fake's recorder is
 * shared by all tests and is cleared before each test of the fixture. Files such as "hsptmp" and
 * "obj.err" are real and lie in a scratch folder that is the current one. Further tests check the
 * parsing of messages and the program's folder without a bridge.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Cp932Text.h"
#include "FakeHspLibrary.h"
#include "ProgramFolder.h"
#include "HspCompilerBridge.h"
#include "RecordingNotice.h"
#include "ScratchFolder.h"

namespace {

// The loader decides what the bridge finds: this one gives the fake whatever path is asked for,
// the next one gives nothing, as for a library that is not there.
std::unique_ptr<DynamicLibrary> LoadFake(const std::string&) { return std::make_unique<FakeHspLibrary>(); }
std::unique_ptr<DynamicLibrary> LoadNothing(const std::string&) { return nullptr; }

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "$DIR" in an expectation stands for the program's folder, "$CWD/" for
// the current one.
std::vector<std::string> WithDir(std::vector<std::string> lines) {
    // The current folder is another one in each test, so the placeholders are filled in when the
    // test runs and not when the tables are built.
    const std::string current = std::filesystem::current_path().string() + "/";
    for (std::string& line : lines) {
        // The search begins at the front again after each replacement, so this ends only because
        // the folder put in does not itself contain the placeholder.
        for (std::size_t at; (at = line.find("$DIR")) != std::string::npos;)
            line.replace(at, 4, ProgramFolder());
        for (std::size_t at; (at = line.find("$CWD/")) != std::string::npos;)
            line.replace(at, 5, current);
    }
    return lines;
}

const std::string kNotFound = "! HSP のコンパイラ「" + ProgramFolder() +
                               "hspcmp.dll」が見つからないか、読み込めませんでした。コンパイル・実行と実行ファイル自動作成はできません。";
const std::string kNoMessages = "コンパイルに失敗しました（コンパイラからのメッセージはありません）。";

// The recorder outlives every test, so calls and answers left by the one before are dropped first.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Fake().Clear(); }
    ScratchFolder folder;
    RecordingNotice notice;
};

enum class Command { Run, Make };

// `calls` begins after the library is loaded and stops before the bridge is destroyed, so hsc_bye
// is not in it. `runtimeName` is what the fake answers for the object's runtime; empty means that
// the object names none.
struct CommandCase {
    const char* name;
    Command command;
    std::map<HspEntry, std::int32_t> results;
    std::string runtimeName;
    std::vector<std::string> calls;
    std::vector<std::string> notices;
    std::string failureBox;  // the failure answered for the caller's box; empty when none
};

// A run and an executable use the same source and reference names but differ in the object's name
// and in the arguments of hsc_comp, so each has its own list.
const std::vector<std::string> kRunCompile = {
    "hsc_ini(0, \"hsptmp\", 0, 0)", "hsc_refname(0, \"Default.hsp\", 0, 0)", "hsc_objname(0, \"obj\", 0, 0)",
    "hsc_comp(1, 0, 0, 0)"};
const std::vector<std::string> kMakeCompile = {
    "hsc_ini(0, \"hsptmp\", 0, 0)", "hsc_refname(0, \"Default.hsp\", 0, 0)", "hsc_objname(0, \"start.ax\", 0, 0)",
    "hsc_comp(0, 4, 0, 0)"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// A failure fetches the library's messages for its box, then has them forgotten.
const std::vector<std::string> kFetchMessages = {"hsc_getmes(buffer, 65536, 0, 0)", "hsc_clrmes(0, 0, 0, 0)"};

// In the expected run calls the outer quotes come from the recorder and the inner ones from the
// bridge, which quotes the program's path so that blanks in it do no harm. With no runtime named,
// hsp3.exe is started. A failed compile ends the list with the fetching of the messages, and
// nothing is run or made.
const CommandCase kCommandCases[] = {
    {"run", Command::Run, {}, "",
     Then(kRunCompile, {"hsc3_getruntime(empty, \"obj\", 0, 0)", "hsc3_run(\"\"$DIRhsp3.exe\" obj\", 0, 0, 0)"}), {}, ""},
    {"run_named_runtime", Command::Run, {}, "hsp3cl.exe",
     Then(kRunCompile, {"hsc3_getruntime(empty, \"obj\", 0, 0)", "hsc3_run(\"\"$DIRhsp3cl.exe\" obj\", 0, 0, 0)"}), {}, ""},
    {"run_compile_fails", Command::Run, {{HspEntry::hsc_comp, 1}}, "", Then(kRunCompile, kFetchMessages), {}, kNoMessages},
    {"run_runtime_missing", Command::Run, {{HspEntry::hsc3_run, -1}}, "",
     Then(kRunCompile, {"hsc3_getruntime(empty, \"obj\", 0, 0)", "hsc3_run(\"\"$DIRhsp3.exe\" obj\", 0, 0, 0)"}),
     {"! ゲームを動かす HSP の実行プログラムが見つからないか、起動できませんでした。"}, ""},
    {"run_getruntime_result_ignored", Command::Run, {{HspEntry::hsc3_getruntime, 5}}, "",
     Then(kRunCompile, {"hsc3_getruntime(empty, \"obj\", 0, 0)", "hsc3_run(\"\"$DIRhsp3.exe\" obj\", 0, 0, 0)"}), {}, ""},
    {"make", Command::Make, {}, "", Then(kMakeCompile, {"hsc3_make(0, \"$DIRhsptmp.dpm\", 0, 0)"}),
     {"i 実行ファイル「$CWD/hsptmp.exe」を作成しました"}, ""},
    {"make_compile_fails", Command::Make, {{HspEntry::hsc_comp, 2}}, "", Then(kMakeCompile, kFetchMessages), {}, kNoMessages},
    {"make_fails", Command::Make, {{HspEntry::hsc3_make, 1}}, "",
     Then(Then(kMakeCompile, {"hsc3_make(0, \"$DIRhsptmp.dpm\", 0, 0)"}), kFetchMessages), {}, kNoMessages},
};

TEST_F(BridgeTest, CommandsCallTheLibraryInOrderAndTellTheOutcome) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        Fake().Clear();
        notice.shown.clear();
        {
            // The inner block ends the bridge's life before the last check, which is about what
            // its destructor calls.
            HspCompilerBridge bridge(LoadFake, notice);
            // Loading is not part of the command, so the record starts afresh here. The answers
            // are set for each case, after the recorder was cleared.
            Fake().calls.clear();
            Fake().results = c.results;
            Fake().runtimeName = c.runtimeName;
            FixedText editor("\tmes \"hello\"\r\n");
            const CompileReport report = c.command == Command::Run ? bridge.CompileAndRun(editor) : bridge.MakeExecutable(editor);
            EXPECT_EQ(Fake().calls, WithDir(c.calls));
            EXPECT_EQ(notice.shown, WithDir(c.notices));
            EXPECT_EQ(report.failed, !c.failureBox.empty());
            EXPECT_EQ(report.failureText, c.failureBox);
            // The fake reads the script file at the moment of hsc_comp, so this proves that the
            // file was complete before the compile began.
            EXPECT_EQ(Fake().scriptAtCompile, "\tmes \"hello\"\r\n");
            Fake().calls.clear();
        }
        // The calls were cleared at the end of the block, so what is left is the destructor's: the
        // library is told goodbye once, after success and failure alike.
        EXPECT_EQ(Fake().calls, std::vector<std::string>{"hsc_bye(0, 0, 0, 0)"});
    }
}

// A failed compile is answered, not shown: the caller shows its box and
// adds what it knows of the script; a compile that works answers no failure.
TEST_F(BridgeTest, AFailedCompileIsAnsweredForTheCallersBox) {
    HspCompilerBridge bridge(LoadFake, notice);
    FixedText editor("\tmes \"hello\"\r\n");
    std::vector<CompileReport> reports;
    reports.push_back(bridge.CompileAndRun(editor));
    // Assigning the whole map also drops earlier answers. That matters further down, where the
    // compile has to succeed again for hsc3_make to be the step that fails.
    Fake().results = {{HspEntry::hsc_comp, 1}};
    reports.push_back(bridge.CompileAndRun(editor));
    reports.push_back(bridge.MakeExecutable(editor));
    Fake().results = {{HspEntry::hsc3_make, 1}};
    reports.push_back(bridge.MakeExecutable(editor));
    std::vector<bool> failed;
    std::vector<std::string> boxes;
    for (const CompileReport& report : reports) {
        failed.push_back(report.failed);
        boxes.push_back(report.failureText);
    }
    EXPECT_EQ(failed, (std::vector<bool>{false, true, true, true})) << "a compile that works reports no failure";
    EXPECT_EQ(boxes, (std::vector<std::string>{"", kNoMessages, kNoMessages, kNoMessages}));
    EXPECT_TRUE(notice.shown.empty()) << "the bridge shows no box of a failure";
}

// The lookups are compared as a list, so a name asked twice, left out or in another order fails
// the test. Loading looks the names up but calls none of them.
TEST_F(BridgeTest, LoadsEveryEntryPointInTableOrderUnderItsPlainName) {
    HspCompilerBridge bridge(LoadFake, notice);
    EXPECT_EQ(bridge.LoadState(), HspCompilerBridge::kLoaded);
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_EQ(Fake().lookups,
              (std::vector<std::string>{"hsc_ini", "hsc_refname", "hsc_objname", "hsc_comp", "hsc_getmes", "hsc_clrmes",
                                        "hsc_ver", "hsc_bye", "pack_ini", "pack_make", "pack_exe", "pack_opt",
                                        "pack_rt", "hsc3_getsym", "hsc3_make", "hsc3_getruntime", "hsc3_run"}));
    EXPECT_TRUE(Fake().calls.empty());
}

// Each entry point is left out in turn, also those the commands never call: the library is used
// whole or not at all.
TEST_F(BridgeTest, AnyMissingEntryPointUnloadsTheLibraryAndCommandsCallNothing) {
    for (std::size_t i = 0; i < kHspEntryCount; ++i) {
        const std::string name = HspEntryName(static_cast<HspEntry>(i));
        SCOPED_TRACE(name);
        Fake().Clear();
        notice.shown.clear();
        Fake().missing = {name};
        {
            HspCompilerBridge bridge(LoadFake, notice);
            EXPECT_EQ(bridge.LoadState(), HspCompilerBridge::kNotLoaded);
            EXPECT_EQ(Fake().lookups.size(), kHspEntryCount) << "the lookups go on after a missing one";
            EXPECT_TRUE(Fake().unloaded);
            FixedText editor("end\r\n");
            bridge.CompileAndRun(editor);
            bridge.MakeExecutable(editor);
        }
        EXPECT_TRUE(Fake().calls.empty());
        // One notice is from the start and one from each command. The calls are checked after the
        // bridge is gone, so hsc_bye was not tried on the unloaded library either.
        EXPECT_EQ(notice.shown, (std::vector<std::string>{kNotFound, kNotFound, kNotFound}));
    }
}

TEST_F(BridgeTest, MissingLibraryIsNamedWithItsFullPathAtStartAndAtEachCommand) {
    std::string asked;
    {
        // The loader notes the path it was asked for and then fails, which shows that the bridge
        // asks for the library in the program's folder by an absolute path.
        HspCompilerBridge bridge(
            [&](const std::string& path) {
                asked = path;
                return LoadNothing(path);
            },
            notice);
        EXPECT_EQ(bridge.LoadState(), HspCompilerBridge::kNotLoaded);
        FixedText editor("end\r\n");
        bridge.CompileAndRun(editor);
        bridge.MakeExecutable(editor);
    }
    EXPECT_EQ(asked, ProgramFolder() + "hspcmp.dll");
    EXPECT_EQ(asked.front(), '/');
    EXPECT_EQ(notice.shown, (std::vector<std::string>{kNotFound, kNotFound, kNotFound}));
    // The command stops before it writes the script, as there is nothing that could compile it.
    EXPECT_FALSE(std::filesystem::exists("hsptmp"));
}

// The old script must not survive an empty editor: were writing skipped for an empty text, the
// library would compile the old words.
TEST_F(BridgeTest, EmptyEditorIsCompiledFromAZeroByteScript) {
    std::ofstream("hsptmp") << "old script";
    HspCompilerBridge bridge(LoadFake, notice);
    FixedText editor("");
    bridge.CompileAndRun(editor);
    EXPECT_EQ(Fake().scriptAtCompile, "");
    EXPECT_EQ(std::filesystem::file_size("hsptmp"), 0u);
}

TEST_F(BridgeTest, ScriptFileHoldsTheTextInCodePage932ByteForByte) {
    HspCompilerBridge bridge(LoadFake, notice);
    // "表" has 0x5C as its second byte; "～" is the code page's own form.
    FixedText editor("\tmes \"表示～\"\r\n\r\nend");
    // Writing the script is a step of its own that needs no call to the library. Line ends stay as
    // they are, and the last line, which has none, gets none.
    ASSERT_TRUE(bridge.WriteScriptFile(editor));
    EXPECT_EQ(ReadFile("hsptmp"), "\tmes \"\x95\x5c\x8e\xa6\x81\x60\"\r\n\r\nend");
    EXPECT_TRUE(Fake().calls.empty());
}

// The script file is replaced whole, never cut and rewritten in place: a
// second link to the old file still holds the old script afterwards.
TEST_F(BridgeTest, ScriptFileIsReplacedNotRewrittenInPlace) {
    // A hard link is a second name for the same file. Rewriting in place would change what both
    // names show, while a new file moved over "hsptmp" leaves the old contents under "old-link".
    std::ofstream("hsptmp") << "old script";
    std::filesystem::create_hard_link("hsptmp", "old-link");
    HspCompilerBridge bridge(LoadFake, notice);
    ASSERT_TRUE(bridge.WriteScriptFile(FixedText("end\r\n")));
    EXPECT_EQ(ReadFile("hsptmp"), "end\r\n");
    EXPECT_EQ(ReadFile("old-link"), "old script");
    // The name "hsptmp" has no dot before its tmp and so does not match; a temporary file left
    // behind with that ending would.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(BridgeTest, UnwritableScriptFileIsNamedAndNothingIsCompiled) {
    // A folder in the file's place stops the writing whatever rights the user running the tests
    // has, which a read-only file would not do for an administrator.
    std::filesystem::create_directory("hsptmp");
    HspCompilerBridge bridge(LoadFake, notice);
    FixedText editor("end\r\n");
    bridge.CompileAndRun(editor);
    bridge.MakeExecutable(editor);
    const std::string expected = "! スクリプトをファイル「" + (folder.Path() / "hsptmp").string() +
                                 "」に保存できませんでした。コンパイルを中止します。";
    EXPECT_EQ(notice.shown, (std::vector<std::string>{expected, expected}));
    // The commands give up before their first call, so the library never compiles a script that is
    // not the editor's.
    EXPECT_TRUE(Fake().calls.empty());
}

TEST_F(BridgeTest, TextOutsideCodePage932NamesItsFirstLineAndLeavesTheOldFile) {
    std::ofstream("hsptmp") << "old script";
    HspCompilerBridge bridge(LoadFake, notice);
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"😀\r\n", 1},
        {"mes \"a\"\r\nmes \"表\"\r\nmes \"😀\"\r\n", 3},
        {"mes \"a\"\r\nmes \"café\"\r\n", 2},
        {"a\r\n\r\n\r\n\xff", 4},  // not UTF-8 at all
    };
    for (const auto& c : cases) {
        notice.shown.clear();
        bridge.CompileAndRun(FixedText(c.text));
        EXPECT_EQ(notice.shown, std::vector<std::string>{"! " + std::to_string(c.line) +
                                                         "行目に、保存できない文字（シフトJISにない文字）があります。コンパイルを中止します。"})
            << c.text;
    }
    EXPECT_TRUE(Fake().calls.empty());
    // The text is converted before the file is touched, so a character that cannot be saved costs
    // nothing of the old script.
    EXPECT_EQ(ReadFile("hsptmp"), "old script");
}

// value() throws for a text the code page cannot hold, so a mistake in a test's own text ends that
// test and does not pass as an empty message.
std::string Cp932(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

TEST_F(BridgeTest, AFailedCompileAnswersTheLibrarysMessagesAndTheRestCounted) {
    const auto message = [](int line) {
        return "Default.hsp(" + std::to_string(line) + ") : error : 「mez」という命令はありません";
    };
    std::string ten, tenInBox;
    for (int line = 35; line < 45; ++line) {
        ten += message(line) + "\r\n";
        if (line < 43) tenInBox += (tenInBox.empty() ? "" : "\n") + message(line);
    }
    const struct {
        const char* what;
        Command command;
        std::map<HspEntry, std::int32_t> results;
        std::string messages;  // as the library keeps them, UTF-8
        std::string box;
        std::int32_t firstLine;
        bool compiled;
    } cases[] = {
        {"one message", Command::Run, {{HspEntry::hsc_comp, 1}}, message(35) + "\r\n", message(35), 35, false},
        {"ten messages", Command::Run, {{HspEntry::hsc_comp, 1}}, ten, tenInBox + "\n（ほかに2件のエラーがあります）", 35, false},
        {"none", Command::Make, {{HspEntry::hsc_comp, 1}}, "", kNoMessages, 0, false},
        {"about the whole file", Command::Make, {{HspEntry::hsc3_make, 1}},
         "Default.hsp(0) : error : 実行ファイル「hsptmp.exe」を作成できません\r\n",
         "Default.hsp(0) : error : 実行ファイル「hsptmp.exe」を作成できません", 0, true},
    };
    HspCompilerBridge bridge(LoadFake, notice);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notice.shown.clear();
        Fake().results = c.results;
        Fake().messages = Cp932(c.messages);
        const FixedText editor("mez 1\r\n");
        const CompileReport report = c.command == Command::Run ? bridge.CompileAndRun(editor) : bridge.MakeExecutable(editor);
        EXPECT_TRUE(notice.shown.empty());
        EXPECT_TRUE(report.failed);
        EXPECT_EQ(report.failureText, c.box);
        EXPECT_EQ(report.compiled, c.compiled);
        // The pointer is null when no message names a failing line, which the test writes as 0.
        const ScriptMessage* first = FirstFailingLine(report.messages);
        EXPECT_EQ(first ? first->line : 0, c.firstLine);
        ASSERT_EQ(report.messages.empty(), c.messages.empty());
        if (!report.messages.empty()) {
            // The text kept has no line end, so one is added before it is compared with the first
            // line of what the library gave.
            EXPECT_EQ(report.messages.front().text + "\r\n", c.messages.substr(0, c.messages.find('\n') + 1));
        }
    }
}

// More messages than the first buffer holds: every one is fetched, so the
// box counts the rest right and the last message is whole.
TEST_F(BridgeTest, AScriptWrongAllOverHasEveryMessageCounted) {
    // The messages come to more than 262144 bytes. The bridge first asks with a buffer of 65536,
    // and doubling that twice gives just 262144, still too small, so growing the buffer once or
    // twice would lose the end.
    std::string all;
    for (int line = 1; line <= 5000; ++line)
        all += "Default.hsp(" + std::to_string(line) + ") : error : 「mez」という命令はありません\r\n";
    Fake().results = {{HspEntry::hsc_comp, 1}};
    Fake().messages = Cp932(all);
    ASSERT_GT(Fake().messages.size(), 4u * 64 * 1024) << "the first buffer is doubled more than once";
    HspCompilerBridge bridge(LoadFake, notice);
    const CompileReport report = bridge.CompileAndRun(FixedText("mez 1\r\n"));
    ASSERT_EQ(report.messages.size(), 5000u);
    EXPECT_EQ(report.messages.back().text, "Default.hsp(5000) : error : 「mez」という命令はありません");
    // Of the 5000 messages eight are in the box, which leaves 4992 to count.
    const std::string more = "\n（ほかに4992件のエラーがあります）";
    // The sizes are unsigned, so a box shorter than the expected ending would make the subtraction
    // below wrap round.
    ASSERT_GE(report.failureText.size(), more.size());
    EXPECT_EQ(report.failureText.substr(report.failureText.size() - more.size()), more);
    EXPECT_EQ(Fake().calls.back(), "hsc_clrmes(0, 0, 0, 0)");
}

// Goes through the life of a watch: it starts with a run that starts a game, goes on while there
// is no report, and ends when the report is taken. Another compile that fails, or a run that
// starts nothing, ends it too.
TEST_F(BridgeTest, TheFaultOfTheGameARunStartedIsTakenOnceAndOnlyAfterThatRun) {
    HspCompilerBridge bridge(LoadFake, notice);
    const std::string report = Cp932("Default.hsp(12) : error : 0で除算しました\r\n");
    // A report from some earlier time is already there, and must not be taken for the fault of a
    // game this bridge has not started.
    std::ofstream("obj.err", std::ios::binary) << report;
    EXPECT_FALSE(bridge.WatchingRun());
    EXPECT_FALSE(bridge.TakeRunFault()) << "no run has started a game";

    EXPECT_TRUE(bridge.CompileAndRun(FixedText("mes 1 / 0\r\n")).compiled);
    EXPECT_TRUE(bridge.WatchingRun());
    std::filesystem::remove("obj.err");  // the library's run does so before it starts the game
    EXPECT_FALSE(bridge.TakeRunFault()) << "the game runs on";
    EXPECT_TRUE(bridge.WatchingRun());

    std::ofstream("obj.err", std::ios::binary) << report;
    // Taking the fault also removes the file and ends the watch, which is why asking again gives
    // nothing.
    const std::optional<ScriptMessage> fault = bridge.TakeRunFault();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 12);
    EXPECT_EQ(fault->text, "Default.hsp(12) : error : 0で除算しました");
    EXPECT_FALSE(std::filesystem::exists("obj.err"));
    EXPECT_FALSE(bridge.WatchingRun());
    EXPECT_FALSE(bridge.TakeRunFault()) << "once";

    bridge.CompileAndRun(FixedText("mes 1 / 0\r\n"));
    Fake().results = {{HspEntry::hsc_comp, 1}};
    bridge.CompileAndRun(FixedText("mes 1 /\r\n"));
    std::ofstream("obj.err", std::ios::binary) << report;
    // The report appears only after the failed compile, so it could be taken if the watch had gone
    // on.
    EXPECT_FALSE(bridge.TakeRunFault()) << "a later compile has taken the user elsewhere";
    // The new map no longer lets hsc_comp fail, so this run gets as far as starting the game and
    // fails there. The report still lies in the folder, but no watch is set for it.
    Fake().results = {{HspEntry::hsc3_run, 1}};
    bridge.CompileAndRun(FixedText("mes 1 / 0\r\n"));
    EXPECT_FALSE(bridge.WatchingRun()) << "no game started";
}

// What a game leaves under the report's name is not always a report: a
// script may make a folder or a FIFO of that name. The program reads
// nothing, waits for nothing and throws nothing, and the run is over.
TEST_F(BridgeTest, AReportThatIsNoFileIsPassedOverWithoutAWait) {
    const struct {
        const char* what;
        void (*make)();
    } cases[] = {
        {"a folder", [] { std::filesystem::create_directory("obj.err"); }},
        {"a FIFO nobody writes to", [] { ASSERT_EQ(mkfifo("obj.err", 0644), 0); }},
    };
    for (const auto& c : cases) {
        HspCompilerBridge bridge(LoadFake, notice);
        EXPECT_TRUE(bridge.CompileAndRun(FixedText("mkdir \"obj.err\"\r\nstop\r\n")).compiled) << c.what;
        // The folder or FIFO is put there after the run has started, as a game would do it.
        std::filesystem::remove_all("obj.err");
        c.make();
        std::optional<ScriptMessage> fault;
        // An ordinary opening of a FIFO for reading waits until someone writes, so a bridge that
        // tried it would never come back to this test.
        EXPECT_NO_THROW(fault = bridge.TakeRunFault()) << c.what;
        EXPECT_FALSE(fault) << c.what;
        EXPECT_FALSE(bridge.WatchingRun()) << c.what;
        EXPECT_TRUE(notice.shown.empty()) << c.what;
        // What the case made has to go before the next one, as both use the same name.
        std::filesystem::remove_all("obj.err");
    }
}

struct RunFaultCase {
    const char* what;
    const char* report;
    std::int32_t line;
    std::vector<std::string> notices;
};

TEST_F(BridgeTest, AFaultOfTheGameWithoutALineIsShownInABoxAsTheGameShowedNone) {
    const std::string crashed = "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 11: セグメンテーション違反）";
    const RunFaultCase cases[] = {
        {"the game crashed", "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 11: セグメンテーション違反）\r\n", 0,
         {"plain " + crashed}},
        {"the run-time program's own fault, shown by its own box", "Default.hsp(12) : error : 0で除算しました\r\n", 12, {}},
    };
    for (const RunFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        notice.shown.clear();
        HspCompilerBridge bridge(LoadFake, notice);
        ASSERT_TRUE(bridge.CompileAndRun(FixedText("mes 1\r\n")).compiled);
        std::ofstream("obj.err", std::ios::binary) << Cp932(c.report);
        const std::optional<ScriptMessage> fault = bridge.TakeRunFault();
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->line, c.line);
        EXPECT_EQ(notice.shown, c.notices);
        EXPECT_FALSE(bridge.WatchingRun());
    }
}

// A message gives a line only when it begins with the script's own name and a number in brackets.
// The name is matched whole, so its own "(2)" is not taken for the line, and "MyDefault.hsp" is
// not "Default.hsp". Otherwise the line is 0, as it is for a number too large for 32 bits. Empty
// lines give no message, and a message without a line still counts as one.
TEST(ScriptMessagesTest, EachLineGivesTheLineOfTheScriptItNames) {
    const struct {
        const char* script;
        const char* text;
        std::vector<std::int32_t> lines;
        std::int32_t firstFailing;  // 0: none
    } cases[] = {
        {"Default.hsp", "Default.hsp(35) : error : x\r\nDefault.hsp(0) : error : y\r\n", {35, 0}, 35},
        {"my (2) game.hsp", "my (2) game.hsp(7) : error : (3) : z\n\n", {7}, 7},
        {"Default.hsp", "no line here\r\nDefault.hsp(x) : error : q", {0, 0}, 0},
        {"Default.hsp", "Default.hsp(99999999999) : error : too far", {0}, 0},
        {"Default.hsp", "", {}, 0},
        // A line of an included file is no line of the editor's script.
        {"Default.hsp", "lib/sub.as(12) : error : a\r\nDefault.hsp(3) : error : b", {0, 3}, 3},
        {"Default.hsp", "MyDefault.hsp(4) : error : c", {0}, 0},
        // A warning names its line, but the line to go to is the first error's.
        {"Default.hsp", "Default.hsp(5) : warning : w\r\nDefault.hsp(9) : error : e", {5, 9}, 9},
    };
    for (const auto& c : cases) {
        const std::vector<ScriptMessage> messages = ParseScriptMessages(c.text, c.script);
        std::vector<std::int32_t> lines;
        for (const ScriptMessage& m : messages) lines.push_back(m.line);
        EXPECT_EQ(lines, c.lines) << c.text;
        const ScriptMessage* failing = FirstFailingLine(messages);
        EXPECT_EQ(failing ? failing->line : 0, c.firstFailing) << c.text;
    }
}

TEST_F(BridgeTest, ByeOnlyForALoadedLibrary) {
    // One missing name is enough for the library to be given up. The bridge lives only within the
    // braces below, so its destructor has run by the time the calls are checked.
    Fake().missing = {"hsc_ver"};
    { HspCompilerBridge bridge(LoadFake, notice); }
    EXPECT_TRUE(Fake().calls.empty());
}

// Other paths are made by adding a name straight to this folder, so it has to end with its
// separator. The test program's own file is looked for there to show that it is the right folder.
TEST(ProgramFolderTest, IsTheFolderOfThisProgramWithItsSeparator) {
    const std::string dir = ProgramFolder();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::exists(dir + "bridge_tests"));
}

// The status bar names a failure while its box is up: the answer carries
// the messages, and only for a command that failed.
TEST_F(BridgeTest, AFailedCompilesMessagesAreInItsAnswer) {
    HspCompilerBridge bridge(LoadFake, notice);
    std::vector<std::string> heard;
    // Collects the texts over all the commands and returns whether this one failed, so the list at
    // the end also shows that no message of an earlier command comes back in a later answer.
    const auto hear = [&](const CompileReport& report) {
        for (const ScriptMessage& message : report.messages)
            heard.push_back(message.text);
        return report.failed;
    };
    FixedText editor("\tmes \"hello\"\r\n");
    EXPECT_FALSE(hear(bridge.CompileAndRun(editor)));
    EXPECT_TRUE(heard.empty()) << "a compile that works tells nothing";
    Fake().messages = Cp932("hsptmp(3) : error : 命令がありません\r\nhsptmp(5) : error : 式がありません\r\n");
    Fake().results = {{HspEntry::hsc_comp, 1}};
    EXPECT_TRUE(hear(bridge.CompileAndRun(editor)));
    // This compile succeeds and the making fails, and the message is carried in the same way. The
    // fake keeps its messages until a test replaces them, so each failure is given its own.
    Fake().messages = Cp932("hsptmp(0) : error : 作成できません\r\n");
    Fake().results = {{HspEntry::hsc3_make, 1}};
    EXPECT_TRUE(hear(bridge.MakeExecutable(editor)));
    EXPECT_TRUE(notice.shown.empty()) << "no box before the caller's";
    EXPECT_EQ(heard, (std::vector<std::string>{"hsptmp(3) : error : 命令がありません", "hsptmp(5) : error : 式がありません",
                                               "hsptmp(0) : error : 作成できません"}));
}

}  // namespace
