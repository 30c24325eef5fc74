#pragma once
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/cmdline.h>

#include "DesktopSession.h"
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
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The main window, once the first document has been made; null before.
    CMainFrame* MainFrame() const { return m_pMainWnd; }

    // The HSP commands of the main frame.
    void CompileAndRun(const ScriptText& editor);
    void MakeExecutable(const ScriptText& editor);

    // Opens a document with the file, as a dropped file, the command line or
    // a later start asks: the file is not read; its name becomes the title
    // and heads the recent files, and the guide starts again.
    bool OpenDocumentFile(const std::string& path);

private:
    bool OnFileNew();
    bool CreateDocumentFrame(CMainFrame*& created);
    void OnAppAbout();
    void OnHelpContents();
    void InitialUpdateFrame();
    void ShowBrowserFailure();

    MessageBoxNotice m_notice;
    std::unique_ptr<CLumoStudioDoc> m_pDocument;
    CMainFrame* m_pMainWnd = nullptr;
    std::unique_ptr<DesktopSession> m_pDesktop;
    // The file named on the command line, empty when none.
    std::string m_commandLineFile;
    // This start gave its file to a copy already running and ends at once.
    bool m_bHandedOver = false;
};

wxDECLARE_APP(CLumoStudioApp);
