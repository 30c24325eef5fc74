#include "CLumoStudioApp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/menu.h>

#include "CAboutDlg.h"
#include "CLumoStudioDoc.h"
#include "CMainFrame.h"
#include "CProgrammingView.h"
#include "CommandLineFile.h"
#include "DocumentTitle.h"
#include "DynamicLibrary.h"
#include "FileDrop.h"
#include "FullPath.h"
#include "GetModuleDir.h"
#include "GetUserDir.h"
#include "GuideState.h"
#include "HelpWindow.h"
#include "HspCompilerBridge.h"
#include "MessageBox.h"
#include "NativeWebView.h"
#include "OpenStartFolder.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "ScriptTextLimit.h"
#include "StringTable.h"
#include "WorkFolders.h"
#include "WorkLoading.h"
#include "WorkSession.h"
#include "WorkTexts.h"

HspCompilerBridge* g_pCompilerBridge = nullptr;

// main() is Main_wx.cpp's, which answers some options before wx starts.
wxIMPLEMENT_APP_NO_MAIN(CLumoStudioApp);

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

CLumoStudioApp::CLumoStudioApp()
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
            const std::vector<std::string>& recent = m_pDesktop->Recent().Entries();
            if (i < recent.size()) OpenDocumentFile(std::string(recent[i]));
        }, WxId(res::kCmdFileRecent1 + int(i)));
    }
    m_recoveryTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { SaveRecovery(); }, m_recoveryTimer.GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WxId(res::kCmdAppAbout));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelpContents(); }, WxId(res::kCmdHelpContents));
}

// wx has deleted the frame by now; the bridge says goodbye to the compiler
// library before the guide state goes.
CLumoStudioApp::~CLumoStudioApp() {
    m_recoveryTimer.Stop();
    m_session.KeepRecoveryIn(nullptr);
    m_pRecovery.reset();
    m_pDocument.reset();
    g_pCompilerBridge = nullptr;
    m_pCompilerBridge.reset();
    g_guideState = nullptr;
    m_pGuideState.reset();
}

bool CLumoStudioApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    // A start that names a file first offers it to the copy of the program
    // already running, and ends without a window or notice of its own when
    // that copy takes it.
    m_pDesktop = std::make_unique<DesktopSession>(GetUserDir());
    if (!m_commandLineFile.empty() && m_pDesktop->HandOver(m_commandLineFile)) {
        m_bHandedOver = true;
        return true;
    }
    // The process-wide objects, in a fixed order: the fragment texts are
    // constant data already; after this application object come the
    // compiler bridge (whose notice needs wx running, hence here and not in
    // static initialisation) and the guide state.
    m_pCompilerBridge = std::make_unique<HspCompilerBridge>(LoadDynamicLibrary, m_notice);
    g_pCompilerBridge = m_pCompilerBridge.get();
    m_pGuideState = std::make_unique<GuideState>();
    g_guideState = m_pGuideState.get();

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
        if (!recoveryFolder.empty()) m_pRecovery = RecoveryFile::Fresh(recoveryFolder);
        m_session.KeepRecoveryIn(m_pRecovery.get());
        if (!OpenDocumentFile(FullPath(m_commandLineFile, wxGetCwd().utf8_string()))) return false;
    } else if (!RestoreAtStart(recoveryFolder)) {
        return false;
    }
    m_pMainWnd->Show();
    m_pMainWnd->Update();
    if (!m_startStatus.empty()) m_pMainWnd->TellStatus(StatusEvent::WorkRestored, m_startStatus);
    if (!m_startNotice.empty()) CallAfter([this] { ShowNotice(m_startNotice); });
    AcceptDroppedFiles(m_pMainWnd, [this](const std::string& path) { OpenDocumentFile(path); });
    m_pDesktop->Listen([this](const std::string& path) {
        CallAfter([this, path] {
            // A file may arrive while the window is already closing.
            if (!m_pMainWnd || GetTopWindow() != m_pMainWnd || m_pMainWnd->IsBeingDeleted()) return;
            OpenDocumentFile(path);
            m_pMainWnd->Raise();
        });
    });
    return true;
}

bool CLumoStudioApp::RestoreAtStart(const std::string& recoveryFolder) {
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
        m_pRecovery = RecoveryFile::Fresh(recoveryFolder);
        m_session.KeepRecoveryIn(m_pRecovery.get());
        return NewDocument();
    }
    const WorkSession::Recovered& chosen = recovered[*plan.takeOver];
    m_pRecovery = RecoveryFile::TakeOver(recoveryFolder, std::move(found[*plan.takeOver]));
    if (chosen.holds == RecoveryHolds::Unreadable) {
        const std::string aside = m_pRecovery->SetAside();
        m_startNotice = chosen.AsideNotice(aside.empty() ? m_pRecovery->Path() : aside);
        m_session.KeepRecoveryIn(m_pRecovery.get());
        return NewDocument();
    }
    m_session.KeepRecoveryIn(m_pRecovery.get(), true);
    if (!NewDocument(&chosen.loaded)) return false;
    m_startStatus = WorkText::kRestored;
    return true;
}

int CLumoStudioApp::OnRun() { return m_bHandedOver ? 0 : wxApp::OnRun(); }

void CLumoStudioApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    // The file to open; whatever follows it is not used.
    parser.AddParam("file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool CLumoStudioApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser)) return false;
    if (parser.GetParamCount() > 0) m_commandLineFile = CommandLineFileBytes(parser.GetParam(0));
    return true;
}

bool CLumoStudioApp::NewDocument(const LoadedWork* restored) {
    CMainFrame* created = nullptr;
    if (!CreateDocumentFrame(created)) return false;
    if (!m_pDocument->OnNewDocument(ShownScript())) {
        if (created) created->Destroy();
        return false;
    }
    if (created) MakeMainWindow(created);
    m_session.StartNew();
    if (restored) {
        ShowLoadedWork(*restored, restored->work.documentPath);
        m_session.Opened(restored->work.documentPath, restored->work.unsavedChanges);
        UpdateCaption();
    } else {
        InitialUpdateFrame();
    }
    return true;
}

// File New asks nothing; the work it replaces stays reachable.
bool CLumoStudioApp::OnFileNew() {
    SaveRecovery();
    if (!KeepReplacedWork()) return false;
    if (!NewDocument()) return false;
    SaveRecovery();
    return true;
}

void CLumoStudioApp::OnFileOpen() {
    const std::string folder = OpenStartFolder(m_session.DocumentPath(),
                                               KeptWorkFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    const std::string path = ChooseFile(m_pMainWnd, WorkText::kOpenTitle, DocumentFilter(), "", "",
                                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, folder);
    if (!path.empty()) OpenDocumentFile(path);
}

bool CLumoStudioApp::OnFileSave() {
    if (m_session.DocumentPath().empty()) return OnFileSaveAs();
    return WriteDocument(m_session.DocumentPath());
}

bool CLumoStudioApp::OnFileSaveAs() {
    const std::string suggested = m_session.DocumentPath().empty() ? DocumentTitle() + DocTemplateField(4)
                                                                   : DocumentTitle();
    const std::string path = ChooseFile(m_pMainWnd, WorkText::kSaveAsTitle, DocumentFilter(), DocTemplateField(4),
                                        suggested, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return !path.empty() && WriteDocument(path);
}

void CLumoStudioApp::OnSaveHspScript() {
    const std::string script = m_pMainWnd->Script().GetText();
    if (const std::string refusal = m_session.HspScriptRefusal(script); !refusal.empty()) {
        ShowNotice(refusal);
        return;
    }
    const std::string title = m_session.DocumentPath().empty()
                                  ? DocumentTitle()
                                  : std::filesystem::path(m_session.DocumentPath()).stem().string();
    const std::string path = ChooseFile(m_pMainWnd, WorkText::kHspScriptTitle, WorkText::kHspScriptFilter, ".hsp",
                                        title + ".hsp", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty()) return;
    if (const std::string failure = m_session.SaveHspScript(path, script); !failure.empty())
        ShowNotice(failure);
    else
        m_pMainWnd->TellStatus(StatusEvent::Saved, path);
}

// The list of every work there is to go back to; the recovery files in it
// stay held while the user chooses, so that no start takes one meanwhile.
void CLumoStudioApp::OnRestorableWork() {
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
    wxSingleChoiceDialog chooser(m_pMainWnd, FromUtf8(WorkText::kRestorablePrompt), FromUtf8(WorkText::kRestorableTitle),
                                 choices);
    // Tall enough for a day's works without scrolling; the list takes the height.
    chooser.SetSize(chooser.FromDIP(wxSize(640, 420)));
    chooser.CentreOnParent();
    if (chooser.ShowModal() != wxID_OK) return;
    const RestorableWork& chosen = works[rows[std::size_t(chooser.GetSelection())].work];
    switch (chosen.source) {
    case RestorableSource::Current: return;
    case RestorableSource::Kept: OpenDocumentFile(chosen.path); return;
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
    m_pMainWnd->TellStatus(StatusEvent::WorkRestored, WorkText::kRestored);
    SaveRecovery();
    if (m_session.RecoverySaved()) RecoveryFile::Discard(std::move(*file));
}

bool CLumoStudioApp::OpenDocumentFile(const std::string& path) {
    const WorkSession::Opening opening = m_session.ReadDocument(path);
    if (opening.kind == WorkSession::OpenKind::Refused) {
        // A start with a file that cannot be read starts with an empty work.
        if (!m_pMainWnd && !NewDocument()) return false;
        ShowNotice(opening.notice);
        return true;
    }
    const bool reads = opening.kind == WorkSession::OpenKind::Work;
    if (m_pMainWnd) {
        SaveRecovery();
        if (reads && !KeepReplacedWork()) return false;
    }
    CMainFrame* created = nullptr;
    if (!CreateDocumentFrame(created)) return false;
    if (created) MakeMainWindow(created);
    if (reads) {
        ShowLoadedWork(opening.loaded, path);
    } else {
        // An empty file holds nothing to read: the work stays, now the
        // document's, and has everything to save into it.
        m_session.Opened(path, !IsBlankWork(m_pMainWnd->Script().GetText()));
        if (created) InitialUpdateFrame(); else m_pMainWnd->ShowWorkFrame();
    }
    NoteDocumentFile(path);
    UpdateCaption();
    SaveRecovery();
    return true;
}

// The guide state and the editor take the work over; the document is the
// file it came from, untitled when none.
void CLumoStudioApp::ShowLoadedWork(const LoadedWork& loaded, const std::string& documentPath) {
    *m_pGuideState = *loaded.guide;
    m_pMainWnd->Editor().SetScript(loaded.work.script);
    m_session.Opened(documentPath, false);
    m_pMainWnd->ShowWorkFrame();
}

Work CLumoStudioApp::WorkNow() const { return CurrentWork(*m_pGuideState, m_pMainWnd->Script().GetText()); }

void CLumoStudioApp::OnWorkChanged(bool marksDocument) {
    if (m_session.Changed(marksDocument)) UpdateCaption();
    if (!m_recoveryTimer.IsRunning()) m_recoveryTimer.StartOnce(kRecoveryDelayMs);
}

void CLumoStudioApp::SaveRecovery() {
    m_recoveryTimer.Stop();
    if (!m_pMainWnd) return;
    const std::string failure = m_session.SaveRecovery(*m_pGuideState, m_pMainWnd->Script().GetText());
    if (!failure.empty()) ShowNotice(failure);
}

bool CLumoStudioApp::WriteDocument(const std::string& path) {
    if (const std::string failure = m_session.SaveDocument(path, WorkNow()); !failure.empty()) {
        ShowNotice(failure);
        return false;
    }
    NoteDocumentFile(path);
    UpdateCaption();
    SaveRecovery();
    m_pMainWnd->TellStatus(StatusEvent::Saved, path);
    return true;
}

bool CLumoStudioApp::KeepReplacedWork() {
    if (!m_pMainWnd) return true;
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
    CallAfter([this, status = kept.status] { m_pMainWnd->TellStatus(StatusEvent::ReplacedWorkKept, status); });
    return true;
}

void CLumoStudioApp::NoteDocumentFile(const std::string& path) {
    m_pDesktop->NoteOpened(path);
    RefreshRecentMenu();
}

// The caption marks a work with changes its document does not hold.
void CLumoStudioApp::UpdateCaption() {
    const std::string mark = m_session.HasUnsavedChanges() ? "*" : "";
    m_pMainWnd->SetTitle(FromUtf8(mark + MainWindowCaption(DocumentTitle())));
}

std::string CLumoStudioApp::DocumentTitle() const {
    return m_session.DocumentPath().empty() ? std::string(FindString(res::kStrUntitled))
                                            : DocumentTitleOf(m_session.DocumentPath());
}

// The recent files stand in the File menu between two separators, above
// the exit item, numbered as the desktop numbers them.
void CLumoStudioApp::RefreshRecentMenu() {
    wxMenuBar* bar = m_pMainWnd ? m_pMainWnd->GetMenuBar() : nullptr;
    if (!bar) return;
    wxMenu* file = bar->GetMenu(0);
    for (std::size_t i = 0; i < RecentFiles::kCapacity; ++i)
        if (wxMenuItem* item = file->FindItem(WxId(res::kCmdFileRecent1 + int(i)))) file->Destroy(item);
    // Without the list its own separator stands beside the exit item's.
    std::size_t exitAt = file->GetMenuItemCount() - 1;
    if (exitAt >= 2 && file->FindItemByPosition(exitAt - 1)->IsSeparator() &&
        file->FindItemByPosition(exitAt - 2)->IsSeparator())
        file->Destroy(file->FindItemByPosition(--exitAt));
    const std::vector<std::string>& recent = m_pDesktop->Recent().Entries();
    for (std::size_t i = 0; i < recent.size(); ++i) {
        wxString name = FromUtf8(recent[i]);
        name.Replace("&", "&&");
        file->Insert(exitAt++, WxId(res::kCmdFileRecent1 + int(i)), wxString::Format("&%zu ", i + 1) + name);
    }
    if (!recent.empty()) file->InsertSeparator(exitAt);
}

void CLumoStudioApp::ShowNotice(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::Exclamation); }

// The first document makes the document object and the main window with
// it; `created` is that window, or null when they exist already.
bool CLumoStudioApp::CreateDocumentFrame(CMainFrame*& created) {
    created = nullptr;
    if (m_pDocument) return true;
    m_pDocument = std::make_unique<CLumoStudioDoc>(*m_pGuideState);
    created = new CMainFrame(*m_pGuideState, *m_pCompilerBridge);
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

void CLumoStudioApp::MakeMainWindow(CMainFrame* frame) {
    m_pMainWnd = frame;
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

bool CLumoStudioApp::MayClose() {
    for (;;) {
        // The question tells the failure; the notice of it would only repeat it.
        m_session.SaveRecovery(*m_pGuideState, m_pMainWnd->Script().GetText());
        const std::string question = m_session.ClosingQuestion();
        if (question.empty()) return true;
        wxGenericMessageDialog ask(m_pMainWnd, FromUtf8(FitToScreen(question)), GetAppDisplayName(),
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

ScriptText* CLumoStudioApp::ShownScript() const {
    return m_pMainWnd && m_pMainWnd->IsMainWindow() ? &m_pMainWnd->Script() : nullptr;
}

void CLumoStudioApp::InitialUpdateFrame() {
    UpdateCaption();
    m_pMainWnd->InitialUpdateFrame();
}

void CLumoStudioApp::ShowBrowserFailure() {
    ShowMessageBox(FindString(res::kStrBrowserInitFailed), MessageBoxIcon::None);
}

void CLumoStudioApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd);
    about.ShowModal();
}

void CLumoStudioApp::OnHelpContents() { OpenHelp(m_pMainWnd, GetModuleDir()); }
