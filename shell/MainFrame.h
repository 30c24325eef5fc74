#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <wx/frame.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "DividerProportion.h"
#include "StatusTexts.h"

class GuideNavigatedEvent;
class GuideView;
class ScriptEditor;
class GuideState;
class HspCompilerBridge;
class ScriptText;
struct CompileReport;
struct ScriptMessage;

// The main window: menu, toolbar, status bar, and a splitter with the guide
// on the left and the script editor on the right. It hands each pane what it
// works with: both get the guide state; what the guide says it did rises to
// the frame as events, on which the frame moves the editor and the status
// bar; the HSP commands give the editor's text to the compiler bridge.
class MainFrame : public wxFrame {
public:
    // The guide state and the compiler bridge outlive the frame.
    MainFrame(GuideState& guide, HspCompilerBridge& compiler);
    // Builds the window with its panes; false when any part of it fails.
    bool Create();
    // False when Create could not make the guide's web view.
    bool HasGuideView() const { return m_guideView != nullptr; }

    // The application makes this frame its main window once the first
    // document has started in it.
    void BecomeMainWindow();
    bool IsMainWindow() const { return m_isMainWindow && GetHandle(); }
    // Both panes' start, at start-up and after every new or opened document.
    void StartPanes();
    // The editor's text, which a new document empties.
    ScriptText& Script() const;
    ScriptEditor& Editor() const { return *m_scriptEditor; }
    // The panes of a work read back: the guide keeps its state and goes home.
    void ShowWorkInPanes();
    // `changed` hears of every change to the work, an edit or a guide step
    // (`marksDocument` false for a menu page's step, which changes nothing
    // the user made); `saveNow` keeps the work before a compile.
    void SetWorkHandlers(std::function<void(bool marksDocument)> changed, std::function<void()> saveNow);

    // The status bar after an event, as the table of status texts has it;
    // `words` are the event's own (a path, a message).
    void TellStatus(StatusEvent event, const std::string& words = {});


private:
    GuideState& m_guide;
    HspCompilerBridge& m_compiler;
    bool m_isMainWindow = false;

    wxSplitterWindow* m_paneSplitter = nullptr;
    GuideView* m_guideView = nullptr;
    ScriptEditor* m_scriptEditor = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxToolBar* m_toolBar = nullptr;

    bool CreatePanes();
    bool MakeToolBar();
    bool MakeStatusBar();
    void DoGiveHelp(const wxString& help, bool show) override;

    // What the guide view tells of itself: a navigation it routed, its own
    // words, the clipboard it emptied, its home page shown.
    void OnGuideNavigated(GuideNavigatedEvent& event);
    void OnGuideStatus(wxCommandEvent& event);
    void OnGuideClipboardEmptied(wxCommandEvent& event);
    void ScrollEditorToArrow();

    void OnSplitterSize(wxSizeEvent& event);
    void OnDividerMoved(wxSplitterEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnEditCommand(wxCommandEvent& event);
    void OnNextPane(wxCommandEvent& event);
    void OnToggleBar(wxCommandEvent& event);
    void OnUpdateToggleBar(wxUpdateUIEvent& event);
    void UpdateLockIndicators();
    void ShowStatusText(const std::string& text);
    // What a compile came to: a success takes the failing line's mark away,
    // a failure shows its box (with what the script check adds), marks its
    // first line and repeats its first message below.
    void ShowCompileReport(const CompileReport& report);
    void ShowScriptFault(const std::vector<ScriptMessage>& messages);
    void WatchRun();
    void OnRunWatch(wxTimerEvent& event);

    // The script check: the editor's script against the one the guide led
    // to, its first departure marked in the margin.
    void OnCheckScript(wxCommandEvent& event);
    std::string CheckOnCompileFailure(const std::string& script);
    void MarkDeparture(std::optional<std::int32_t> line);

    // The pane that last had the focus receives cut, copy and paste.
    wxWindow* m_activePane = nullptr;
    wxTimer m_lockKeyPoll;
    // Looks out for the fault of the game the last run started.
    wxTimer m_runWatch;
    // The status text set last, which comes back once a prompt has gone,
    // and the event that put it up.
    std::string m_statusMessage;
    StatusEvent m_statusShownBy = StatusEvent::Started;
    // The divider's share of the width, kept through every resize until the
    // user drags the divider.
    DividerProportion m_divider;
    std::function<void(bool)> m_workChanged;
    std::function<void()> m_saveWorkNow;
};
