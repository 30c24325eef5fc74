#pragma once
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/cmdline.h>

#include "DesktopSession.h"
#include "ShowNotice.h"

class CLumoStudioDoc;
class CMainFrame;
class GuideState;
class HspCompilerBridge;
class ScriptText;

// The application's compiler bridge while it lives.
extern HspCompilerBridge* g_pCompilerBridge;

// Owns what lives for the whole run and hands it down: the frame gets the
// guide state and the compiler bridge and passes them on to its panes; the
// document gets the guide state, and the editor's text once a document
// shows in the main window.
class CLumoStudioApp : public wxApp {
public:
    CLumoStudioApp();
    ~CLumoStudioApp() override;

    bool OnInit() override;
    int OnRun() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Opens a document with the file, as a dropped file, the command line or
    // a later start asks: the file is not read; its name becomes the title
    // and heads the recent files, and the guide starts again.
    bool OpenDocumentFile(const std::string& path);

private:
    bool OnFileNew();
    bool CreateDocumentFrame(CMainFrame*& created);
    void MakeMainWindow(CMainFrame* frame);
    ScriptText* ShownScript() const;
    void OnAppAbout();
    void OnHelpContents();
    void InitialUpdateFrame();
    void ShowBrowserFailure();

    MessageBoxNotice m_notice;
    // Made at start-up in this order and freed in the destructor, once the
    // frame and the document are gone; g_pCompilerBridge and g_guideState
    // point at them meanwhile.
    std::unique_ptr<HspCompilerBridge> m_pCompilerBridge;
    std::unique_ptr<GuideState> m_pGuideState;
    std::unique_ptr<CLumoStudioDoc> m_pDocument;
    // Owned by wx as every top-level window, which deletes it after it
    // closes and before the application object goes.
    CMainFrame* m_pMainWnd = nullptr;
    std::unique_ptr<DesktopSession> m_pDesktop;
    // The file named on the command line, empty when none.
    std::string m_commandLineFile;
    // This start gave its file to a copy already running and ends at once.
    bool m_bHandedOver = false;
};

wxDECLARE_APP(CLumoStudioApp);
