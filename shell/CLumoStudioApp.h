#pragma once
#include <memory>

#include <wx/app.h>

#include "ShowNotice.h"

class CLumoStudioDoc;
class CMainFrame;
class HspCompilerBridge;
class ScriptText;

// The compiler bridge of the run, created at start-up and freed with the
// document.
extern HspCompilerBridge* g_pCompilerBridge;

class CLumoStudioApp : public wxApp {
public:
    CLumoStudioApp();
    ~CLumoStudioApp() override;

    bool OnInit() override;
    int OnExit() override;

    // The main window, once the first document has been made; null before.
    CMainFrame* MainFrame() const { return m_pMainWnd; }

    // The HSP commands of the main frame.
    void CompileAndRun(const ScriptText& editor);
    void MakeExecutable(const ScriptText& editor);

private:
    bool OnFileNew();
    void OnAppAbout();
    void OnHelpContents();
    void InitialUpdateFrame();
    void ShowBrowserFailure();

    MessageBoxNotice m_notice;
    std::unique_ptr<CLumoStudioDoc> m_pDocument;
    CMainFrame* m_pMainWnd = nullptr;
};

wxDECLARE_APP(CLumoStudioApp);
