#include "CMainFrame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/stc/stc.h>

#include "CLineWnd.h"
#include "CLumoStudioView.h"
#include "CProgrammingView.h"
#include "CommandReference.h"
#include "DepartureMark.h"
#include "ExpectedScript.h"
#include "GetModuleDir.h"
#include "HelpWindow.h"
#include "HspCompilerBridge.h"
#include "LockKeys.h"
#include "NativeToolbar.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "ScriptCheck.h"
#include "ScriptCheckMessage.h"
#include "ScriptMessages.h"
#include "ShowNotice.h"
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

// The compiler bridge outlives the frame, whose check it must no longer call.
CMainFrame::~CMainFrame() {
    m_compiler.SetFailureNote({});
    m_compiler.SetFailureHeard({});
}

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
    for (int command : CProgrammingView::ScriptCommands())
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { m_pProgrammingView->RunScriptCommand(command); }, WxId(command));
    Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, WxId(res::kCmdNextPane));
    Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, WxId(res::kCmdPrevPane));
    Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, WxId(res::kCmdViewToolbar));
    Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, WxId(res::kCmdViewStatusBar));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleBar, this, WxId(res::kCmdViewToolbar));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleBar, this, WxId(res::kCmdViewStatusBar));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_pGuideView->GoHome(); }, WxId(res::kCmdGoHome));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_saveWorkNow) m_saveWorkNow();
        ShowCompileReport(m_compiler.CompileAndRun(*m_pProgrammingView));
        WatchRun();
    }, WxId(res::kCmdCompileAndRun));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_saveWorkNow) m_saveWorkNow();
        ShowCompileReport(m_compiler.MakeExecutable(*m_pProgrammingView));
    }, WxId(res::kCmdMakeExecutable));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, WxId(res::kCmdAppExit));
    Bind(wxEVT_MENU, &CMainFrame::OnCheckScript, this, WxId(res::kCmdCheckScript));
    m_compiler.SetFailureNote([this](const std::string& script) { return CheckOnCompileFailure(script); });
    // The bar names the failure while its box is up.
    m_compiler.SetFailureHeard([this](const std::vector<ScriptMessage>& messages) {
        if (!messages.empty()) TellStatus(StatusEvent::ScriptFailed, messages.front().text);
    });
    // A departure's mark is about the text as it was checked.
    m_pProgrammingView->TextCtrl().Bind(wxEVT_STC_CHANGE, [this](wxStyledTextEvent& event) {
        event.Skip();
        MarkDeparture(std::nullopt);
        TellStatus(StatusEvent::Edited);
    });
    // F1 on a command opens its page; on anything else, the contents.
    m_pProgrammingView->SetHelpHandler([this](const std::string& name) {
        const CommandReference* reference = FindCommandReference(name);
        if (reference)
            OpenHelp(this, GetModuleDir(), CommandPageFile(*reference));
        return reference != nullptr;
    });
    m_pProgrammingView->SetProblemHandler([this](const std::string& first) {
        TellStatus(first.empty() ? StatusEvent::ProblemsGone : StatusEvent::ProblemSeen, first);
    });
    m_pProgrammingView->SetStepHandler([this](std::int32_t mode, bool done) {
        TellStatus(done ? StepCarriedOutEvent(mode) : StatusEvent::StepTakenBack);
    });
    m_runWatch.SetOwner(this);
    Bind(wxEVT_TIMER, &CMainFrame::OnRunWatch, this, m_runWatch.GetId());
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
    ShowStatusText(LoadStringResource(res::kStrIdleMessage).utf8_string());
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

void CMainFrame::ShowCompileReport(const CompileReport& report) {
    if (report.compiled) {
        m_pProgrammingView->ClearFaultLine();
        TellStatus(StatusEvent::Compiled);
    }
    ShowScriptFault(report.messages);
}

void CMainFrame::ShowScriptFault(const std::vector<ScriptMessage>& messages) {
    if (messages.empty()) return;
    if (const ScriptMessage* failing = FirstFailingLine(messages)) m_pProgrammingView->ShowFaultLine(failing->line - 1);
    TellStatus(StatusEvent::ScriptFailed, messages.front().text);
}

constexpr int kRunWatchMs = 200;

// The run-time program leaves its fault as the game ends, the game's watcher
// a crash; a look five times a second finds it while the user still looks
// for what happened. A fault without a line marks none and leaves the caret.
void CMainFrame::WatchRun() {
    if (m_compiler.WatchingRun()) m_runWatch.Start(kRunWatchMs);
}

// A game that stopped answering is offered to be ended; the look pauses
// while a box is open, so that no second box comes over it.
void CMainFrame::OnRunWatch(wxTimerEvent&) {
    m_runWatch.Stop();
    m_compiler.WatchGameAnswers();
    if (const std::optional<ScriptMessage> fault = m_compiler.TakeRunFault()) ShowScriptFault({*fault});
    if (m_compiler.WatchingRun()) m_runWatch.Start(kRunWatchMs);
}

void CMainFrame::InitialUpdateFrame() {
    m_pGuideView->OnInitialUpdate();
    m_pProgrammingView->OnInitialUpdate();
    TellStatus(StatusEvent::WorkShown);
}

ScriptText& CMainFrame::Script() const { return *m_pProgrammingView; }

void CMainFrame::ShowWorkFrame() {
    m_pGuideView->ShowWork();
    m_pProgrammingView->OnInitialUpdate();
    TellStatus(StatusEvent::WorkShown);
}

void CMainFrame::SetWorkHandlers(std::function<void(bool)> changed, std::function<void()> saveNow) {
    m_workChanged = std::move(changed);
    m_saveWorkNow = std::move(saveNow);
    m_pProgrammingView->SetChangeHandler([this] { m_workChanged(true); });
}

void CMainFrame::GuideNavigated(const RouteAnswer& answer) {
    ScrollEditorToArrow();
    if (!answer.step) return;
    if (m_workChanged) m_workChanged(answer.marksLines);
    TellStatus(StatusEvent::StepRecorded);
}

// The guide view is made before the editor, and its web view may announce a
// navigation in between.
void CMainFrame::ScrollEditorToArrow() {
    if (m_pProgrammingView) m_pProgrammingView->ScrollToArrow();
}

void CMainFrame::TellStatus(StatusEvent event, const std::string& words) {
    const StatusChange change = StatusAfter(m_statusShownBy, event, words);
    if (change.show) {
        m_statusShownBy = event;
        ShowStatusText(change.text);
    } else if (change.clear) {
        m_statusShownBy = StatusEvent::Started;
        ShowStatusText(LoadStringResource(res::kStrIdleMessage).utf8_string());
    }
}

void CMainFrame::SetStatusText(const std::string& text) { TellStatus(StatusEvent::GuideSaid, text); }

void CMainFrame::ShowStatusText(const std::string& text) {
    m_statusMessage = text;
    wxFrame::SetStatusText(FromUtf8(text), 0);
    m_wndStatusBar->Update();
}

std::string CMainFrame::StatusText() const { return m_statusMessage; }

// The prompt of a highlighted menu item or toolbar button, and once nothing
// is highlighted the message it covered: the idle text, or a message that
// still holds, such as the line a compile failed at.
void CMainFrame::DoGiveHelp(const wxString& help, bool show) {
    if (!m_wndStatusBar) return;
    wxFrame::SetStatusText(show ? help : FromUtf8(m_statusMessage), 0);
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

void CMainFrame::OnCheckScript(wxCommandEvent&) {
    const ScriptFinding finding = CheckScript(m_pProgrammingView->GetText(), ExpectedScriptOf(m_guide));
    if (finding.same) {
        MarkDeparture(std::nullopt);
        TellStatus(StatusEvent::CheckSaidSame, kScriptAsGuided);
        return;
    }
    TellStatus(StatusEvent::CheckDeparted);
    m_pProgrammingView->ScrollToLine(finding.line);
    MarkDeparture(finding.line);
    MessageBoxNotice().ShowNotice(DepartureMessage(finding));
}

// A failed compile marks the departure too, and leaves the scrolling to
// the compiler's own message.
std::string CMainFrame::CheckOnCompileFailure(const std::string& script) {
    const ScriptFinding finding = CheckScript(script, ExpectedScriptOf(m_guide));
    MarkDeparture(finding.same ? std::nullopt : std::optional<std::int32_t>(finding.line));
    return CompileFailureNote(finding);
}

void CMainFrame::MarkDeparture(std::optional<std::int32_t> line) {
    CLineWnd& margin = m_pProgrammingView->LineWindow();
    const bool marked = std::any_of(margin.GetLineMarks().begin(), margin.GetLineMarks().end(),
                                    [](const LineMark& mark) { return mark.kind == LineMarkKind::Departure; });
    if (line || marked)
        margin.SetLineMarks(WithDepartureMark(margin.GetLineMarks(), line));
}
