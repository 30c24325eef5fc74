// The real compiler library, loaded from this program's folder through the
// bridge as the program does it, with a stand-in run-time program beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "Cp932Text.h"
#include "ProgramFolder.h"
#include "HspCompilerBridge.h"
#include "OrphanedPrograms.h"
#include "RecordingNotice.h"
#include "ScratchFolder.h"
#include "Snippets.h"
#include "Standalone.h"
#include "Waiting.h"

namespace {

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
// A comparison with it then fails without throwing, and a test that must tell the two apart asks
// std::filesystem::exists as well.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run-time program does not report back; its note appears when it ran.
std::string WaitForStartNote() {
    if (!Eventually([] { return std::filesystem::exists("started.txt"); }))
        ADD_FAILURE() << "the run-time program never noted that it started";
    // The failure above does not end the function: an empty note is returned, and the caller's
    // comparison fails too.
    return ReadFile("started.txt");
}

// Each test works in its scratch folder, which is the current one: relative names such as "obj"
// lie there, and a started program notes it as its own folder. The bridge keeps using the notice
// it was given, so the notice is declared before it and outlives it.
class EndToEnd : public ::testing::Test {
protected:
    // The library knows its functions by symbol name and hands them out as untyped pointers. All
    // have one signature of four pointer-sized integers, so a test passes a text or a buffer as
    // its address cast to an integer.
    HspEntryPoint Entry(HspEntry entry) const {
        return reinterpret_cast<HspEntryPoint>(library->FindSymbol(HspEntrySymbol(entry)));
    }
    // Fetches what the library holds now, without having it forgotten. After a failed command of
    // the bridge this is empty, as the bridge has already fetched the messages and cleared them.
    // To see messages here, a test calls hsc_comp itself.
    std::string Messages() const {
        char buffer[4096] = {};
        EXPECT_EQ(Entry(HspEntry::hsc_getmes)(reinterpret_cast<std::intptr_t>(buffer), sizeof buffer, 0, 0), 0);
        return Cp932ToUtf8(buffer).value_or("(not code page 932)");
    }

    ScratchFolder folder;
    RecordingNotice notice;
    HspCompilerBridge bridge{LoadDynamicLibrary, notice};
    // The same library again, for the calls the bridge never makes; the
    // system hands out the one already loaded.
    std::unique_ptr<DynamicLibrary> library = LoadDynamicLibrary(ProgramFolder() + "hspcmp.dll");
};

// Follows one run from the editor's text to the started program: the script goes into "hsptmp",
// the object into "obj", and the run-time program is started with "obj" as its argument.
TEST_F(EndToEnd, TheGuidesTemplateIsCompiledAndTheRuntimeStartedWithTheObject) {
    ASSERT_EQ(bridge.LoadState(), HspCompilerBridge::kLoaded);
    ASSERT_TRUE(notice.shown.empty());
    const std::string script = FindSnippet(StepType::template_)->text;
    bridge.CompileAndRun(FixedText(script));
    // The text after << is evaluated when the check fails, and then there is a first notice for
    // front() to return.
    EXPECT_TRUE(notice.shown.empty()) << notice.shown.front();
    // The file is in code page 932 and `script` in UTF-8, so they are equal byte for byte as long
    // as the template keeps to characters that both encode alike, as they do ASCII letters.
    EXPECT_EQ(ReadFile("hsptmp"), script);
    EXPECT_EQ(ReadFile("obj").compare(0, 4, "LHSO"), 0);
    // The note has one line each for the program's path, its argument, its current folder and the
    // word for what it found in "obj", so this also checks that the object could be read from
    // there.
    EXPECT_EQ(WaitForStartNote(), ProgramFolder() + "hsp3.exe\nobj\n" + folder.Path().string() + "\nobject\n");
}

// Two lines are wrong, the label in the second and the command in the third, and both are
// reported: the compiler goes on after its first error. The box text joins the messages with a
// bare line feed and has none at its end.
TEST_F(EndToEnd, AFaultyScriptAnswersTheCompilersMessagesWhichItThenForgets) {
    // A failed compile has to leave the object of an earlier one as it was, so a file with known
    // words stands in its place.
    std::ofstream("obj") << "from before";
    const CompileReport report = bridge.CompileAndRun(FixedText("\tmes \"a\"\r\n\tgoto *nowhere\r\n\tmez 1\r\n"));
    const std::string first = "Default.hsp(2) : error : ラベル「*nowhere」が定義されていません";
    const std::string second = "Default.hsp(3) : error : 「mez」という命令はありません（「mes」の間違いではありませんか）";
    EXPECT_TRUE(notice.shown.empty()) << "the failure is answered for the caller's box";
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.failureText, first + "\n" + second);
    ASSERT_EQ(report.messages.size(), 2u);
    EXPECT_EQ(report.messages[0].line, 2);
    EXPECT_EQ(ReadFile("obj"), "from before");
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(std::filesystem::exists("started.txt"));
}

TEST_F(EndToEnd, MessagesCutToFitABufferEndBetweenTwoCharacters) {
    bridge.CompileAndRun(FixedText("mez 1\r\n"));
    EXPECT_EQ(Messages(), "") << "the bridge had them forgotten";
    // The library still has the source, reference and object names the bridge set just before, so
    // the bare call compiles the same script again. This time nobody fetches the messages, and
    // they stay for the loop below.
    ASSERT_NE(Entry(HspEntry::hsc_comp)(0, 0, 0, 0), 0);
    const auto getmes = Entry(HspEntry::hsc_getmes);
    const std::string whole = Utf8ToCp932("Default.hsp(1) : error : 「mez」という命令はありません（「mes」の間違いではありませんか）\r\n").value();
    // The sizes run from 1, which has room for the terminator alone, to one more than the text,
    // which holds all of it. Every round reads the same messages, as fetching does not clear them.
    for (std::size_t size = 1; size <= whole.size() + 1; ++size) {
        // The buffer is one byte longer than the library is told, and that last byte has to keep
        // its 'x'.
        std::vector<char> buffer(size + 1, 'x');
        ASSERT_EQ(getmes(reinterpret_cast<std::intptr_t>(buffer.data()), static_cast<std::intptr_t>(size), 0, 0), 0);
        const std::string got = buffer.data();
        EXPECT_EQ(buffer[size], 'x') << "nothing past the buffer";
        EXPECT_EQ(whole.compare(0, got.size(), got), 0);
        EXPECT_TRUE(Cp932ToUtf8(got)) << size << ": a character cut in half";
        // A buffer of `size` has room for size - 1 bytes, and one of them may stay unused before a
        // two-byte character. With size 27 there is room for 26; the 25 bytes up to the opening
        // bracket fit, the bracket needs two more, so 25 are copied and 25 + 1 is still 26.
        EXPECT_GE(got.size() + 1, std::min(size - 1, whole.size())) << "only what does not fit is left out";
    }
    Entry(HspEntry::hsc_clrmes)(0, 0, 0, 0);
}

// The compile succeeds and writes its object although the runtime does not exist; the run is what
// fails. This is told in a notice, not as a failed compile.
TEST_F(EndToEnd, ARuntimeTheScriptNamesIsLookedForBesideTheProgram) {
    bridge.CompileAndRun(FixedText("#runtime \"hsp3nothere\"\r\nmes 1\r\n"));
    EXPECT_EQ(notice.shown, std::vector<std::string>{"! ゲームを動かす HSP の実行プログラムが見つからないか、起動できませんでした。"});
    EXPECT_EQ(ReadFile("obj").compare(0, 4, "LHSO"), 0);

    // The library reads the name back from the object file, not from the script, and adds the
    // ending: "hsp3nothere" in the script is answered as "hsp3nothere.exe".
    char runtime[256] = {};
    EXPECT_EQ(Entry(HspEntry::hsc3_getruntime)(reinterpret_cast<std::intptr_t>(runtime),
                                                reinterpret_cast<std::intptr_t>("obj"), 0, 0), 0);
    EXPECT_STREQ(runtime, "hsp3nothere.exe");
}

// The header declares one command. The second line uses it without an error, so the first message
// is about the third, whose command the header leaves out.
TEST_F(EndToEnd, AHeaderBesideTheScriptIsRead) {
    std::ofstream("e3dhsp3.as") << "#func E3DOnlyHere \"E3DOnlyHere\" int\r\n";
    const CompileReport report = bridge.CompileAndRun(FixedText("#include \"e3dhsp3.as\"\r\nE3DOnlyHere 1\r\nE3DInit 0\r\n"));
    EXPECT_TRUE(notice.shown.empty());
    ASSERT_TRUE(report.failed);
    // The header declares no E3DInit, so the built-in list is not used.
    EXPECT_EQ(report.failureText.rfind("Default.hsp(3) : error : 「E3DInit」という命令はありません", 0), 0u);
}

// `make` puts the thing in place before the compile, and `name` is what the script's #include line
// says. The device is already there, so its `make` does nothing.
struct UnreadableIncludeCase {
    const char* what;
    const char* name;
    std::function<void()> make;
};

// Only a regular file within the size of any script is included: a folder,
// a FIFO no one writes to, an endless device or a file of hundreds of
// megabytes is an error at the line that names it, at once.
TEST_F(EndToEnd, AnIncludedFileThatIsNoScriptIsAnErrorAtItsLine) {
    const UnreadableIncludeCase cases[] = {
        {"a folder", "folder.as", [] { std::filesystem::create_directory("folder.as"); }},
        {"a FIFO", "pipe.as", [] { ASSERT_EQ(mkfifo("pipe.as", 0644), 0); }},
        {"a device", "/dev/zero", [] {}},
        {"a file too large", "large.as", [] { std::filesystem::resize_file((std::ofstream("large.as"), "large.as"), 300u << 20); }},
    };
    for (const UnreadableIncludeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // The cases share one fixture, so the notices of the case before have to go first.
        notice.shown.clear();
        const auto before = std::chrono::steady_clock::now();
        const CompileReport report = bridge.CompileAndRun(FixedText(std::string("mes 1\r\n#include \"") + c.name + "\"\r\n"));
        // Reading an endless device or hundreds of megabytes would show here as lost time. Opening
        // a FIFO for reading in the ordinary way would wait for a writer that never comes.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        EXPECT_FALSE(report.compiled);
        EXPECT_TRUE(notice.shown.empty());
        ASSERT_TRUE(report.failed);
        EXPECT_EQ(report.failureText.rfind(std::string("Default.hsp(2) : error : インクルードするファイル「") + c.name + "」が見つかりません", 0), 0u)
            << report.failureText;
    }
}

// The object goes into "start.ax", not into "obj" as for a run, and the executable is the run-time
// program with that object after it. The test takes the object out again and compares it with the
// file.
TEST_F(EndToEnd, MakingAnExecutableAppendsTheObjectToTheRuntime) {
    bridge.MakeExecutable(FixedText("mes 1\r\n"));
    EXPECT_EQ(notice.shown, std::vector<std::string>{"i 実行ファイル「" + (std::filesystem::current_path() / "hsptmp.exe").string() +
                                                     "」を作成しました"});
    const std::string object = ReadFile("start.ax");
    EXPECT_EQ(object.compare(0, 4, "LHSO"), 0);
    EXPECT_EQ(AppendedObject(ReadFile("hsptmp.exe")), object);
    // The literal is in two parts because a hexadecimal escape takes every hexadecimal digit that
    // follows, and the E of "ELF" is one.
    EXPECT_EQ(ReadFile("hsptmp.exe").compare(0, 4, "\x7f" "ELF"), 0) << "the run-time program comes first";
    struct stat made {};
    ASSERT_EQ(stat("hsptmp.exe", &made), 0);
    EXPECT_TRUE(made.st_mode & S_IXUSR);
}

TEST_F(EndToEnd, AnExecutableWithoutItsRuntimeIsNotMade) {
    const CompileReport report = bridge.MakeExecutable(FixedText("#runtime \"hsp3nothere\"\r\nmes 1\r\n"));
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.failureText, "Default.hsp(0) : error : 実行ファイル「hsptmp.exe」を作成できません");
    EXPECT_FALSE(std::filesystem::exists("hsptmp.exe"));
}

TEST_F(EndToEnd, RunStartsAProgramWithoutAShellAndRefusesWhatCannotStart) {
    const auto run = Entry(HspEntry::hsc3_run);
    // The command line is taken by value, so the library gets the address of a copy that lives
    // until the call returns.
    auto Run = [&](std::string commandLine) { return run(reinterpret_cast<std::intptr_t>(commandLine.data()), 0, 0, 0); };

    // A file made this way has no execute permission, so it is refused although its first line
    // names a shell.
    std::ofstream("not-a-program") << "#!/bin/sh\necho hello\n";
    std::filesystem::create_directory("a-folder");
    EXPECT_NE(Run("\"" + folder.Path().string() + "/missing.exe\" obj"), 0);
    EXPECT_NE(Run("\"" + folder.Path().string() + "/not-a-program\" obj"), 0);
    EXPECT_NE(Run("\"" + folder.Path().string() + "/a-folder\" obj"), 0);
    EXPECT_NE(Run(""), 0);
    EXPECT_FALSE(std::filesystem::exists("started.txt"));

    // The blanks and the semicolon would mean something to a shell.
    EXPECT_EQ(Run("\"" + ProgramFolder() + "hsp3.exe\" \"two words\" a;b"), 0);
    EXPECT_EQ(WaitForStartNote(), ProgramFolder() + "hsp3.exe\ntwo words\na;b\n" + folder.Path().string() + "\nno object\n");
}

// The next run asks the earlier program to close and returns once it has ended. A run that fails
// to start must leave the current program alone, so a mistyped runtime does not close a game.
TEST_F(EndToEnd, ARunEndsTheProgramThatThePreviousRunStarted) {
    OrphanedPrograms programs;
    ASSERT_TRUE(programs.Ready());
    const auto run = Entry(HspEntry::hsc3_run);
    auto Run = [&](std::string commandLine) { return run(reinterpret_cast<std::intptr_t>(commandLine.data()), 0, 0, 0); };

    // The shell answers the request to close with code 7, which tells this ending from a kill. It
    // handles the signal between two commands, so the short sleeps keep the answer quick. The
    // number is written under another name and moved, so that it is never read half written.
    ASSERT_EQ(Run("\"/bin/sh\" -c \"trap 'exit 7' TERM; echo $$ $PPID > first.part; mv first.part first; "
                  "while :; do sleep 0.02; done\""), 0);
    const pid_t first = programs.Noted("first");
    ASSERT_GT(first, 0) << "the first program never noted its number";
    // exec puts sleep in the shell's place under the same process number, so the number noted is
    // that of the program that goes on.
    ASSERT_EQ(Run("\"/bin/sh\" -c \"echo $$ $PPID > second.part; mv second.part second; exec sleep 30\""), 0);
    EXPECT_EQ(programs.Ending(first), "exit 7") << "closed when asked, before the run returned";
    const pid_t second = programs.Noted("second");
    ASSERT_GT(second, 0) << "the second program never noted its number";

    // A run that cannot start ends nothing. Ended, the program would be
    // gone at once: a tenth of a second shows that it goes on.
    EXPECT_NE(Run("\"" + folder.Path().string() + "/missing.exe\" obj"), 0);
    EXPECT_EQ(programs.Ending(second, std::chrono::milliseconds(100)), "running");
}

// The fault report beside the object, in UTF-8; "(none)" when there is none.
std::string RunFaultReport() {
    if (!std::filesystem::exists("obj.err"))
        return "(none)";
    return Cp932ToUtf8(ReadFile("obj.err")).value_or("(not code page 932)");
}

// `ending` is how the process itself ended and `report` what "obj.err" then holds. The two are
// checked apart, as a game may end with a code and still have told its fault itself.
struct GameEndCase {
    const char* what;
    const char* how;  // the stand-in's way to end
    const char* ending;
    const char* report;
};

TEST_F(EndToEnd, AGameThatEndsBadlyWithoutTellingIsReportedForIt) {
    OrphanedPrograms programs;
    ASSERT_TRUE(programs.Ready());
    std::string reference = "Default.hsp";
    // No compile through the bridge comes before these runs, so the test itself gives the library
    // the name that the reports begin with.
    Entry(HspEntry::hsc_refname)(0, reinterpret_cast<std::intptr_t>(reference.data()), 0, 0);
    // A game that wrote its own report keeps it, although code 1 alone would have earned one about
    // the code. The sound end comes right after that case, so "(none)" also shows that a new run
    // removes the old report.
    const GameEndCase cases[] = {
        {"a crash", "segv", "signal 11",
         "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 11: セグメンテーション違反）\r\n"},
        {"an abort", "abort", "signal 6", "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 6: 中止）\r\n"},
        {"killed, as when memory runs out", "kill", "signal 9",
         "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 9: 強制終了）\r\n"},
        {"a code of its own", "exit:3", "exit 3", "Default.hsp(0) : error : ゲームが終了コード 3 で終わりました\r\n"},
        {"a fault it reported itself", "report", "exit 1", "Default.hsp(4) : error : 0で除算しました\r\n"},
        {"a sound end", "exit:0", "exit 0", "(none)"},
    };
    for (const GameEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the number of the game before would be found at once and taken for the new
        // one.
        std::filesystem::remove("pid");
        std::string commandLine = "\"" + ProgramFolder() + "hsp3.exe\" obj --end " + c.how;
        ASSERT_EQ(Entry(HspEntry::hsc3_run)(reinterpret_cast<std::intptr_t>(commandLine.data()), 0, 0, 0), 0);
        const pid_t game = programs.Noted("pid");
        ASSERT_GT(game, 0) << "the game never noted its number";
        EXPECT_EQ(programs.Ending(game, kPatience), c.ending);
        EXPECT_EQ(RunFaultReport(), c.report);
        EXPECT_FALSE(std::filesystem::exists("obj.err.part"));
    }
}

TEST_F(EndToEnd, AHungGameIsEndedByTheNextRunWithoutAReport) {
    OrphanedPrograms programs;
    ASSERT_TRUE(programs.Ready());
    std::string hung = "\"" + ProgramFolder() + "hsp3.exe\" obj --end hang";
    ASSERT_EQ(Entry(HspEntry::hsc3_run)(reinterpret_cast<std::intptr_t>(hung.data()), 0, 0, 0), 0);
    const pid_t first = programs.Noted("pid");
    ASSERT_GT(first, 0) << "the first game never noted its number";
    // A game that would end by itself is not hung: it has to go on for a while.
    ASSERT_EQ(programs.Ending(first, std::chrono::milliseconds(300)), "running");

    // Both notes of the first game go, so that the number read below can only be the second
    // game's.
    std::filesystem::remove("pid");
    std::filesystem::remove("started.txt");
    std::string next = "\"" + ProgramFolder() + "hsp3.exe\" obj --end hang";
    ASSERT_EQ(Entry(HspEntry::hsc3_run)(reinterpret_cast<std::intptr_t>(next.data()), 0, 0, 0), 0);
    EXPECT_EQ(programs.Ending(first), "signal 9") << "killed once its second had passed, before the run returned";
    EXPECT_EQ(RunFaultReport(), "(none)") << "an ending the library brought about is no fault";
    const pid_t second = programs.Noted("pid");
    ASSERT_GT(second, 0) << "the second game never noted its number";
    EXPECT_NE(second, first);
    // Hung as the first, it has to go on for as long as the first did.
    EXPECT_EQ(programs.Ending(second, std::chrono::milliseconds(300)), "running") << "the newest game runs";
    EXPECT_EQ(RunFaultReport(), "(none)");
}

struct SilentGameCase {
    const char* what;
    bool answer;         // the user's answer to the question
    const char* ending;  // how the game has ended, or "running", a while later
};

// A game that told its watcher it was alive and then never again: the user is
// asked within about five seconds whether to end it, once, and the answer
// holds. A game that never told (a run-time program not of ours) is never
// asked about: see the hung games above.
TEST_F(EndToEnd, AGameThatStopsAnsweringIsOfferedToBeEnded) {
    OrphanedPrograms programs;
    ASSERT_TRUE(programs.Ready());
    const SilentGameCase cases[] = {
        {"ended on Yes", true, "signal 9"},
        {"left running on No", false, "running"},
    };
    const std::string question = "? ゲームが 5 秒以上応答していません。ゲームを終了しますか？";
    for (const SilentGameCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("pid");
        notice.shown.clear();
        notice.answer = c.answer;
        // The bridge starts the game with the object as its one argument, so the way to end is
        // told in a file. "freeze" sends a single sign of life and then hangs, ignoring the
        // request to close.
        std::ofstream("end-how") << "freeze\n";
        const auto started = std::chrono::steady_clock::now();
        bridge.CompileAndRun(FixedText(FindSnippet(StepType::template_)->text));
        const pid_t game = programs.Noted("pid");
        ASSERT_GT(game, 0) << "the game never noted its number";
        // The bridge asks from within WatchGameAnswers, so the test has to keep calling it, as the
        // frame would.
        const bool asked = Eventually([&] {
            bridge.WatchGameAnswers();
            return !notice.shown.empty();
        });
        const auto after = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(asked) << "the silent game was never told";
        EXPECT_EQ(notice.shown, std::vector<std::string>{question});
        // The clock was started before the compile, so the time measured includes compiling and
        // starting the game as well as its silence.
        EXPECT_GE(after, std::chrono::milliseconds(4900)) << "a game is given five seconds";
        EXPECT_LT(after, std::chrono::milliseconds(6500)) << "told within about six seconds";
        // Asked once for one silence, however often the frame looks.
        for (int look = 0; look < 5; ++look)
            bridge.WatchGameAnswers();
        EXPECT_EQ(notice.shown.size(), 1u);
        // After Yes the test waits as long as needed for the game to end; after No it looks on for
        // 300 milliseconds to see that the game still runs.
        EXPECT_EQ(programs.Ending(game, c.answer ? kPatience : std::chrono::milliseconds(300)), c.ending);
        if (c.answer) {
            // The watcher tells of the kill as of any crash; the program,
            // which brought it about, does not pass it on.
            ASSERT_TRUE(Eventually([] { return std::filesystem::exists("obj.err"); }))
                << "the watcher never reported the game's ending";
            EXPECT_FALSE(bridge.TakeRunFault()) << "the ending the user chose is told as a fault";
            EXPECT_EQ(notice.shown.size(), 1u) << notice.shown.back();
        }
    }
}

TEST_F(EndToEnd, VersionAndMessagesFitTheCallersBuffer) {
    char small[8];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(Entry(HspEntry::hsc_ver)(reinterpret_cast<std::intptr_t>(small), sizeof small, 0, 0), 0);
    // Seven characters and the terminator fill the eight bytes exactly, so a longer version text
    // is cut to fit. A size of zero and a null buffer are refused with an answer other than 0.
    EXPECT_STREQ(small, "LumoStu");
    EXPECT_NE(Entry(HspEntry::hsc_ver)(reinterpret_cast<std::intptr_t>(small), 0, 0, 0), 0);
    EXPECT_NE(Entry(HspEntry::hsc_ver)(0, 100, 0, 0), 0);
    // These entry points exist, so that the bridge finds every name it looks up, but each answers
    // a failure when called.
    for (HspEntry unsupported : {HspEntry::hsc3_getsym, HspEntry::pack_ini, HspEntry::pack_make,
                                 HspEntry::pack_exe, HspEntry::pack_opt, HspEntry::pack_rt})
        EXPECT_NE(Entry(unsupported)(0, 0, 0, 0), 0) << HspEntryName(unsupported);
}

// The test names the source itself and compiles without the bridge, which would have written the
// script file first.
TEST_F(EndToEnd, AMissingSourceIsAnErrorWithoutObject) {
    std::string source = "no-such-file";
    Entry(HspEntry::hsc_ini)(0, reinterpret_cast<std::intptr_t>(source.data()), 0, 0);
    EXPECT_NE(Entry(HspEntry::hsc_comp)(1, 0, 0, 0), 0);
    EXPECT_NE(Messages().find("no-such-file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("obj"));
}

}  // namespace
