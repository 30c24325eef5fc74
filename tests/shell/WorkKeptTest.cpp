// The user's work kept across crashes, closes, File New and documents, in
// the real program under Xvfb, driven by clicks and keys and checked by what
// a person sees: the editor's text, the caption, the arrow, the files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "GuideState.h"
#include "PingWatch.h"
#include "WindowTest.h"
#include "GuidePageTable.h"
#include "GuideRebuild.h"
#include "WorkAddendum.h"
#include "WorkDocument.h"
#include "ScriptTextLimit.h"
#include "WorkLoading.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using namespace std::chrono_literals;

const std::string kUntitledChanged = "^\\*無題 - LumoStudio for HSP 0\\.4$";

void Record(GuideState& state, const std::string& page) {
    auto match = GuidePageTable().Match(page);
    ASSERT_TRUE(match);
    const PageRow& row = *match->row;
    state.RecordStep(row.object == StepObject::Page ? match->number : -1, row.type, row.mode, row.lineCount);
}

// The toolkit's copy hands lines over with LF alone.
std::string AsCopiedFromEditor(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

std::string InsertAtLine(const std::string& text, int line, const std::string& fragment) {
    std::size_t at = 0;
    for (int i = 0; i < line; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at) + fragment + text.substr(at);
}

void PutOnClipboard(const std::string& text) {
    OfferOnClipboard(text);
    Until("the text on the clipboard", [&] { return ClipboardBytes() == text; });
}

void Type(const std::string& text) { Run("xdotool type --delay 40 '" + text + "'"); }

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& ending) {
    std::vector<fs::path> found;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            found.push_back(entry.path());
    }
    return found;
}

// A line of the user's own, typed at the end. (Japanese text and characters
// code page 932 lacks go through the format's own tests.)
const char kTypedLine[] = "; my own note";

class WorkKept : public WindowTest {
protected:
    void TearDown() override {
        if (program && program->Running()) program->Exit();
    }

    bool Start(const std::string& caption = std::string("^") + LumoStudioWindow::kCaption + "$") {
        return WindowTest::Start(caption, home);
    }

    // A file chooser of the toolkit's: the one window besides the program's.
    void WaitForChooser() {
        Until("a file chooser", [] { return !FindWindows("^(?!.*LumoStudio).+$").empty(); });
        Settled(ScreenArea());
    }

    // Types a path into the chooser and takes it with Return, once the
    // chooser has shown what it makes of the path.
    void ChooseFile(const std::string& path, bool replacing = false) {
        if (replacing) PressKeys("ctrl+a");
        Type(path);
        Settled(ScreenArea());
        PressKeys("Return");
    }

    void ExpectCaption(const std::string& caption) {
        if (!Until("the caption " + caption, [&] { return program->Caption() == caption; })) {
            EXPECT_EQ(program->Caption(), caption);
        }
    }

    void WaitForNotice(const std::string& what) {
        Until(what, [] { return !FindWindows("^LumoStudio$").empty(); });
    }

    // The recovery file once it holds the script.
    void WaitForRecoveryOf(const std::string& script) {
        Until("the recovery file to hold the work", [&] {
            const auto files = FilesIn(RecoveryFolder(), ".lmst");
            return files.size() == 1 && LoadWork(ReadFile(files[0].string())).work.script == script;
        });
    }

    // Copies the page's fragment and pastes it at the red arrow; the text
    // the editor should now hold.
    void CopyAndPasteAtArrow(std::string& expected, const GuideState& model) {
        CopyByClick(model.BuildSnippet(false));
        const Rect arrow = program->Arrow(TakeScreenshot(), kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
        expected = InsertAtLine(expected, model.LatestStep().m_line, model.BuildSnippet(false));
    }

    // The template and a first object, pasted where the arrows say, and a
    // line of the user's own at the end.
    void BuildSomeWork(std::string& expected, GuideState& model) {
        Record(model, "index");
        FollowLink(0);
        Record(model, "template");
        // The template page's link copies the template.
        const std::vector<Rect> links = program->Links(program->WaitForGuide());
        ASSERT_FALSE(links.empty());
        Click(links.back().left + 4, links.back().CentreY());
        MovePointerAway();
        ExpectClipboard(model.BuildSnippet(false), "the template on the clipboard");
        const Rect arrow = program->Arrow(TakeScreenshot(), kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
        expected = model.BuildSnippet(false);
        FollowLink(-1);
        Record(model, "index");
        FollowLink(0);
        Record(model, "add_character");
        CopyAndPasteAtArrow(expected, model);
        program->ClickEditorEnd();
        Type(kTypedLine);
        PressKeys("Return");
        expected += std::string(kTypedLine) + "\r\n";
        ASSERT_EQ(EditorText(), AsCopiedFromEditor(expected));
    }

    // The guide goes on from where the work stands: home, a new object; its
    // fragment pasted at the arrow lands where the model says, which it only
    // does when the restored guide knows every earlier step.
    void ExpectNextArrowRight(std::string expected, GuideState model, const std::string& stage) {
        Record(model, "index");
        FollowLink(0);
        Record(model, "add_character");
        ASSERT_EQ(model.LatestStep().m_object, 1) << "the model's second object";
        CopyAndPasteAtArrow(expected, model);
        program->Stage(stage);
        EXPECT_EQ(EditorText(), AsCopiedFromEditor(expected));
    }

    // The one message box the last command brought up, kept in a
    // screenshot and closed.
    void ExpectOneNoticeAndClose(const std::string& stage) {
        program->Stage(stage);
        EXPECT_EQ(FindWindows("^LumoStudio$").size(), 1u) << stage;
        program->CloseNotices();
    }

    std::string EditorText() {
        return program->EditorText();
    }

    std::string RecoveryFolder() const { return home + "/state/lumostudio"; }

    std::string home = [] {
        char folder[] = "/tmp/lumo-work-XXXXXX";
        return std::string(mkdtemp(folder));
    }();
};

TEST_F(WorkKept, KilledProgramComesBackWithItsTextAndGuide) {
    ASSERT_TRUE(Start());
    GuideState model;
    std::string expected;
    BuildSomeWork(expected, model);
    EXPECT_EQ(program->Caption(), "*無題 - LumoStudio for HSP 0.4") << "unsaved changes are marked";
    WaitForRecoveryOf(expected);
    program->Stage("kill-01-before");
    program->Kill();

    // The file on disk holds exactly the work.
    const auto files = FilesIn(RecoveryFolder(), ".lmst");
    ASSERT_EQ(files.size(), 1u);
    const LoadedWork kept = LoadWork(ReadFile(files[0].string()));
    ASSERT_EQ(kept.fault, WorkFault::None);
    EXPECT_EQ(kept.work.script, expected);
    EXPECT_EQ(kept.guide->HistorySize(), model.HistorySize());

    ASSERT_TRUE(Start(kUntitledChanged)) << program->ErrorOutput();
    const Screenshot shot = program->WaitForGuide();
    Until("the home page's menus for an object", [&] { return program->Links(TakeScreenshot()).size() >= 4; });
    program->Stage("kill-02-restored");
    EXPECT_EQ(EditorText(), AsCopiedFromEditor(expected));
    EXPECT_GT(program->StatusTextRight(shot), 0);
    EXPECT_GE(program->Links(shot).size(), 4u) << "the home page's menus for an object";
    ExpectNextArrowRight(expected, model, "kill-03-next-arrow");
}

TEST_F(WorkKept, ClosedProgramComesBackTheSame) {
    ASSERT_TRUE(Start());
    GuideState model;
    std::string expected;
    BuildSomeWork(expected, model);
    // Closed at once after the last change: the close itself keeps it.
    EXPECT_EQ(program->Exit(), 0);
    ASSERT_TRUE(Start(kUntitledChanged)) << program->ErrorOutput();
    program->WaitForGuide();
    program->Stage("close-01-restored");
    EXPECT_EQ(EditorText(), AsCopiedFromEditor(expected));
    ExpectNextArrowRight(expected, model, "close-02-next-arrow");
}

TEST_F(WorkKept, SavedDocumentOpensWithTheSameTextAndNextArrow) {
    const std::string document = home + "/game.lmst";
    ASSERT_TRUE(Start());
    GuideState model;
    std::string expected;
    BuildSomeWork(expected, model);
    FocusWindow(program->Window());
    PressKeys("ctrl+s");
    WaitForChooser();
    program->Stage("save-01-chooser");
    ChooseFile(home + "/game", true);
    ExpectCaption("game.lmst - LumoStudio for HSP 0.4");
    const LoadedWork saved = LoadWork(ReadFile(document));
    ASSERT_EQ(saved.fault, WorkFault::None);
    EXPECT_EQ(saved.work.script, expected);
    EXPECT_EQ(program->Exit(), 0);

    // A start with no work to restore, then Open.
    fs::remove_all(RecoveryFolder());
    ASSERT_TRUE(Start());
    const Screenshot welcome = program->WaitForGuide();
    PressKeys("ctrl+o");
    WaitForChooser();
    Type(document);
    Settled(ScreenArea());
    program->Stage("save-02-open-chooser");
    PressKeys("Return");
    ExpectCaption("game.lmst - LumoStudio for HSP 0.4");
    program->WaitForPageAfter(welcome);
    program->Stage("save-03-opened");
    EXPECT_EQ(EditorText(), AsCopiedFromEditor(expected));
    ExpectNextArrowRight(expected, model, "save-04-next-arrow");
    EXPECT_EQ(program->Caption(), "*game.lmst - LumoStudio for HSP 0.4");
}

TEST_F(WorkKept, FileNewKeepsTheReplacedWorkAtTheHeadOfTheRecentFiles) {
    ASSERT_TRUE(Start());
    GuideState model;
    std::string expected;
    BuildSomeWork(expected, model);
    FocusWindow(program->Window());
    const Screenshot before = program->WaitForGuide();
    PressKeys("ctrl+n");
    const Screenshot fresh = program->WaitForPageAfter(before);
    Until("the status text naming the kept file", [&] { return program->StatusTextRight(TakeScreenshot()) > 300; });
    program->Stage("new-01-fresh");
    EXPECT_EQ(program->Caption(), LumoStudioWindow::kCaption);
    EXPECT_EQ(EditorText(), "");
    EXPECT_GT(program->StatusTextRight(fresh), 300) << "the status text names the kept file";
    const auto kept = FilesIn(home + "/data/lumostudio/Default/作業", ".lmst");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("作業 ", 0), 0u) << kept[0];

    // The File menu's first recent file is the kept work.
    program->OpenMenu("alt+f");
    program->Stage("new-02-recent-files");
    PressKeys("1");
    ExpectCaption(kept[0].filename().string() + " - LumoStudio for HSP 0.4");
    program->WaitForPageAfter(fresh);
    program->Stage("new-03-reopened");
    EXPECT_EQ(EditorText(), AsCopiedFromEditor(expected));
    ExpectNextArrowRight(expected, model, "new-04-next-arrow");
}

TEST_F(WorkKept, DamagedDocumentIsToldAndTheWorkStays) {
    Work work;
    work.script = "mes \"old\"\r\n";
    std::string damaged = EncodeWork(work);
    damaged[30] ^= 1;
    const std::string damagedPath = home + "/damaged.lmst";
    const std::string otherPath = home + "/notes.lmst";
    for (const auto& [path, bytes] : {std::pair{damagedPath, damaged}, std::pair{otherPath, std::string("memo\n")}}) {
        FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    ASSERT_TRUE(Start());
    program->ClickEditorEnd();
    Type("mes 1");
    int shotNumber = 1;
    for (const std::string& path : {damagedPath, otherPath}) {
        FocusWindow(program->Window());
        PressKeys("ctrl+o");
        WaitForChooser();
        ChooseFile(path);
        WaitForNotice("a notice about " + path);
        Settled(ScreenArea());
        program->Stage("damaged-0" + std::to_string(shotNumber++) + "-message");
        const auto notices = FindWindows("^LumoStudio$");
        EXPECT_EQ(notices.size(), 1u) << path;
        program->CloseNotices();
        EXPECT_EQ(program->Caption(), "*無題 - LumoStudio for HSP 0.4");
        EXPECT_EQ(EditorText(), "mes 1");
    }
}

TEST_F(WorkKept, UnreadableRecoveryFileIsSetAsideAndNamed) {
    fs::create_directories(RecoveryFolder());
    const std::string broken = RecoveryFolder() + "/work-1-1.lmst";
    FILE* out = std::fopen(broken.c_str(), "wb");
    std::fputs("LMSTWORK cut short", out);
    std::fclose(out);
    ASSERT_TRUE(Start());
    WaitForNotice("the notice naming the file set aside");
    ExpectOneNoticeAndClose("aside-01-message");
    EXPECT_EQ(ReadFile(broken + ".damaged"), "LMSTWORK cut short");
    // The name now keeps this run's work.
    if (fs::exists(broken)) {
        EXPECT_EQ(LoadWork(ReadFile(broken)).fault, WorkFault::None);
    }
    EXPECT_EQ(EditorText(), "");
}

// A script longer than the editor holds would come back cut off and be
// saved cut off over its file: the recovery file is set aside and the
// document is not opened, each told once, and neither file is touched.
TEST_F(WorkKept, AScriptTooLongForTheEditorIsNeitherCutNorSavedOver) {
    Work work;
    work.script = std::string(kScriptTextLimit + 1, 'a');
    const std::string bytes = EncodeWork(work);
    fs::create_directories(RecoveryFolder());
    const std::string recovery = RecoveryFolder() + "/work-1-1.lmst";
    const std::string document = home + "/long.lmst";
    for (const std::string& path : {recovery, document}) {
        FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    ASSERT_TRUE(Start());
    WaitForNotice("the notice of the recovery file set aside");
    ExpectOneNoticeAndClose("long-01-recovery-set-aside");
    EXPECT_EQ(ReadFile(recovery + ".damaged"), bytes);
    EXPECT_EQ(EditorText(), "");

    program->ClickEditorEnd();
    Type("mes 1");
    PressKeys("ctrl+o");
    WaitForChooser();
    ChooseFile(document);
    WaitForNotice("the notice of the document refused");
    ExpectOneNoticeAndClose("long-02-document-refused");
    EXPECT_EQ(EditorText(), "mes 1");
    EXPECT_EQ(ReadFile(document), bytes);
}

// A recovery folder that cannot be made: told once, the text stays, and
// the next change after the folder is back is saved.
TEST_F(WorkKept, UnwritableRecoveryFolderIsToldOnceAndTriedAgain) {
    fs::create_directories(home);
    FILE* blocker = std::fopen((home + "/state").c_str(), "wb");
    std::fclose(blocker);
    ASSERT_TRUE(Start());
    program->ClickEditorEnd();
    Type("mes 1");
    WaitForNotice("the notice of the recovery folder");
    ExpectOneNoticeAndClose("unwritable-01-message");
    Type("2");
    // The save comes about a second after the change; no second notice
    // comes with it.
    HoldsFor("told once", [] { return FindWindows("^LumoStudio$").empty(); }, 2500ms);
    fs::remove(home + "/state");
    fs::create_directories(RecoveryFolder());
    program->ClickEditorEnd();
    Type("3");
    WaitForRecoveryOf("mes 123");
    EXPECT_EQ(EditorText(), "mes 123");
    const auto files = FilesIn(RecoveryFolder(), ".lmst");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(LoadWork(ReadFile(files[0].string())).work.script, "mes 123");
}

// The folders documents go into, when they cannot be written: File New
// keeps the old work in the editor rather than lose it, a save keeps the
// mark of unsaved changes; each is told, and the same command works once
// the folder is back.
TEST_F(WorkKept, UnwritableDocumentFoldersAreToldAndTheWorkStays) {
    const std::string data = home + "/data";
    const std::string documents = home + "/docs";
    const auto block = [](const std::string& folder) {
        FILE* blocker = std::fopen(folder.c_str(), "wb");
        std::fclose(blocker);
    };
    fs::create_directories(documents);
    block(data);
    ASSERT_TRUE(Start());
    program->ClickEditorEnd();
    Type("mes 1");
    FocusWindow(program->Window());
    PressKeys("ctrl+n");
    WaitForNotice("the notice of File New refused");
    ExpectOneNoticeAndClose("folders-01-file-new-refused");
    EXPECT_EQ(EditorText(), "mes 1");
    EXPECT_EQ(program->Caption(), "*無題 - LumoStudio for HSP 0.4");

    fs::remove(data);
    FocusWindow(program->Window());
    PressKeys("ctrl+n");
    Until("the replaced work kept", [&] { return !FilesIn(data + "/lumostudio/Default/作業", ".lmst").empty(); });
    ExpectCaption(LumoStudioWindow::kCaption);
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty());
    EXPECT_EQ(EditorText(), "");
    const auto kept = FilesIn(data + "/lumostudio/Default/作業", ".lmst");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(LoadWork(ReadFile(kept[0].string())).work.script, "mes 1");

    program->ClickEditorEnd();
    Type("mes 2");
    PressKeys("ctrl+s");
    WaitForChooser();
    ChooseFile(documents + "/game", true);
    ExpectCaption("game.lmst - LumoStudio for HSP 0.4");
    ASSERT_EQ(program->Caption(), "game.lmst - LumoStudio for HSP 0.4");
    fs::rename(documents, documents + "-away");
    block(documents);
    program->ClickEditorEnd();
    Type("3");
    PressKeys("ctrl+s");
    WaitForNotice("the notice of the save refused");
    ExpectOneNoticeAndClose("folders-02-save-refused");
    EXPECT_EQ(EditorText(), "mes 23");
    EXPECT_EQ(program->Caption(), "*game.lmst - LumoStudio for HSP 0.4");

    fs::remove(documents);
    fs::rename(documents + "-away", documents);
    FocusWindow(program->Window());
    PressKeys("ctrl+s");
    ExpectCaption("game.lmst - LumoStudio for HSP 0.4");
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty());
    EXPECT_EQ(LoadWork(ReadFile(documents + "/game.lmst")).work.script, "mes 23");
}

}  // namespace

namespace {

// The script for other HSP tools: code page 932 with CR LF; a character the
// code page lacks is named by its line and nothing is written.
TEST_F(WorkKept, ScriptSavedAsAnHspFile) {
    const std::string script = home + "/game.hsp";
    ASSERT_TRUE(Start());
    PutOnClipboard("mes \"表示\"\n; 😀\n");
    program->ClickEditorEnd();
    PressKeys("ctrl+v");
    auto chooseHspItem = [&] {
        program->OpenMenu("alt+f");
        PressKeys("Down Down Down Down Return");
    };
    chooseHspItem();
    WaitForNotice("the notice of the line the code page lacks");
    ExpectOneNoticeAndClose("hsp-01-unstorable");
    EXPECT_FALSE(fs::exists(script));

    program->ClickEditorEnd();
    PressKeys("BackSpace BackSpace BackSpace BackSpace");
    Type("end");
    chooseHspItem();
    WaitForChooser();
    program->Stage("hsp-02-chooser");
    ChooseFile(script, true);
    Until("the script file written", [&] { return fs::exists(script) && !ReadFile(script).empty(); });
    EXPECT_EQ(ReadFile(script), "mes \"\x95\x5c\x8e\xa6\"\r\nend");
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// Types into the window with the focus without waiting for the typing to
// end, so that the program saves while keys still come; the typing's pid.
pid_t TypeMeanwhile(const std::string& text) {
    std::string args[] = {"xdotool", "type", "--delay", "20", text};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits for a save to begin, seen as its temporary file made in the watched
// folder, no earlier than `from`; false when none begins by `until`.
bool WaitForSaveToBegin(int watch, Clock::time_point from, Clock::time_point until) {
    alignas(inotify_event) char buffer[4096];
    for (Clock::time_point now; (now = Clock::now()) < until;) {
        pollfd ready{watch, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        if (poll(&ready, 1, int(left) + 1) <= 0) continue;
        const ssize_t got = read(watch, buffer, sizeof buffer);
        bool began = false;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len ? event->name : "";
            began |= name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (began && Clock::now() >= from) return true;
    }
    return false;
}

void Drain(int watch) {
    char buffer[4096];
    while (read(watch, buffer, sizeof buffer) > 0) {
    }
}

// Typing in the largest work there may be: its recovery file, written whole
// once after the start, is not written again while keys come; only its
// addendum is, a few kilobytes at each save, and the window answers the
// window manager's pings within a frame all along.
TEST_F(WorkKept, TypingInTheLargestWorkWritesLittleAndNeverStallsTheWindow) {
    constexpr std::size_t kSteps = kWorkStepLimit - 1000;
    GuideState model;
    for (std::size_t i = 0; i < kSteps; ++i) Record(model, "index");
    Work work;
    work.steps = StepsOf(model);
    work.unsavedChanges = true;
    for (int line = 0; line < 200; ++line) work.script += "\tmes \"line " + std::to_string(line) + "\"\r\n";
    work.script += "; typed:";
    fs::create_directories(RecoveryFolder());
    const std::string planted = RecoveryFolder() + "/work-1-1.lmst";
    {
        const std::string bytes = EncodeWork(work);
        FILE* out = std::fopen(planted.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    const auto kept = [&] {
        const std::string addendum = fs::exists(planted + ".addendum") ? ReadFile(planted + ".addendum") : "";
        return LoadWork(WithAddendum(ReadFile(planted), addendum));
    };
    ASSERT_TRUE(Start(kUntitledChanged)) << program->ErrorOutput();
    // The start records the home page: the steps changed, and the file is
    // written whole once.
    Until("the restored work written whole", [&] {
        const LoadedWork now = kept();
        return now.fault == WorkFault::None && now.work.steps.size() == kSteps + 1;
    });
    struct stat whole {};
    ASSERT_EQ(::stat(planted.c_str(), &whole), 0);
    program->ClickEditorEnd();

    const std::string typed = " 0123456789abcdefghijklmnopqrstuvwxyz";
    // The window's answers while nothing happens, for as long as the typing
    // takes: on a loaded machine the scheduler alone delays a ping by more
    // than a frame now and then, and that is no stall of the program's.
    std::chrono::microseconds idleLongest{};
    {
        PingWatch idle(program->Window());
        std::this_thread::sleep_for(std::chrono::milliseconds(60) * typed.size());
        idle.Stop();
        idleLongest = idle.Longest();
    }
    PingWatch pings(program->Window());
    ::Run("xdotool type --delay 60 '" + typed + "'");
    const bool keptAll = Until("the typed text kept", [&] {
        return fs::exists(planted + ".addendum") &&
               ReadFile(planted + ".addendum").find(work.script + typed) != std::string::npos;
    });
    pings.Stop();
    ASSERT_TRUE(keptAll);
    EXPECT_EQ(kept().work.script, work.script + typed) << "the file and its addendum hold the work as typed";

    struct stat after {};
    ASSERT_EQ(::stat(planted.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, whole.st_ino) << "the file was replaced while keys came";
    EXPECT_EQ(after.st_mtim.tv_nsec, whole.st_mtim.tv_nsec) << "the file was written while keys came";
    const auto addendum = fs::file_size(planted + ".addendum");
    EXPECT_LT(addendum, 16u * 1024) << "an addendum holds the script and little more";
    std::printf("%zu steps, a file of %lld bytes written once; an addendum of %llu bytes per save; %d pings "
                "answered (%d not), the longest in %lld us (idle: %lld us)\n",
                kSteps + 1, static_cast<long long>(whole.st_size), static_cast<unsigned long long>(addendum),
                pings.Answered(), pings.Unanswered(), static_cast<long long>(pings.Longest().count()),
                static_cast<long long>(idleLongest.count()));
    EXPECT_EQ(pings.Unanswered(), 0);
    EXPECT_LT(pings.Longest(), std::chrono::microseconds(16667) + idleLongest)
        << "the window stalled by more than a frame while keys came";
}

// The program itself killed again and again at a random moment of a save
// of a large work, while keys come: each time the file on disk is whole and
// holds the work as it was or as typed further, and the next start
// restores it. The kills share out between the middle of a save and after
// it in proportions that vary much from run to run, so they stay in one
// run, long enough for both to show.
TEST_F(WorkKept, KilledWhileSavingLeavesTheOldWorkOrTheNewAndRestoresIt) {
    constexpr int kKills = 200;
    const unsigned seed = std::random_device()();
    std::printf("seed %u\n", seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    // The program's temporary file of this work lives for 2 to 8 ms, from
    // its making to the rename; a kill comes up to 6 ms after it is made.
    std::uniform_int_distribution<int> killAfterUs(0, 6000);

    GuideState model;
    for (const char* page : {"index", "template", "index", "add_character"}) Record(model, page);
    Work work;
    work.steps = StepsOf(model);
    work.unsavedChanges = true;
    for (int line = 0; line < 20000; ++line)
        work.script += "; 作業のつづき, line " + std::to_string(line) + " of the work kept\r\n";
    work.script += "; typed:";
    fs::create_directories(RecoveryFolder());
    {
        const std::string bytes = EncodeWork(work);
        FILE* out = std::fopen((RecoveryFolder() + "/work-1-1.lmst").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    const std::string runtime = home + "/runtime";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, RecoveryFolder().c_str(), IN_CREATE), 0);

    std::string script = work.script;
    std::size_t steps = model.HistorySize();
    int midSave = 0, advanced = 0;
    const Clock::time_point began = Clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        program = std::make_unique<LumoStudioWindow>(TestAppDir(), Artifacts(), home);
        program->Set("XDG_RUNTIME_DIR=" + runtime);
        ASSERT_TRUE(program->Start(kUntitledChanged)) << "kill " << kill << ": no restored work\n"
                                                      << program->ErrorOutput();
        program->ClickEditorEnd();
        const std::string typed = " " + std::to_string(kill) + "-0123456789012345678901234567890123456789";
        Drain(watch);
        const Clock::time_point typing = Clock::now();
        const pid_t typist = TypeMeanwhile(typed);
        ASSERT_GT(typist, 0);
        // The first keys are in before the save that is cut.
        const bool saving = WaitForSaveToBegin(watch, typing + std::chrono::milliseconds(300),
                                               typing + std::chrono::seconds(4));
        // The kill at a random moment of the save just begun.
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        program->Kill();
        ::kill(typist, SIGKILL);
        waitpid(typist, nullptr, 0);
        ASSERT_TRUE(saving) << "kill " << kill << ": no save began while keys came";

        midSave += !FilesIn(RecoveryFolder(), ".tmp").empty();
        const auto files = FilesIn(RecoveryFolder(), ".lmst");
        ASSERT_EQ(files.size(), 1u) << "kill " << kill;
        const LoadedWork kept = LoadWork(ReadFile(files[0].string()));
        ASSERT_EQ(kept.fault, WorkFault::None) << "kill " << kill;
        // A start shows the guide's home page, which the guide records.
        const std::size_t stepsNow = kept.guide->HistorySize();
        ASSERT_TRUE(stepsNow == steps || stepsNow == steps + 1)
            << "kill " << kill << ": " << steps << " steps kept before, " << stepsNow << " now";
        steps = stepsNow;
        const std::string& now = kept.work.script;
        ASSERT_TRUE(now.size() >= script.size() && now.compare(0, script.size(), script) == 0)
            << "kill " << kill << ": the old work is gone; the file ends with "
            << now.substr(now.size() > 200 ? now.size() - 200 : 0);
        const std::string added = now.substr(script.size());
        ASSERT_TRUE(added.size() <= typed.size() && typed.compare(0, added.size(), added) == 0)
            << "kill " << kill << ": typed \"" << typed << "\", kept \"" << added << "\"";
        advanced += !added.empty();
        script = now;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("%d kills in %.0f s: %d in the middle of a save, %d after keys were kept\n", kKills, seconds,
                midSave, advanced);
    close(watch);

    program = std::make_unique<LumoStudioWindow>(TestAppDir(), Artifacts(), home);
    program->Set("XDG_RUNTIME_DIR=" + runtime);
    ASSERT_TRUE(program->Start(kUntitledChanged)) << program->ErrorOutput();
    program->Stage("kills-01-restored");
    // The text is too large for the clipboard in good time; the work the
    // last start saves after one more key is the restored one with that key.
    program->ClickEditorEnd();
    Type(".");
    WaitForRecoveryOf(script + ".");
    const auto files = FilesIn(RecoveryFolder(), ".lmst");
    ASSERT_EQ(files.size(), 1u);
    const LoadedWork last = LoadWork(ReadFile(files[0].string()));
    ASSERT_EQ(last.fault, WorkFault::None);
    EXPECT_TRUE(last.work.script == script + ".") << "the text restored at the end differs";
    EXPECT_EQ(last.guide->HistorySize(), steps + 1);
    // A kill in the middle of a save leaves the old work, one after it the
    // new: the two share the kills, more of them mid-save the slower the
    // machine saves (two fifths to three quarters of them mid-save on a
    // loaded one).
    EXPECT_GT(midSave, kKills / 10) << "kills came in the middle of a save";
    EXPECT_GT(advanced, kKills / 10) << "kills came after typed keys were saved";
}

}  // namespace
