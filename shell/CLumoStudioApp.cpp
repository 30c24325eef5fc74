#include "CLumoStudioApp.h"

#include "CAboutDlg.h"
#include "CLumoStudioDoc.h"
#include "CMainFrame.h"
#include "CommandLineFile.h"
#include "DocumentTitle.h"
#include "DynamicLibrary.h"
#include "FileDrop.h"
#include "FullPath.h"
#include "GetModuleDir.h"
#include "GuideState.h"
#include "HspCompilerBridge.h"
#include "MessageBox.h"
#include "NativeWebView.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "ShellOpen.h"
#include "StringTable.h"

HspCompilerBridge* g_pCompilerBridge = nullptr;

wxIMPLEMENT_APP(CLumoStudioApp);

CLumoStudioApp::CLumoStudioApp() {
    SetAppName(LoadStringResource(res::kStrAppTitle));
    SetAppDisplayName(LoadStringResource(res::kStrAppTitle));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, WxId(res::kCmdFileNew));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WxId(res::kCmdAppAbout));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelpContents(); }, WxId(res::kCmdHelpContents));
}

// wx has deleted the frame by now; the bridge says goodbye to the compiler
// library before the guide state goes.
CLumoStudioApp::~CLumoStudioApp() {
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
    m_pDesktop = std::make_unique<DesktopSession>(GetModuleDir());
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
    // one, so the current folder stays where the program was started.
    const bool started = m_commandLineFile.empty()
                             ? OnFileNew()
                             : OpenDocumentFile(FullPath(m_commandLineFile, wxGetCwd().utf8_string()));
    if (!started) return false;
    m_pMainWnd->Show();
    m_pMainWnd->Update();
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

// The first call makes the document and the main window; every later one
// starts a new document in them.
bool CLumoStudioApp::OnFileNew() {
    CMainFrame* created = nullptr;
    if (!CreateDocumentFrame(created)) return false;
    if (!m_pDocument->OnNewDocument(ShownScript())) {
        if (created) created->Destroy();
        return false;
    }
    if (created) MakeMainWindow(created);
    m_pDocument->SetTitle(FindString(res::kStrUntitled));
    InitialUpdateFrame();
    return true;
}

bool CLumoStudioApp::OpenDocumentFile(const std::string& path) {
    CMainFrame* created = nullptr;
    if (!CreateDocumentFrame(created)) return false;
    if (!m_pDocument->OnOpenDocument(path)) {
        if (created) created->Destroy();
        return false;
    }
    if (created) MakeMainWindow(created);
    m_pDocument->SetTitle(DocumentTitleOf(path));
    m_pDesktop->NoteOpened(path);
    InitialUpdateFrame();
    return true;
}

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
}

ScriptText* CLumoStudioApp::ShownScript() const {
    return m_pMainWnd && m_pMainWnd->IsMainWindow() ? &m_pMainWnd->Script() : nullptr;
}

void CLumoStudioApp::InitialUpdateFrame() {
    m_pMainWnd->SetTitle(wxString::FromUTF8(MainWindowCaption(m_pDocument->GetTitle())));
    m_pMainWnd->InitialUpdateFrame();
}

void CLumoStudioApp::ShowBrowserFailure() {
    ShowMessageBox(FindString(res::kStrBrowserInitFailed), MessageBoxIcon::None);
}

void CLumoStudioApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd);
    about.ShowModal();
}

void CLumoStudioApp::OnHelpContents() { ShellOpen(GetModuleDir() + "LumoStudio.chm"); }
