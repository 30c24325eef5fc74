#pragma once
#include <string>

#include <wx/frame.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "DividerProportion.h"

class CLumoStudioView;
class CProgrammingView;

// The main window: menu, toolbar, status bar, and a splitter with the guide
// on the left and the script editor on the right.
class CMainFrame : public wxFrame {
public:
    CMainFrame();
    // Builds the window with its panes; false when any part of it fails.
    bool Create();

    // Shows a text in the status bar's message pane at once.
    void SetStatusText(const std::string& text);
    using wxFrame::SetStatusText;
    // The text of the status bar's message pane.
    std::string StatusText() const;

    wxSplitterWindow* m_wndSplitter = nullptr;
    CLumoStudioView* m_pGuideView = nullptr;
    CProgrammingView* m_pProgrammingView = nullptr;
    wxStatusBar* m_wndStatusBar = nullptr;
    wxToolBar* m_wndToolBar = nullptr;

private:
    bool OnCreateClient();
    bool CreateToolBarResource();
    bool CreateStatusBarResource();
    void DoGiveHelp(const wxString& help, bool show) override;

    void OnSplitterSize(wxSizeEvent& event);
    void OnDividerMoved(wxSplitterEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnEditCommand(wxCommandEvent& event);
    void OnNextPane(wxCommandEvent& event);
    void OnToggleBar(wxCommandEvent& event);
    void OnUpdateToggleBar(wxUpdateUIEvent& event);
    void UpdateLockIndicators();

    // The pane that last had the focus receives cut, copy and paste.
    wxWindow* m_pActivePane = nullptr;
    wxTimer m_lockKeyPoll;
    // The divider's share of the width, kept through every resize until the
    // user drags the divider.
    DividerProportion m_divider;
};
