// The user's work kept across crashes, closes, File New and documents, in
// the real program under Xvfb, driven by clicks and keys and checked by what
// a person sees: the editor's text, the caption, the arrow, the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuideState.h"
#include "LumoStudioWindow.h"
#include "GuidePageTable.h"
#include "WorkDocument.h"
#include "WorkLoading.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppDir = LUMO_APP_DIR;
const std::string kArtifacts = std::string(LUMO_ARTIFACT_DIR) + "/work";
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
    const std::string file = kArtifacts + "/clip.txt";
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    Run("xclip -selection clipboard -i '" + file + "' >/dev/null 2>&1");
    for (int i = 0; i < 20 && ClipboardBytes() != text; ++i) Pause(100);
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

class WorkKept : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(kArtifacts); }
    void TearDown() override {
        if (program->Running()) program->Exit();
    }

    bool Start(const std::string& caption = std::string("^") + LumoStudioWindow::kCaption + "$") {
        program = std::make_unique<LumoStudioWindow>(kAppDir, kArtifacts, home);
        if (program->Start(caption)) return true;
        program->Stage("start-failed");
        std::fprintf(stderr, "windows: %s\n", ::Run("LC_ALL=C.UTF-8 xwininfo -root -children | grep -i lumo").c_str());
        return false;
    }

    void FollowLink(int k) {
        const Screenshot shot = program->WaitForGuide();
        const std::vector<Rect> links = program->Links(shot);
        ASSERT_FALSE(links.empty());
        const Rect& link = k < 0 ? links.back() : links.at(std::size_t(k));
        Click(link.left + 4, link.CentreY());
        MovePointer(program->Margin().right + 200, program->Margin().top + 10);
        Pause(500);
        program->WaitForGuide();
    }

    // Copies the page's fragment and pastes it at the red arrow; the text
    // the editor should now hold.
    void CopyAndPasteAtArrow(std::string& expected, const GuideState& model) {
        Click(program->Guide().left + 40, program->Guide().top + 12);
        Pause(400);
        ASSERT_EQ(ClipboardBytes(), model.BuildSnippet(false));
        const Rect arrow = program->Arrow(TakeScreenshot(), kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
        Pause(500);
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
        Pause(500);
        const Rect arrow = program->Arrow(TakeScreenshot(), kArrowRed);
        ASSERT_FALSE(arrow.Empty());
        program->ClickEditorAt(arrow.CentreY());
        PressKeys("ctrl+v");
        Pause(500);
        expected = model.BuildSnippet(false);
        FollowLink(-1);
        Record(model, "index");
        FollowLink(0);
        Record(model, "add_character");
        CopyAndPasteAtArrow(expected, model);
        program->ClickEditorEnd();
        Type(kTypedLine);
        PressKeys("Return");
        Pause(500);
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

    std::string EditorText() {
        return program->EditorText();
    }

    std::string RecoveryFolder() const { return home + "/state/lumostudio"; }

    std::string home = [] {
        char folder[] = "/tmp/lumo-work-XXXXXX";
        return std::string(mkdtemp(folder));
    }();
    std::unique_ptr<LumoStudioWindow> program;
};

TEST_F(WorkKept, KilledProgramComesBackWithItsTextAndGuide) {
    ASSERT_TRUE(Start());
    GuideState model;
    std::string expected;
    BuildSomeWork(expected, model);
    EXPECT_EQ(program->Caption(), "*無題 - LumoStudio for HSP 0.4") << "unsaved changes are marked";
    Pause(2500);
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
    Pause(1500);
    program->Stage("save-01-chooser");
    PressKeys("ctrl+a");
    Type(home + "/game");
    PressKeys("Return");
    Pause(1000);
    EXPECT_EQ(program->Caption(), "game.lmst - LumoStudio for HSP 0.4");
    const LoadedWork saved = LoadWork(ReadFile(document));
    ASSERT_EQ(saved.fault, WorkFault::None);
    EXPECT_EQ(saved.work.script, expected);
    EXPECT_EQ(program->Exit(), 0);

    // A start with no work to restore, then Open.
    fs::remove_all(RecoveryFolder());
    ASSERT_TRUE(Start());
    PressKeys("ctrl+o");
    Pause(1500);
    Type(document);
    Pause(300);
    program->Stage("save-02-open-chooser");
    PressKeys("Return");
    Pause(1500);
    program->WaitForGuide();
    program->Stage("save-03-opened");
    EXPECT_EQ(program->Caption(), "game.lmst - LumoStudio for HSP 0.4");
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
    PressKeys("ctrl+n");
    Pause(1000);
    const Screenshot fresh = program->WaitForGuide();
    program->Stage("new-01-fresh");
    EXPECT_EQ(program->Caption(), LumoStudioWindow::kCaption);
    EXPECT_EQ(EditorText(), "");
    EXPECT_GT(program->StatusTextRight(fresh), 300) << "the status text names the kept file";
    const auto kept = FilesIn(home + "/data/lumostudio/Default/作業", ".lmst");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("作業 ", 0), 0u) << kept[0];

    // The File menu's first recent file is the kept work.
    PressKeys("alt+f");
    Pause(600);
    program->Stage("new-02-recent-files");
    PressKeys("1");
    Pause(1500);
    program->WaitForGuide();
    program->Stage("new-03-reopened");
    EXPECT_EQ(program->Caption(), kept[0].filename().string() + " - LumoStudio for HSP 0.4");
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
    Pause(300);
    int shotNumber = 1;
    for (const std::string& path : {damagedPath, otherPath}) {
        FocusWindow(program->Window());
        PressKeys("ctrl+o");
        Pause(1500);
        Type(path);
        Pause(600);
        PressKeys("Return");
        Pause(1500);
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
    Pause(1000);
    program->Stage("aside-01-message");
    EXPECT_EQ(FindWindows("^LumoStudio$").size(), 1u);
    program->CloseNotices();
    EXPECT_EQ(ReadFile(broken + ".damaged"), "LMSTWORK cut short");
    // The name now keeps this run's work.
    if (fs::exists(broken)) {
        EXPECT_EQ(LoadWork(ReadFile(broken)).fault, WorkFault::None);
    }
    EXPECT_EQ(EditorText(), "");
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
    Pause(2500);
    program->Stage("unwritable-01-message");
    EXPECT_EQ(FindWindows("^LumoStudio$").size(), 1u);
    program->CloseNotices();
    Type("2");
    Pause(2500);
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "told once";
    fs::remove(home + "/state");
    fs::create_directories(RecoveryFolder());
    program->ClickEditorEnd();
    Type("3");
    Pause(2500);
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
    Pause(300);
    FocusWindow(program->Window());
    PressKeys("ctrl+n");
    Pause(1500);
    program->Stage("folders-01-file-new-refused");
    EXPECT_EQ(FindWindows("^LumoStudio$").size(), 1u);
    program->CloseNotices();
    EXPECT_EQ(EditorText(), "mes 1");
    EXPECT_EQ(program->Caption(), "*無題 - LumoStudio for HSP 0.4");

    fs::remove(data);
    FocusWindow(program->Window());
    PressKeys("ctrl+n");
    Pause(1500);
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty());
    EXPECT_EQ(EditorText(), "");
    const auto kept = FilesIn(data + "/lumostudio/Default/作業", ".lmst");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(LoadWork(ReadFile(kept[0].string())).work.script, "mes 1");

    program->ClickEditorEnd();
    Type("mes 2");
    Pause(300);
    PressKeys("ctrl+s");
    Pause(1500);
    PressKeys("ctrl+a");
    Type(documents + "/game");
    PressKeys("Return");
    Pause(1000);
    ASSERT_EQ(program->Caption(), "game.lmst - LumoStudio for HSP 0.4");
    fs::rename(documents, documents + "-away");
    block(documents);
    program->ClickEditorEnd();
    Type("3");
    Pause(300);
    PressKeys("ctrl+s");
    Pause(1500);
    program->Stage("folders-02-save-refused");
    EXPECT_EQ(FindWindows("^LumoStudio$").size(), 1u);
    program->CloseNotices();
    EXPECT_EQ(EditorText(), "mes 23");
    EXPECT_EQ(program->Caption(), "*game.lmst - LumoStudio for HSP 0.4");

    fs::remove(documents);
    fs::rename(documents + "-away", documents);
    FocusWindow(program->Window());
    PressKeys("ctrl+s");
    Pause(1000);
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty());
    EXPECT_EQ(program->Caption(), "game.lmst - LumoStudio for HSP 0.4");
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
    Pause(600);
    auto chooseHspItem = [&] {
        FocusWindow(program->Window());
        PressKeys("alt+f");
        Pause(500);
        PressKeys("Down Down Down Down Return");
        Pause(1500);
    };
    chooseHspItem();
    program->Stage("hsp-01-unstorable");
    EXPECT_EQ(FindWindows("^LumoStudio$").size(), 1u) << "the line is named";
    program->CloseNotices();
    EXPECT_FALSE(fs::exists(script));

    program->ClickEditorEnd();
    PressKeys("BackSpace BackSpace BackSpace BackSpace");
    Type("end");
    Pause(300);
    chooseHspItem();
    program->Stage("hsp-02-chooser");
    PressKeys("ctrl+a");
    Type(script);
    Pause(600);
    PressKeys("Return");
    Pause(1000);
    EXPECT_EQ(ReadFile(script), "mes \"\x95\x5c\x8e\xa6\"\r\nend");
}

}  // namespace
