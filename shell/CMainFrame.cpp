#include "CMainFrame.h"

#include <wx/display.h>
#include <wx/stc/stc.h>

#include "CLumoStudioView.h"
#include "CProgrammingView.h"
#include "HspCompilerBridge.h"
#include "LockKeys.h"
#include "NativeToolbar.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "StringTable.h"
#include "Toolbar.h"

namespace {

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

struct Indicator {
    int field;
    int resource;
    bool LockKeyState::*on;
};

const Indicator kIndicators[] = {
    {1, res::kIndicatorCaps, &LockKeyState::caps},
    {2, res::kIndicatorNum, &LockKeyState::num},
    {3, res::kIndicatorScroll, &LockKeyState::scroll},
};

// A fresh overlapped window gets about three quarters of the screen.
wxSize DefaultFrameSize() {
    const wxRect area = wxDisplay(0u).GetClientArea();
    return {area.width * 3 / 4, area.height * 3 / 4};
}

}  // namespace

CMainFrame::CMainFrame(GuideState& guide, HspCompilerBridge& compiler) : m_guide(guide), m_compiler(compiler) {}

bool CMainFrame::Create() {
    if (!wxFrame::Create(nullptr, wxID_ANY, FromUtf8(DocTemplateField(0)), wxDefaultPosition, DefaultFrameSize()))
        return false;
    SetIcons(LoadIconResource(res::kMainFrame));
    SetMenuBar(CreateMenuBarResource(res::kMainFrame, {res::kCmdViewToolbar, res::kCmdViewStatusBar}));
    SetAcceleratorTable(CreateAcceleratorResource(res::kMainFrame));
    if (!OnCreateClient() || !CreateToolBarResource() || !CreateStatusBarResource()) return false;

    Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
    for (int command : {res::kCmdEditCut, res::kCmdEditCopy, res::kCmdEditPaste})
        Bind(wxEVT_MENU, &CMainFrame::OnEditCommand, this, WxId(command));
    Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, WxId(res::kCmdNextPane));
    Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, WxId(res::kCmdPrevPane));
    Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, WxId(res::kCmdViewToolbar));
    Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, WxId(res::kCmdViewStatusBar));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleBar, this, WxId(res::kCmdViewToolbar));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleBar, this, WxId(res::kCmdViewStatusBar));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_pGuideView->GoHome(); }, WxId(res::kCmdGoHome));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_saveWorkNow) m_saveWorkNow();
        m_compiler.CompileAndRun(*m_pProgrammingView);
    }, WxId(res::kCmdCompileAndRun));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_saveWorkNow) m_saveWorkNow();
        m_compiler.MakeExecutable(*m_pProgrammingView);
    }, WxId(res::kCmdMakeExecutable));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, WxId(res::kCmdAppExit));
    return true;
}

bool CMainFrame::OnCreateClient() {
    m_wndSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    auto* guide = new CLumoStudioView(m_guide, *this);
    if (!guide->Create(m_wndSplitter, wxID_ANY)) {
        guide->Destroy();
        return false;
    }
    m_pGuideView = guide;
    m_pProgrammingView = new CProgrammingView(m_wndSplitter, m_guide);
    m_wndSplitter->SplitVertically(m_pGuideView, m_pProgrammingView, GetSize().GetWidth() / 2);
    m_wndSplitter->Bind(wxEVT_SIZE, &CMainFrame::OnSplitterSize, this);
    m_wndSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &CMainFrame::OnDividerMoved, this);
    m_pActivePane = m_pGuideView;
    return true;
}

bool CMainFrame::CreateToolBarResource() {
    m_wndToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
    if (!m_wndToolBar) return false;
    m_wndToolBar->SetToolBitmapSize(wxSize(kToolbarImageSize, kToolbarImageSize));
    const std::vector<wxBitmap> images = LoadToolbarImages(res::kMainFrame);
    std::size_t image = 0;
    for (const ToolbarButton& button : MainToolbar()) {
        if (button.command == 0) {
            m_wndToolBar->AddSeparator();
            continue;
        }
        const wxBitmap bitmap = image < images.size() ? images[image++] : wxBitmap();
        m_wndToolBar->AddTool(WxId(button.command), wxString::FromUTF8(button.label), bitmap,
                              FromUtf8(TooltipOf(button.command)));
        m_wndToolBar->SetToolLongHelp(WxId(button.command), FromUtf8(StatusPromptOf(button.command)));
    }
    if (!m_wndToolBar->Realize()) return false;
    SizeButtonsLikeFirst(*m_wndToolBar);
    return true;
}

bool CMainFrame::CreateStatusBarResource() {
    m_wndStatusBar = CreateStatusBar(1 + int(std::size(kIndicators)));
    if (!m_wndStatusBar) return false;
    int widths[1 + std::size(kIndicators)] = {-1};
    for (const Indicator& indicator : kIndicators) {
        const int text = m_wndStatusBar->GetTextExtent(LoadStringResource(indicator.resource)).GetWidth();
        widths[indicator.field] = text + 2 * m_wndStatusBar->GetCharWidth();
    }
    m_wndStatusBar->SetStatusWidths(int(std::size(widths)), widths);
    SetStatusBarPane(0);
    wxFrame::SetStatusText(LoadStringResource(res::kStrIdleMessage), 0);
    UpdateLockIndicators();
    // The indicators follow the keys while the program idles; a short timer
    // stands in for idle time, which does not come while nothing happens.
    m_lockKeyPoll.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateLockIndicators(); }, m_lockKeyPoll.GetId());
    m_lockKeyPoll.Start(250);
    return true;
}

void CMainFrame::UpdateLockIndicators() {
    const LockKeyState keys = CurrentLockKeys();
    for (const Indicator& indicator : kIndicators) {
        const wxString text = keys.*indicator.on ? LoadStringResource(indicator.resource) : wxString();
        if (m_wndStatusBar->GetStatusText(indicator.field) != text) m_wndStatusBar->SetStatusText(text, indicator.field);
    }
}

void CMainFrame::InitialUpdateFrame() {
    m_pGuideView->OnInitialUpdate();
    m_pProgrammingView->OnInitialUpdate();
}

ScriptText& CMainFrame::Script() const { return *m_pProgrammingView; }

void CMainFrame::ShowWorkFrame() {
    m_pGuideView->ShowWork();
    m_pProgrammingView->OnInitialUpdate();
}

void CMainFrame::SetWorkHandlers(std::function<void(bool)> changed, std::function<void()> saveNow) {
    m_workChanged = std::move(changed);
    m_saveWorkNow = std::move(saveNow);
    m_pProgrammingView->SetChangeHandler([this] { m_workChanged(true); });
}

void CMainFrame::GuideStepRecorded(bool marksLines) {
    if (m_workChanged) m_workChanged(marksLines);
}

// The guide view is made before the editor, and its web view may announce a
// navigation in between.
void CMainFrame::ScrollEditorToArrow() {
    if (m_pProgrammingView) m_pProgrammingView->ScrollToArrow();
}

void CMainFrame::SetStatusText(const std::string& text) {
    wxFrame::SetStatusText(FromUtf8(text), 0);
    m_wndStatusBar->Update();
}

std::string CMainFrame::StatusText() const { return m_wndStatusBar->GetStatusText(0).utf8_string(); }

// The prompt of a highlighted menu item or toolbar button, and the idle
// text once nothing is highlighted.
void CMainFrame::DoGiveHelp(const wxString& help, bool show) {
    if (!m_wndStatusBar) return;
    wxFrame::SetStatusText(show ? help : LoadStringResource(res::kStrIdleMessage), 0);
}

// Runs before the splitter's own handling, which then lays the panes out at
// the position asked for here instead of moving the divider by its own rule.
void CMainFrame::OnSplitterSize(wxSizeEvent& event) {
    event.Skip();
    m_wndSplitter->SetSashPosition(DividerPosition(m_divider, event.GetSize().GetWidth()), false);
}

// Only a drag moves the divider with this notice; the positions set on
// resizing come without it.
void CMainFrame::OnDividerMoved(wxSplitterEvent& event) {
    event.Skip();
    const int width = m_wndSplitter->GetSize().GetWidth();
    if (width > 0) m_divider = {event.GetSashPosition(), width};
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event) {
    event.Skip();
    for (wxWindow* window = event.GetWindow(); window; window = window->GetParent()) {
        if (window == m_pGuideView || window == m_pProgrammingView) {
            m_pActivePane = window;
            return;
        }
    }
}

namespace {

template <class Pane>
void RunEditCommand(Pane& pane, int command) {
    switch (command) {
    case WxId(res::kCmdEditCut): pane.Cut(); break;
    case WxId(res::kCmdEditCopy): pane.Copy(); break;
    case WxId(res::kCmdEditPaste): pane.Paste(); break;
    }
}

}  // namespace

void CMainFrame::OnEditCommand(wxCommandEvent& event) {
    if (m_pActivePane == m_pProgrammingView)
        RunEditCommand(m_pProgrammingView->TextCtrl(), event.GetId());
    else if (m_pActivePane == m_pGuideView)
        RunEditCommand(*m_pGuideView, event.GetId());
}

// With two panes the next and the previous pane are the same: the other one.
void CMainFrame::OnNextPane(wxCommandEvent&) {
    if (m_pActivePane == m_pGuideView)
        m_pProgrammingView->TextCtrl().SetFocus();
    else
        m_pGuideView->WebView()->SetFocus();
}

void CMainFrame::OnToggleBar(wxCommandEvent& event) {
    wxWindow* bar = event.GetId() == WxId(res::kCmdViewToolbar) ? static_cast<wxWindow*>(m_wndToolBar) : m_wndStatusBar;
    bar->Show(!bar->IsShown());
    SendSizeEvent();
}

void CMainFrame::OnUpdateToggleBar(wxUpdateUIEvent& event) {
    const wxWindow* bar = event.GetId() == WxId(res::kCmdViewToolbar) ? static_cast<wxWindow*>(m_wndToolBar) : m_wndStatusBar;
    event.Check(bar->IsShown());
}
