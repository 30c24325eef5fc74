#pragma once
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/timer.h>

#include "DesktopSession.h"
#include "RecoveryFile.h"
#include "Notice.h"
#include "WorkDocument.h"
#include "WorkSession.h"

class MainFrame;
class GuideState;
class HspCompilerBridge;
class ScriptText;
struct LoadedWork;

// Owns what lives for the whole run and hands it down: the frame gets the
// guide state and the compiler bridge and passes them on to its panes; the
// document gets the guide state, and the editor's text once a document
// shows in the main window.
class LumoStudioApp : public wxApp {
public:
    LumoStudioApp();
    ~LumoStudioApp() override;

    bool OnInit() override;
    int OnRun() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Opens a document with the file, as the Open command, a recent file, a
    // dropped file, the command line or a later start asks: the work it
    // holds takes the place of the current one (which is kept first), its
    // name becomes the title and heads the recent files. An empty file
    // becomes the document of the current work, read as nothing. A file
    // that cannot be read is told, and the current work stays as it is.
    bool OpenWorkFile(const std::string& path);

private:
    // The first call makes the document and the main window, showing the
    // restored work when there is one; every later one starts a new
    // document in them.
    bool NewDocument(const LoadedWork* restored = nullptr);
    // The start without a file: the work the recovery files' choice brings
    // back, or a new one.
    bool RestoreAtStart(const std::string& recoveryFolder);
    bool OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnSaveHspScript();
    void OnRestorableWork();

    // The work kept on disk, as the work session decides: the recovery file
    // a little after every change and at once before anything replaces or
    // ends the work; a document.
    Work WorkNow() const;
    void OnWorkChanged(bool marksDocument);
    void SaveRecovery();
    bool WriteDocument(const std::string& path);
    // Closing while the last write of the recovery file failed, and the
    // work has changes no document holds, asks first: save it elsewhere,
    // try the recovery file again, close anyway, or stay. False: stay,
    // with the work in the window.
    bool MayClose();
    // The work about to be replaced, unless its document holds it or it is
    // blank, is saved as a document of its own in the user's data folder;
    // false (and the user told) when that failed.
    bool KeepReplacedWork();
    void ShowLoadedWork(const LoadedWork& loaded, const std::string& documentPath);
    void NoteDocumentFile(const std::string& path);
    void UpdateCaption();
    // The document's file name, or untitled.
    std::string DocumentTitle() const;
    void RefreshRecentMenu();
    void ShowNotice(const std::string& text);
    bool CreateDocumentFrame(MainFrame*& created);
    // Every document after the first restarts the script shown (null for the
    // first) and the guide without asking; each works in the folder Default.
    void StartDocument(ScriptText* shownScript);
    void MakeMainWindow(MainFrame* frame);
    ScriptText* ShownScript() const;
    void OnAppAbout();
    void OnHelpContents();
    void StartPanes();
    void ShowBrowserFailure();

    MessageBoxNotice m_notice;
    // Made at start-up in this order and freed in the destructor, once the
    // frame is gone.
    std::unique_ptr<HspCompilerBridge> m_compilerBridge;
    std::unique_ptr<GuideState> m_guideState;
    // The first document has made the main window.
    bool m_documentWindowMade = false;
    // Owned by wx as every top-level window, which deletes it after it
    // closes and before the application object goes.
    MainFrame* m_mainFrame = nullptr;
    std::unique_ptr<DesktopSession> m_desktop;
    // The file named on the command line, empty when none.
    std::string m_commandLineFile;
    // This start gave its file to a copy already running and ends at once.
    bool m_handedOver = false;
    std::unique_ptr<RecoveryFile> m_ownRecoveryFile;
    // Keeps the work in the recovery file above.
    WorkSession m_session;
    wxTimer m_recoveryTimer;
    // Told once the main window shows.
    std::string m_startNotice;
    std::string m_startStatus;
};

wxDECLARE_APP(LumoStudioApp);
