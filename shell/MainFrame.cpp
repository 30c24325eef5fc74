#include "MainFrame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/stc/stc.h>

#include "LineMargin.h"
#include "FragmentCopy.h"
#include "GuideEvents.h"
#include "GuideView.h"
#include "ScriptEditor.h"
#include "CommandReference.h"
#include "DepartureMark.h"
#include "ExpectedScript.h"
#include "ProgramFolder.h"
#include "HelpWindow.h"
#include "HspCompilerBridge.h"
#include "LockKeys.h"
#include "NativeToolbar.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "ScriptCheck.h"
#include "ScriptCheckMessage.h"
#include "ScriptMessages.h"
#include "Notice.h"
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

MainFrame::MainFrame(GuideState& guide, HspCompilerBridge& compiler) : m_guide(guide), m_compiler(compiler) {}

bool MainFrame::Create() {
    if (!wxFrame::Create(nullptr, wxID_ANY, FromUtf8(DocTemplateField(0)), wxDefaultPosition, DefaultFrameSize()))
        return false;
    SetIcons(LoadIconResource(res::kMainFrame));
    SetMenuBar(CreateMenuBarResource(res::kMainFrame, {res::kCmdViewToolbar, res::kCmdViewStatusBar}));
    SetAcceleratorTable(CreateAcceleratorResource(res::kMainFrame));
    if (!CreatePanes() || !MakeToolBar() || !MakeStatusBar()) return false;

    Bind(wxEVT_CHILD_FOCUS, &MainFrame::OnChildFocus, this);
    for (int command : {res::kCmdEditCut, res::kCmdEditCopy, res::kCmdEditPaste})
        Bind(wxEVT_MENU, &MainFrame::OnEditCommand, this, WxId(command));
    for (int command : ScriptEditor::ScriptCommands())
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { m_scriptEditor->RunScriptCommand(command); }, WxId(command));
    Bind(wxEVT_MENU, &MainFrame::OnNextPane, this, WxId(res::kCmdNextPane));
    Bind(wxEVT_MENU, &MainFrame::OnNextPane, this, WxId(res::kCmdPrevPane));
    Bind(wxEVT_MENU, &MainFrame::OnToggleBar, this, WxId(res::kCmdViewToolbar));
    Bind(wxEVT_MENU, &MainFrame::OnToggleBar, this, WxId(res::kCmdViewStatusBar));
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateToggleBar, this, WxId(res::kCmdViewToolbar));
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateToggleBar, this, WxId(res::kCmdViewStatusBar));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_guideView->GoHome(); }, WxId(res::kCmdGoHome));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_saveWorkNow) m_saveWorkNow();
        ShowCompileReport(m_compiler.CompileAndRun(*m_scriptEditor));
        WatchRun();
    }, WxId(res::kCmdCompileAndRun));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_saveWorkNow) m_saveWorkNow();
        ShowCompileReport(m_compiler.MakeExecutable(*m_scriptEditor));
    }, WxId(res::kCmdMakeExecutable));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, WxId(res::kCmdAppExit));
    Bind(wxEVT_MENU, &MainFrame::OnCheckScript, this, WxId(res::kCmdCheckScript));
    // A departure's mark is about the text as it was checked.
    m_scriptEditor->TextCtrl().Bind(wxEVT_STC_CHANGE, [this](wxStyledTextEvent& event) {
        event.Skip();
        MarkDeparture(std::nullopt);
        TellStatus(StatusEvent::Edited);
    });
    // F1 on a command opens its page; on anything else, the contents.
    m_scriptEditor->SetHelpHandler([this](const std::string& name) {
        const CommandReference* reference = FindCommandReference(name);
        if (reference)
            OpenHelp(this, ProgramFolder(), CommandPageFile(*reference));
        return reference != nullptr;
    });
    m_scriptEditor->SetProblemHandler([this](const std::string& first) {
        TellStatus(first.empty() ? StatusEvent::ProblemsGone : StatusEvent::ProblemSeen, first);
    });
    m_scriptEditor->SetStepHandler([this](std::int32_t mode, bool done) {
        TellStatus(done ? StepCarriedOutEvent(mode) : StatusEvent::StepTakenBack);
    });
    m_runWatch.SetOwner(this);
    Bind(wxEVT_TIMER, &MainFrame::OnRunWatch, this, m_runWatch.GetId());
    return true;
}

bool MainFrame::CreatePanes() {
    m_paneSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    Bind(EVT_GUIDE_NAVIGATED, &MainFrame::OnGuideNavigated, this);
    Bind(EVT_GUIDE_STATUS, &MainFrame::OnGuideStatus, this);
    Bind(EVT_GUIDE_CLIPBOARD_EMPTIED, &MainFrame::OnGuideClipboardEmptied, this);
    Bind(EVT_GUIDE_WENT_HOME, [this](wxCommandEvent&) { ScrollEditorToArrow(); });
    auto* guide = new GuideView(m_guide);
    if (!guide->Create(m_paneSplitter, wxID_ANY)) {
        guide->Destroy();
        return false;
    }
    m_guideView = guide;
    m_scriptEditor = new ScriptEditor(m_paneSplitter, m_guide);
    m_paneSplitter->SplitVertically(m_guideView, m_scriptEditor, GetSize().GetWidth() / 2);
    m_paneSplitter->Bind(wxEVT_SIZE, &MainFrame::OnSplitterSize, this);
    m_paneSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &MainFrame::OnDividerMoved, this);
    m_activePane = m_guideView;
    return true;
}

bool MainFrame::MakeToolBar() {
    m_toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
    if (!m_toolBar) return false;
    m_toolBar->SetToolBitmapSize(wxSize(kToolbarImageSize, kToolbarImageSize));
    const std::vector<wxBitmap> images = LoadToolbarImages(res::kMainFrame);
    std::size_t image = 0;
    for (const ToolbarButton& button : MainToolbar()) {
        if (button.command == 0) {
            m_toolBar->AddSeparator();
            continue;
        }
        const wxBitmap bitmap = image < images.size() ? images[image++] : wxBitmap();
        m_toolBar->AddTool(WxId(button.command), wxString::FromUTF8(button.label), bitmap,
                              FromUtf8(TooltipOf(button.command)));
        m_toolBar->SetToolLongHelp(WxId(button.command), FromUtf8(StatusPromptOf(button.command)));
    }
    if (!m_toolBar->Realize()) return false;
    SizeButtonsLikeFirst(*m_toolBar);
    return true;
}

bool MainFrame::MakeStatusBar() {
    m_statusBar = CreateStatusBar(1 + int(std::size(kIndicators)));
    if (!m_statusBar) return false;
    int widths[1 + std::size(kIndicators)] = {-1};
    for (const Indicator& indicator : kIndicators) {
        const int text = m_statusBar->GetTextExtent(LoadStringResource(indicator.resource)).GetWidth();
        widths[indicator.field] = text + 2 * m_statusBar->GetCharWidth();
    }
    m_statusBar->SetStatusWidths(int(std::size(widths)), widths);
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

void MainFrame::UpdateLockIndicators() {
    const LockKeyState keys = CurrentLockKeys();
    for (const Indicator& indicator : kIndicators) {
        const wxString text = keys.*indicator.on ? LoadStringResource(indicator.resource) : wxString();
        if (m_statusBar->GetStatusText(indicator.field) != text) m_statusBar->SetStatusText(text, indicator.field);
    }
}

void MainFrame::ShowCompileReport(const CompileReport& report) {
    if (report.failed) {
        // The bar names the failure while its box is up.
        if (!report.messages.empty()) TellStatus(StatusEvent::ScriptFailed, report.messages.front().text);
        MessageBoxNotice().ShowPlain(report.failureText + CheckOnCompileFailure(m_scriptEditor->GetText()));
    }
    if (report.compiled) {
        m_scriptEditor->ClearFaultLine();
        TellStatus(StatusEvent::Compiled);
    }
    ShowScriptFault(report.messages);
}

void MainFrame::ShowScriptFault(const std::vector<ScriptMessage>& messages) {
    if (messages.empty()) return;
    if (const ScriptMessage* failing = FirstFailingLine(messages)) m_scriptEditor->ShowFaultLine(failing->line - 1);
    TellStatus(StatusEvent::ScriptFailed, messages.front().text);
}

constexpr int kRunWatchMs = 200;

// The run-time program leaves its fault as the game ends, the game's watcher
// a crash; a look five times a second finds it while the user still looks
// for what happened. A fault without a line marks none and leaves the caret.
void MainFrame::WatchRun() {
    if (m_compiler.WatchingRun()) m_runWatch.Start(kRunWatchMs);
}

// A game that stopped answering is offered to be ended; the look pauses
// while a box is open, so that no second box comes over it.
void MainFrame::OnRunWatch(wxTimerEvent&) {
    m_runWatch.Stop();
    m_compiler.WatchGameAnswers();
    if (const std::optional<ScriptMessage> fault = m_compiler.TakeRunFault()) ShowScriptFault({*fault});
    if (m_compiler.WatchingRun()) m_runWatch.Start(kRunWatchMs);
}

void MainFrame::StartPanes() {
    m_guideView->StartNewGuide();
    m_scriptEditor->StartAfresh();
    TellStatus(StatusEvent::WorkShown);
}

ScriptText& MainFrame::Script() const { return *m_scriptEditor; }

void MainFrame::ShowWorkInPanes() {
    m_guideView->ShowWork();
    m_scriptEditor->StartAfresh();
    TellStatus(StatusEvent::WorkShown);
}

void MainFrame::SetWorkHandlers(std::function<void(bool)> changed, std::function<void()> saveNow) {
    m_workChanged = std::move(changed);
    m_saveWorkNow = std::move(saveNow);
    m_scriptEditor->SetChangeHandler([this] { m_workChanged(true); });
}

void MainFrame::BecomeMainWindow() {
    m_isMainWindow = true;
    if (m_guideView) m_guideView->BecomeMainWindowPane();
}

void MainFrame::OnGuideNavigated(GuideNavigatedEvent& event) {
    const RouteAnswer& answer = event.Answer();
    ScrollEditorToArrow();
    if (!answer.step) return;
    if (m_workChanged) m_workChanged(answer.marksLines);
    TellStatus(StatusEvent::StepRecorded);
}

// The guide view is made before the editor, and its web view may announce a
// navigation in between.
void MainFrame::ScrollEditorToArrow() {
    if (m_scriptEditor) m_scriptEditor->ScrollToArrow();
}

void MainFrame::TellStatus(StatusEvent event, const std::string& words) {
    const StatusChange change = StatusAfter(m_statusShownBy, event, words);
    if (change.show) {
        m_statusShownBy = event;
        ShowStatusText(change.text);
    } else if (change.clear) {
        m_statusShownBy = StatusEvent::Started;
        ShowStatusText(LoadStringResource(res::kStrIdleMessage).utf8_string());
    }
}

void MainFrame::OnGuideStatus(wxCommandEvent& event) { TellStatus(StatusEvent::GuideSaid, event.GetString().utf8_string()); }

// The copy message tells what the clipboard holds, so it goes with it.
void MainFrame::OnGuideClipboardEmptied(wxCommandEvent&) {
    if (m_statusMessage == kCopiedStatusText) TellStatus(StatusEvent::GuideSaid, std::string(FindString(res::kStrIdleMessage)));
}

void MainFrame::ShowStatusText(const std::string& text) {
    m_statusMessage = text;
    wxFrame::SetStatusText(FromUtf8(text), 0);
    m_statusBar->Update();
}

// The prompt of a highlighted menu item or toolbar button, and once nothing
// is highlighted the message it covered: the idle text, or a message that
// still holds, such as the line a compile failed at.
void MainFrame::DoGiveHelp(const wxString& help, bool show) {
    if (!m_statusBar) return;
    wxFrame::SetStatusText(show ? help : FromUtf8(m_statusMessage), 0);
}

// Runs before the splitter's own handling, which then lays the panes out at
// the position asked for here instead of moving the divider by its own rule.
void MainFrame::OnSplitterSize(wxSizeEvent& event) {
    event.Skip();
    m_paneSplitter->SetSashPosition(DividerPosition(m_divider, event.GetSize().GetWidth()), false);
}

// Only a drag moves the divider with this notice; the positions set on
// resizing come without it.
void MainFrame::OnDividerMoved(wxSplitterEvent& event) {
    event.Skip();
    const int width = m_paneSplitter->GetSize().GetWidth();
    if (width > 0) m_divider = {event.GetSashPosition(), width};
}

void MainFrame::OnChildFocus(wxChildFocusEvent& event) {
    event.Skip();
    for (wxWindow* window = event.GetWindow(); window; window = window->GetParent()) {
        if (window == m_guideView || window == m_scriptEditor) {
            m_activePane = window;
            return;
        }
    }
}

namespace {

template <class Pane>
void RunClipboardCommand(Pane& pane, int command) {
    switch (command) {
    case WxId(res::kCmdEditCut): pane.Cut(); break;
    case WxId(res::kCmdEditCopy): pane.Copy(); break;
    case WxId(res::kCmdEditPaste): pane.Paste(); break;
    }
}

}  // namespace

void MainFrame::OnEditCommand(wxCommandEvent& event) {
    if (m_activePane == m_scriptEditor)
        RunClipboardCommand(m_scriptEditor->TextCtrl(), event.GetId());
    else if (m_activePane == m_guideView)
        RunClipboardCommand(*m_guideView, event.GetId());
}

// With two panes the next and the previous pane are the same: the other one.
void MainFrame::OnNextPane(wxCommandEvent&) {
    if (m_activePane == m_guideView)
        m_scriptEditor->TextCtrl().SetFocus();
    else
        m_guideView->WebView()->SetFocus();
}

void MainFrame::OnToggleBar(wxCommandEvent& event) {
    wxWindow* bar = event.GetId() == WxId(res::kCmdViewToolbar) ? static_cast<wxWindow*>(m_toolBar) : m_statusBar;
    bar->Show(!bar->IsShown());
    SendSizeEvent();
}

void MainFrame::OnUpdateToggleBar(wxUpdateUIEvent& event) {
    const wxWindow* bar = event.GetId() == WxId(res::kCmdViewToolbar) ? static_cast<wxWindow*>(m_toolBar) : m_statusBar;
    event.Check(bar->IsShown());
}

void MainFrame::OnCheckScript(wxCommandEvent&) {
    const ScriptFinding finding = CheckScript(m_scriptEditor->GetText(), ExpectedScriptOf(m_guide));
    if (finding.same) {
        MarkDeparture(std::nullopt);
        TellStatus(StatusEvent::CheckSaidSame, kScriptAsGuided);
        return;
    }
    TellStatus(StatusEvent::CheckDeparted);
    m_scriptEditor->ScrollToLine(finding.line);
    MarkDeparture(finding.line);
    MessageBoxNotice().ShowNotice(DepartureMessage(finding));
}

// A failed compile marks the departure too, and leaves the scrolling to
// the compiler's own message.
std::string MainFrame::CheckOnCompileFailure(const std::string& script) {
    const ScriptFinding finding = CheckScript(script, ExpectedScriptOf(m_guide));
    MarkDeparture(finding.same ? std::nullopt : std::optional<std::int32_t>(finding.line));
    return CompileFailureNote(finding);
}

void MainFrame::MarkDeparture(std::optional<std::int32_t> line) {
    LineMargin& margin = m_scriptEditor->MarginView();
    const bool marked = std::any_of(margin.GetLineMarks().begin(), margin.GetLineMarks().end(),
                                    [](const LineMark& mark) { return mark.kind == LineMarkKind::Departure; });
    if (line || marked)
        margin.SetLineMarks(WithDepartureMark(margin.GetLineMarks(), line));
}
