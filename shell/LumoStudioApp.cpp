#include "LumoStudioApp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/menu.h>

#include "AboutBox.h"
#include "MainFrame.h"
#include "ScriptEditor.h"
#include "CommandLineFile.h"
#include "DocumentTitle.h"
#include "DynamicLibrary.h"
#include "FileDrop.h"
#include "FullPath.h"
#include "ProgramFolder.h"
#include "UserFolder.h"
#include "GuideState.h"
#include "HelpWindow.h"
#include "HspCompilerBridge.h"
#include "MessageBox.h"
#include "NativeWebView.h"
#include "OpenStartFolder.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "ScriptText.h"
#include "ScriptTextLimit.h"
#include "StringTable.h"
#include "WorkFolders.h"
#include "WorkLoading.h"
#include "WorkSession.h"
#include "WorkTexts.h"

// main() is Main_wx.cpp's, which answers some options before wx starts.
wxIMPLEMENT_APP_NO_MAIN(LumoStudioApp);

namespace {

// Well within the two seconds a change may wait before it is on disk.
constexpr int kRecoveryDelayMs = 1000;

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string WithExtension(std::string path, const std::string& extension) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        path += extension;
    return path;
}

std::string ChooseFile(wxWindow* parent, const char* title, const std::string& filter, const std::string& extension,
                       const std::string& suggested, long style, const std::string& folder = {}) {
    wxFileDialog chooser(parent, FromUtf8(title), FromUtf8(folder), FromUtf8(suggested), FromUtf8(filter), style);
    if (chooser.ShowModal() != wxID_OK) return {};
    const std::string path = chooser.GetPath().utf8_string();
    return extension.empty() ? path : WithExtension(path, extension);
}

// The documents' filter from the template string: "LumoStudio Files (*.lmst)".
std::string DocumentFilter() { return DocTemplateField(3) + "|*" + DocTemplateField(4); }

bool FitsTheEditor(const std::string& script) { return Utf8CharacterCount(script) <= kScriptTextLimit; }

}  // namespace

LumoStudioApp::LumoStudioApp()
    : m_session(FitsTheEditor, KeptWorkFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
    SetAppName(LoadStringResource(res::kStrAppTitle));
    SetAppDisplayName(LoadStringResource(res::kStrAppTitle));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, WxId(res::kCmdFileNew));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileOpen(); }, WxId(res::kCmdFileOpen));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileSave(); }, WxId(res::kCmdFileSave));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileSaveAs(); }, WxId(res::kCmdFileSaveAs));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveHspScript(); }, WxId(res::kCmdSaveHspScript));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRestorableWork(); }, WxId(res::kCmdRestorableWork));
    for (std::size_t i = 0; i < RecentFiles::kCapacity; ++i) {
        Bind(wxEVT_MENU, [this, i](wxCommandEvent&) {
            const std::vector<std::string>& recent = m_desktop->Recent().Entries();
            if (i < recent.size()) OpenWorkFile(std::string(recent[i]));
        }, WxId(res::kCmdFileRecent1 + int(i)));
    }
    m_recoveryTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { SaveRecovery(); }, m_recoveryTimer.GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WxId(res::kCmdAppAbout));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelpContents(); }, WxId(res::kCmdHelpContents));
}

// wx has deleted the frame by now; the bridge says goodbye to the compiler
// library before the guide state goes.
LumoStudioApp::~LumoStudioApp() {
    m_recoveryTimer.Stop();
    m_session.KeepRecoveryIn(nullptr);
    m_ownRecoveryFile.reset();
    m_compilerBridge.reset();
    m_guideState.reset();
}

bool LumoStudioApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    // A start that names a file first offers it to the copy of the program
    // already running, and ends without a window or notice of its own when
    // that copy takes it.
    m_desktop = std::make_unique<DesktopSession>(UserFolder());
    if (!m_commandLineFile.empty() && m_desktop->HandOver(m_commandLineFile)) {
        m_handedOver = true;
        return true;
    }
    // The process-wide objects, in a fixed order: the fragment texts are
    // constant data already; after this application object come the
    // compiler bridge (whose notice needs wx running, hence here and not in
    // static initialisation) and the guide state.
    m_compilerBridge = std::make_unique<HspCompilerBridge>(LoadDynamicLibrary, m_notice);
    m_guideState = std::make_unique<GuideState>();

    // The guide pane is a web view: without the browser engine there is no
    // guide, and the program ends.
    if (!PrepareWebEngine()) {
        ShowBrowserFailure();
        return false;
    }
    // A file on the command line opens the first document in place of a new
    // one, so the current folder stays where the program was started; the
    // work of an earlier run stays for a later start without a file.
    const std::string recoveryFolder = RecoveryFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!m_commandLineFile.empty()) {
        if (!recoveryFolder.empty()) m_ownRecoveryFile = RecoveryFile::Fresh(recoveryFolder);
        m_session.KeepRecoveryIn(m_ownRecoveryFile.get());
        if (!OpenWorkFile(FullPath(m_commandLineFile, wxGetCwd().utf8_string()))) return false;
    } else if (!RestoreAtStart(recoveryFolder)) {
        return false;
    }
    m_mainFrame->Show();
    m_mainFrame->Update();
    if (!m_startStatus.empty()) m_mainFrame->TellStatus(StatusEvent::WorkRestored, m_startStatus);
    if (!m_startNotice.empty()) CallAfter([this] { ShowNotice(m_startNotice); });
    AcceptDroppedFiles(m_mainFrame, [this](const std::string& path) { OpenWorkFile(path); });
    m_desktop->Listen([this](const std::string& path) {
        CallAfter([this, path] {
            // A file may arrive while the window is already closing.
            if (!m_mainFrame || GetTopWindow() != m_mainFrame || m_mainFrame->IsBeingDeleted()) return;
            OpenWorkFile(path);
            m_mainFrame->Raise();
        });
    });
    return true;
}

bool LumoStudioApp::RestoreAtStart(const std::string& recoveryFolder) {
    if (recoveryFolder.empty()) return NewDocument();
    std::vector<UnownedRecovery> found = RecoveryFile::Unowned(recoveryFolder);
    std::vector<WorkSession::Recovered> recovered;
    std::vector<RecoveryCandidate> candidates;
    for (const UnownedRecovery& file : found) {
        recovered.push_back(m_session.ReadRecovered(file.bytes, file.tooLarge));
        candidates.push_back({recovered.back().holds, file.written});
    }
    const RestorePlan plan = ChooseRestore(candidates);
    for (const std::size_t blank : plan.discard) RecoveryFile::Discard(std::move(found[blank]));
    if (!plan.takeOver) {
        m_ownRecoveryFile = RecoveryFile::Fresh(recoveryFolder);
        m_session.KeepRecoveryIn(m_ownRecoveryFile.get());
        return NewDocument();
    }
    const WorkSession::Recovered& chosen = recovered[*plan.takeOver];
    m_ownRecoveryFile = RecoveryFile::TakeOver(recoveryFolder, std::move(found[*plan.takeOver]));
    if (chosen.holds == RecoveryHolds::Unreadable) {
        const std::string aside = m_ownRecoveryFile->SetAside();
        m_startNotice = chosen.AsideNotice(aside.empty() ? m_ownRecoveryFile->Path() : aside);
        m_session.KeepRecoveryIn(m_ownRecoveryFile.get());
        return NewDocument();
    }
    m_session.KeepRecoveryIn(m_ownRecoveryFile.get(), true);
    if (!NewDocument(&chosen.loaded)) return false;
    m_startStatus = WorkText::kRestored;
    return true;
}

int LumoStudioApp::OnRun() { return m_handedOver ? 0 : wxApp::OnRun(); }

void LumoStudioApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    // The file to open; whatever follows it is not used.
    parser.AddParam("file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool LumoStudioApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser)) return false;
    if (parser.GetParamCount() > 0) m_commandLineFile = CommandLineFileBytes(parser.GetParam(0));
    return true;
}

bool LumoStudioApp::NewDocument(const LoadedWork* restored) {
    MainFrame* created = nullptr;
    if (!CreateDocumentFrame(created)) return false;
    StartDocument(ShownScript());
    if (created) MakeMainWindow(created);
    m_session.StartNew();
    if (restored) {
        ShowLoadedWork(*restored, restored->work.documentPath);
        m_session.Opened(restored->work.documentPath, restored->work.unsavedChanges);
        UpdateCaption();
    } else {
        StartPanes();
    }
    return true;
}

// File New asks nothing; the work it replaces stays reachable.
bool LumoStudioApp::OnFileNew() {
    SaveRecovery();
    if (!KeepReplacedWork()) return false;
    if (!NewDocument()) return false;
    SaveRecovery();
    return true;
}

void LumoStudioApp::OnFileOpen() {
    const std::string folder = OpenStartFolder(m_session.DocumentPath(),
                                               KeptWorkFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    const std::string path = ChooseFile(m_mainFrame, WorkText::kOpenTitle, DocumentFilter(), "", "",
                                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, folder);
    if (!path.empty()) OpenWorkFile(path);
}

bool LumoStudioApp::OnFileSave() {
    if (m_session.DocumentPath().empty()) return OnFileSaveAs();
    return WriteDocument(m_session.DocumentPath());
}

bool LumoStudioApp::OnFileSaveAs() {
    const std::string suggested = m_session.DocumentPath().empty() ? DocumentTitle() + DocTemplateField(4)
                                                                   : DocumentTitle();
    const std::string path = ChooseFile(m_mainFrame, WorkText::kSaveAsTitle, DocumentFilter(), DocTemplateField(4),
                                        suggested, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return !path.empty() && WriteDocument(path);
}

void LumoStudioApp::OnSaveHspScript() {
    const std::string script = m_mainFrame->Script().GetText();
    if (const std::string refusal = m_session.HspScriptRefusal(script); !refusal.empty()) {
        ShowNotice(refusal);
        return;
    }
    const std::string title = m_session.DocumentPath().empty()
                                  ? DocumentTitle()
                                  : std::filesystem::path(m_session.DocumentPath()).stem().string();
    const std::string path = ChooseFile(m_mainFrame, WorkText::kHspScriptTitle, WorkText::kHspScriptFilter, ".hsp",
                                        title + ".hsp", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty()) return;
    if (const std::string failure = m_session.SaveHspScript(path, script); !failure.empty())
        ShowNotice(failure);
    else
        m_mainFrame->TellStatus(StatusEvent::Saved, path);
}

// The list of every work there is to go back to; the recovery files in it
// stay held while the user chooses, so that no start takes one meanwhile.
void LumoStudioApp::OnRestorableWork() {
    const std::string recoveryFolder = RecoveryFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    std::vector<UnownedRecovery> recoveries;
    if (!recoveryFolder.empty()) recoveries = RecoveryFile::Unowned(recoveryFolder);
    std::vector<WorkSession::FoundRecovery> found;
    for (const UnownedRecovery& file : recoveries) found.push_back({file.path, file.bytes, file.written});
    const std::vector<RestorableWork> works = m_session.RestorableWorks(WorkNow(), std::time(nullptr), found);
    const std::vector<RestorableRow> rows = RestorableRows(works);
    if (rows.empty()) {
        ShowNotice(WorkText::kNothingRestorable);
        return;
    }
    wxArrayString choices;
    for (const RestorableRow& row : rows) choices.Add(FromUtf8(row.text));
    wxSingleChoiceDialog chooser(m_mainFrame, FromUtf8(WorkText::kRestorablePrompt), FromUtf8(WorkText::kRestorableTitle),
                                 choices);
    // Tall enough for a day's works without scrolling; the list takes the height.
    chooser.SetSize(chooser.FromDIP(wxSize(640, 420)));
    chooser.CentreOnParent();
    if (chooser.ShowModal() != wxID_OK) return;
    const RestorableWork& chosen = works[rows[std::size_t(chooser.GetSelection())].work];
    switch (chosen.source) {
    case RestorableSource::Current: return;
    case RestorableSource::Kept: OpenWorkFile(chosen.path); return;
    case RestorableSource::Recovery: break;
    }
    // A recovery file's work moves into this run's own file, which keeps
    // it from then on; the file it came from goes once that is written.
    auto file = std::find_if(recoveries.begin(), recoveries.end(),
                             [&](const UnownedRecovery& recovery) { return recovery.path == chosen.path; });
    const LoadedWork loaded = m_session.ReadRecovered(file->bytes).loaded;
    SaveRecovery();
    if (!KeepReplacedWork()) return;
    if (!NewDocument(&loaded)) return;
    m_mainFrame->TellStatus(StatusEvent::WorkRestored, WorkText::kRestored);
    SaveRecovery();
    if (m_session.RecoverySaved()) RecoveryFile::Discard(std::move(*file));
}

bool LumoStudioApp::OpenWorkFile(const std::string& path) {
    const WorkSession::Opening opening = m_session.ReadDocument(path);
    if (opening.kind == WorkSession::OpenKind::Refused) {
        // A start with a file that cannot be read starts with an empty work.
        if (!m_mainFrame && !NewDocument()) return false;
        ShowNotice(opening.notice);
        return true;
    }
    const bool reads = opening.kind == WorkSession::OpenKind::Work;
    if (m_mainFrame) {
        SaveRecovery();
        if (reads && !KeepReplacedWork()) return false;
    }
    MainFrame* created = nullptr;
    if (!CreateDocumentFrame(created)) return false;
    if (created) MakeMainWindow(created);
    if (reads) {
        ShowLoadedWork(opening.loaded, path);
    } else {
        // An empty file holds nothing to read: the work stays, now the
        // document's, and has everything to save into it.
        m_session.Opened(path, !IsBlankWork(m_mainFrame->Script().GetText()));
        if (created) StartPanes(); else m_mainFrame->ShowWorkInPanes();
    }
    NoteDocumentFile(path);
    UpdateCaption();
    SaveRecovery();
    return true;
}

// The guide state and the editor take the work over; the document is the
// file it came from, untitled when none.
void LumoStudioApp::ShowLoadedWork(const LoadedWork& loaded, const std::string& documentPath) {
    *m_guideState = *loaded.guide;
    m_mainFrame->Editor().SetScript(loaded.work.script);
    m_session.Opened(documentPath, false);
    m_mainFrame->ShowWorkInPanes();
}

Work LumoStudioApp::WorkNow() const { return CurrentWork(*m_guideState, m_mainFrame->Script().GetText()); }

void LumoStudioApp::OnWorkChanged(bool marksDocument) {
    if (m_session.Changed(marksDocument)) UpdateCaption();
    if (!m_recoveryTimer.IsRunning()) m_recoveryTimer.StartOnce(kRecoveryDelayMs);
}

void LumoStudioApp::SaveRecovery() {
    m_recoveryTimer.Stop();
    if (!m_mainFrame) return;
    const std::string failure = m_session.SaveRecovery(*m_guideState, m_mainFrame->Script().GetText());
    if (!failure.empty()) ShowNotice(failure);
}

bool LumoStudioApp::WriteDocument(const std::string& path) {
    if (const std::string failure = m_session.SaveDocument(path, WorkNow()); !failure.empty()) {
        ShowNotice(failure);
        return false;
    }
    NoteDocumentFile(path);
    UpdateCaption();
    SaveRecovery();
    m_mainFrame->TellStatus(StatusEvent::Saved, path);
    return true;
}

bool LumoStudioApp::KeepReplacedWork() {
    if (!m_mainFrame) return true;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const WorkSession::Kept kept = m_session.KeepReplacedWork(WorkNow(), local);
    if (!kept.replaceable) {
        ShowNotice(kept.notice);
        return false;
    }
    if (kept.path.empty()) return true;
    NoteDocumentFile(kept.path);
    // After the new work's start, which may reset the status text.
    CallAfter([this, status = kept.status] { m_mainFrame->TellStatus(StatusEvent::ReplacedWorkKept, status); });
    return true;
}

void LumoStudioApp::NoteDocumentFile(const std::string& path) {
    m_desktop->NoteOpened(path);
    RefreshRecentMenu();
}

// The caption marks a work with changes its document does not hold.
void LumoStudioApp::UpdateCaption() {
    const std::string mark = m_session.HasUnsavedChanges() ? "*" : "";
    m_mainFrame->SetTitle(FromUtf8(mark + MainWindowCaption(DocumentTitle())));
}

std::string LumoStudioApp::DocumentTitle() const {
    return m_session.DocumentPath().empty() ? std::string(FindString(res::kStrUntitled))
                                            : DocumentTitleOf(m_session.DocumentPath());
}

// The recent files stand in the File menu between two separators, above
// the exit item, numbered as the desktop numbers them.
void LumoStudioApp::RefreshRecentMenu() {
    wxMenuBar* bar = m_mainFrame ? m_mainFrame->GetMenuBar() : nullptr;
    if (!bar) return;
    wxMenu* file = bar->GetMenu(0);
    for (std::size_t i = 0; i < RecentFiles::kCapacity; ++i)
        if (wxMenuItem* item = file->FindItem(WxId(res::kCmdFileRecent1 + int(i)))) file->Destroy(item);
    // Without the list its own separator stands beside the exit item's.
    std::size_t exitAt = file->GetMenuItemCount() - 1;
    if (exitAt >= 2 && file->FindItemByPosition(exitAt - 1)->IsSeparator() &&
        file->FindItemByPosition(exitAt - 2)->IsSeparator())
        file->Destroy(file->FindItemByPosition(--exitAt));
    const std::vector<std::string>& recent = m_desktop->Recent().Entries();
    for (std::size_t i = 0; i < recent.size(); ++i) {
        wxString name = FromUtf8(recent[i]);
        name.Replace("&", "&&");
        file->Insert(exitAt++, WxId(res::kCmdFileRecent1 + int(i)), wxString::Format("&%zu ", i + 1) + name);
    }
    if (!recent.empty()) file->InsertSeparator(exitAt);
}

void LumoStudioApp::ShowNotice(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::Exclamation); }

// The first document makes the main window; `created` is that window, or
// null when it exists already.
bool LumoStudioApp::CreateDocumentFrame(MainFrame*& created) {
    created = nullptr;
    if (m_documentWindowMade) return true;
    m_documentWindowMade = true;
    created = new MainFrame(*m_guideState, *m_compilerBridge);
    if (!created->Create()) {
        // Without its web view the frame has no guide pane: the browser
        // engine did not start, which is told like an engine that is missing.
        if (!created->HasGuideView()) ShowBrowserFailure();
        created->Destroy();
        created = nullptr;
        return false;
    }
    return true;
}

void LumoStudioApp::StartDocument(ScriptText* shownScript) {
    if (shownScript) {
        shownScript->ClearText();
        m_guideState->Reset();
    }
    // A missing folder leaves the current directory as it is.
    std::error_code ignored;
    std::filesystem::current_path(UserFolder() + "Default", ignored);
}

void LumoStudioApp::MakeMainWindow(MainFrame* frame) {
    m_mainFrame = frame;
    SetTopWindow(frame);
    frame->BecomeMainWindow();
    frame->SetWorkHandlers([this](bool marksDocument) { OnWorkChanged(marksDocument); }, [this] { SaveRecovery(); });
    // Closing keeps the work at once; the next start restores it.
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        m_recoveryTimer.Stop();
        if (event.CanVeto() && !MayClose()) {
            event.Veto();
            return;
        }
        m_session.Closing();
        event.Skip();
    });
    RefreshRecentMenu();
}

bool LumoStudioApp::MayClose() {
    for (;;) {
        // The question tells the failure; the notice of it would only repeat it.
        m_session.SaveRecovery(*m_guideState, m_mainFrame->Script().GetText());
        const std::string question = m_session.ClosingQuestion();
        if (question.empty()) return true;
        wxGenericMessageDialog ask(m_mainFrame, FromUtf8(FitToScreen(question)), GetAppDisplayName(),
                                   wxYES_NO | wxCANCEL | wxHELP | wxICON_EXCLAMATION | wxCENTRE);
        ask.SetYesNoCancelLabels(FromUtf8(WorkText::kCloseSaveElsewhere), FromUtf8(WorkText::kCloseTryAgain),
                                 FromUtf8(WorkText::kCloseStay));
        ask.SetHelpLabel(FromUtf8(WorkText::kCloseAnyway));
        switch (ask.ShowModal()) {
        case wxID_YES: OnFileSaveAs(); break;
        case wxID_NO: break;
        case wxID_HELP: return true;
        default: return false;
        }
    }
}

ScriptText* LumoStudioApp::ShownScript() const {
    return m_mainFrame && m_mainFrame->IsMainWindow() ? &m_mainFrame->Script() : nullptr;
}

void LumoStudioApp::StartPanes() {
    UpdateCaption();
    m_mainFrame->StartPanes();
}

void LumoStudioApp::ShowBrowserFailure() {
    ShowMessageBox(FindString(res::kStrBrowserInitFailed), MessageBoxIcon::None);
}

void LumoStudioApp::OnAppAbout() {
    AboutBox about(m_mainFrame);
    about.ShowModal();
}

void LumoStudioApp::OnHelpContents() { OpenHelp(m_mainFrame, ProgramFolder()); }
