#include "CLumoStudioApp.h"

#include "CAboutDlg.h"
#include "CLumoStudioDoc.h"
#include "CLumoStudioView.h"
#include "CMainFrame.h"
#include "CProgrammingView.h"
#include "DynamicLibrary.h"
#include "GetModuleDir.h"
#include "GuideState.h"
#include "HspCompilerBridge.h"
#include "MessageBox.h"
#include "NativeWebView.h"
#include "ResourceIds.h"
#include "ShellOpen.h"
#include "StringTable.h"
#include "WxResources.h"

HspCompilerBridge* g_pCompilerBridge = nullptr;

wxIMPLEMENT_APP(CLumoStudioApp);

CLumoStudioApp::CLumoStudioApp() {
    SetAppName(LoadStringResource(res::kStrAppTitle));
    SetAppDisplayName(LoadStringResource(res::kStrAppTitle));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, WxId(res::kCmdFileNew));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WxId(res::kCmdAppAbout));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelpContents(); }, WxId(res::kCmdHelpContents));
}

CLumoStudioApp::~CLumoStudioApp() = default;

bool CLumoStudioApp::OnInit() {
    // The process-wide objects, in a fixed order: the fragment texts are
    // constant data already; after this application object come the
    // compiler bridge (whose notice needs wx running, hence here and not in
    // static initialisation) and the guide state.
    g_pCompilerBridge = new HspCompilerBridge(LoadDynamicLibrary, m_notice);
    g_guideState = new GuideState;

    if (!wxApp::OnInit()) {
        FreeProcessObjects();
        return false;
    }
    // The guide pane is a web view: without the browser engine there is no
    // guide, and the program ends.
    if (!PrepareWebEngine()) {
        ShowBrowserFailure();
        FreeProcessObjects();
        return false;
    }
    if (!OnFileNew()) {
        m_pDocument.reset();
        FreeProcessObjects();
        return false;
    }
    m_pMainWnd->Show();
    m_pMainWnd->Update();
    return true;
}

int CLumoStudioApp::OnExit() {
    m_pDocument.reset();
    return wxApp::OnExit();
}

// The first call makes the document and the main window; every later one
// starts a new document in them.
bool CLumoStudioApp::OnFileNew() {
    CMainFrame* created = nullptr;
    if (!m_pDocument) {
        m_pDocument = std::make_unique<CLumoStudioDoc>();
        created = new CMainFrame;
        if (!created->Create()) {
            // Without its web view the frame has no guide pane: the browser
            // engine did not start, which is told like an engine that is missing.
            if (!created->m_pGuideView) ShowBrowserFailure();
            created->Destroy();
            return false;
        }
    }
    if (!m_pDocument->OnNewDocument()) {
        if (created) created->Destroy();
        return false;
    }
    if (created) {
        m_pMainWnd = created;
        SetTopWindow(created);
    }
    m_pDocument->SetTitle(FindString(res::kStrUntitled));
    InitialUpdateFrame();
    return true;
}

void CLumoStudioApp::InitialUpdateFrame() {
    m_pMainWnd->SetTitle(wxString::FromUTF8(MainWindowCaption(m_pDocument->GetTitle())));
    m_pMainWnd->m_pGuideView->OnInitialUpdate();
    m_pMainWnd->m_pProgrammingView->OnInitialUpdate();
}

void CLumoStudioApp::ShowBrowserFailure() {
    ShowMessageBox(FindString(res::kStrBrowserInitFailed), MessageBoxIcon::None);
}

void CLumoStudioApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd);
    about.ShowModal();
}

void CLumoStudioApp::OnHelpContents() { ShellOpen(GetModuleDir() + "LumoStudio.chm"); }

void CLumoStudioApp::CompileAndRun(const ScriptText& editor) {
    if (g_pCompilerBridge) g_pCompilerBridge->CompileAndRun(editor);
}

void CLumoStudioApp::MakeExecutable(const ScriptText& editor) {
    if (g_pCompilerBridge) g_pCompilerBridge->MakeExecutable(editor);
}
