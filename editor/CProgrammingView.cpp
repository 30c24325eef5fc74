#include "CProgrammingView.h"

#include <algorithm>
#include <chrono>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/settings.h>
#include <wx/stc/stc.h>

#include "ArrowScroll.h"
#include "CFindReplace.h"
#include "CLineWnd.h"
#include "CScriptEdit.h"
#include "GuideState.h"
#include "IncludesBeside.h"
#include "LatestStepFacts.h"
#include "LineMarginGeometry.h"
#include "Menus.h"
#include "ResourceIds.h"
#include "ScriptColours.h"
#include "ScriptTextLimit.h"
#include "TabStops.h"
#include "TypingCheckWorker.h"

namespace {

// The text starts this far right of the margin's right edge.
constexpr int kTextGap = 5;
// The editor's marker that follows a failing line; never drawn by the editor.
constexpr int kFaultMarker = 0;
// The first of the indicators Scintilla leaves to its container.
constexpr int kProblemIndicator = wxSTC_INDIC_CONTAINER;
// How long the pointer rests on an underline before its message shows.
constexpr int kDwellMs = 400;

// The check as the user types compiles as a compile from the HSP menu does,
// with the files the script includes read from the folder it compiles in.
TypedProblems CheckInWorkingFolder(const std::string& utf8) { return CheckTypedScript(utf8, IncludesBeside("")); }

// The edit commands of the resources and the toolkit's commands they run.
// The context menu's items keep the resource's numbers rather than the
// stock ones, which would add the stock shortcuts beside the labels.
struct EditCommand {
    int resourceCommand;
    int command;
};
constexpr EditCommand kEditCommands[] = {
    {res::kCmdEditCut, wxID_CUT},
    {res::kCmdEditCopy, wxID_COPY},
    {res::kCmdEditPaste, wxID_PASTE},
};

wxColour ToColour(Rgb rgb) { return wxColour(rgb.r, rgb.g, rgb.b); }

const std::vector<MenuItem>& ContextMenuItems() { return FindMenu(res::kEditorContextMenu).front().items; }

int WidestDigit(wxDC& dc) {
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, dc.GetTextExtent(wxString(digit)).x);
    return widest;
}

// Average width the way dialog units measure it: over the 52 Latin letters.
int AverageCharWidth(wxDC& dc) {
    const wxSize letters = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (letters.x / 26 + 1) / 2;
}

}  // namespace

CProgrammingView::CProgrammingView(wxWindow* parent, const GuideState& guide, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_guide(guide) {
    m_pEdit = new CScriptEdit(this, wxID_ANY, wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    for (int margin = 0; margin <= 4; ++margin)
        m_pEdit->SetMarginWidth(margin, 0);
    m_pEdit->SetMarginLeft(kTextGap);
    m_pEdit->SetWrapMode(wxSTC_WRAP_NONE);
    m_pEdit->SetEOLMode(wxSTC_EOL_CRLF);
    m_pEdit->SetPasteConvertEndings(true);
    // The last line may be scrolled up to the top of the view.
    m_pEdit->SetEndAtLastLine(false);
    m_pEdit->SetUseHorizontalScrollBar(true);
    m_pEdit->SetUseVerticalScrollBar(true);
    m_pEdit->UsePopUp(wxSTC_POPUP_NEVER);

    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_pEdit->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    m_pEdit->StyleSetForeground(wxSTC_STYLE_DEFAULT, *wxWHITE);
    m_pEdit->StyleSetBackground(wxSTC_STYLE_DEFAULT, *wxBLACK);
    m_pEdit->StyleClearAll();
    SetUpColours();
    m_pEdit->SetCaretForeground(*wxWHITE);
    m_pEdit->SetCaretLineVisible(true);
    m_pEdit->SetCaretLineBackground(ToColour(kCaretLineBackground));
    m_pEdit->CallTipSetBackground(ToColour(kCaretLineBackground));
    m_pEdit->CallTipSetForeground(*wxWHITE);
    m_find = std::make_unique<CFindReplace>(*m_pEdit);
    m_pEdit->MarkerDefine(kFaultMarker, wxSTC_MARK_EMPTY);
    m_pEdit->IndicatorSetStyle(kProblemIndicator, wxSTC_INDIC_SQUIGGLE);
    m_pEdit->IndicatorSetForeground(kProblemIndicator, ToColour(kProblemUnderline));
    m_pEdit->SetMouseDwellTime(kDwellMs);

    m_pLineWnd = new CLineWnd(this, m_pEdit, [this] { return ArrowFacts(); });
    m_font = font;
    ApplyFontMetrics(font);

    Bind(wxEVT_SIZE, &CProgrammingView::OnSize, this);
    m_pEdit->Bind(wxEVT_SIZE, &CProgrammingView::OnEditSize, this);
    m_pEdit->Bind(wxEVT_STC_CHANGE, &CProgrammingView::OnChange, this);
    m_pEdit->Bind(wxEVT_STC_MODIFIED, &CProgrammingView::OnModified, this);
    m_pEdit->Bind(wxEVT_STC_UPDATEUI, &CProgrammingView::OnUpdateUI, this);
    m_pEdit->Bind(wxEVT_STC_ZOOM, &CProgrammingView::OnZoom, this);
    m_pEdit->Bind(wxEVT_RIGHT_DOWN, &CProgrammingView::OnRightDown, this);
    m_pEdit->Bind(wxEVT_STC_DWELLSTART, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (event.GetPosition() >= 0 && m_checkSchedule.MarksHold())
            ShowProblemTip(MarkAt(m_problems, static_cast<std::size_t>(event.GetPosition())));
    });
    m_pEdit->Bind(wxEVT_STC_DWELLEND, [this](wxStyledTextEvent& event) {
        event.Skip();
        // The caret's own line keeps its message.
        if (!MarkOnLine(m_problems, m_pEdit->GetCurrentLine()))
            HideProblemTip();
    });
    m_checkTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CProgrammingView::OnCheckTimer, this, m_checkTimer.GetId());
    m_checker = std::make_unique<TypingCheckWorker>(CheckInWorkingFolder, [this](std::uint64_t version, TypedProblems problems) {
        CallAfter([this, version, problems = std::move(problems)] { ShowProblems(version, problems); });
    });
    // The margin is part of the editor to the user: the wheel over it scrolls the text.
    m_pLineWnd->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { m_pEdit->GetEventHandler()->ProcessEvent(event); });
    // On this system a middle click pastes the primary selection; the
    // editor ignores the middle button altogether.
    for (const auto type : {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK})
        m_pEdit->Bind(type, [](wxMouseEvent&) {});
    for (const int command : {wxID_CUT, wxID_COPY, wxID_PASTE})
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { RunEditCommand(command); }, command);
    for (const EditCommand& edit : kEditCommands)
        Bind(wxEVT_MENU, [this, command = edit.command](wxCommandEvent&) { RunEditCommand(command); }, WxId(edit.resourceCommand));
}

CProgrammingView::~CProgrammingView() = default;

void CProgrammingView::SetUpColours() {
    for (int style = 0; style < kScriptStyleCount; ++style)
        m_pEdit->StyleSetForeground(style, ToColour(ColourOf(static_cast<ScriptStyle>(style))));
}

const std::vector<int>& CProgrammingView::ScriptCommands() {
    static const std::vector<int> commands = {res::kCmdEditUndo,    res::kCmdEditRedo,    res::kCmdEditFind,
                                              res::kCmdEditFindNext, res::kCmdEditReplace, res::kCmdEditGoToLine};
    return commands;
}

void CProgrammingView::RunScriptCommand(int resourceCommand) {
    switch (resourceCommand) {
    case res::kCmdEditUndo: m_pEdit->Undo(); break;
    case res::kCmdEditRedo: m_pEdit->Redo(); break;
    case res::kCmdEditFind: m_find->Show(false); break;
    case res::kCmdEditFindNext: m_find->FindNext(); break;
    case res::kCmdEditReplace: m_find->Show(true); break;
    case res::kCmdEditGoToLine: GoToLine(); break;
    }
}

void CProgrammingView::SetHelpHandler(std::function<bool(const std::string&)> open) {
    m_pEdit->SetHelpHandler(std::move(open));
}

// The line stands where a line the script failed at would.
void CProgrammingView::GoToLine() {
    const long count = m_pEdit->GetLineCount();
    const long current = m_pEdit->GetCurrentLine() + 1;
    const long line = wxGetNumberFromUser(wxString::FromUTF8("移動先の行番号 (1 ～ ") + wxString::Format("%ld)", count),
                                          wxString::FromUTF8("行番号:"), wxString::FromUTF8("行へ移動"), current, 1,
                                          count, this);
    if (line < 1)
        return;
    const int target = static_cast<int>(line - 1);
    m_pEdit->GotoPos(m_pEdit->PositionFromLine(target));
    ScrollToLine(target);
    m_pEdit->SetFocus();
}

// The text grows and shrinks by points; the margin's numbers and arrow
// take the same font so that they keep to the text's lines.
void CProgrammingView::OnZoom(wxStyledTextEvent& event) {
    event.Skip();
    wxFont zoomed = m_font;
    zoomed.SetPointSize(std::max(1, m_font.GetPointSize() + m_pEdit->GetZoom()));
    ApplyFontMetrics(zoomed);
    LayOut();
    RepaintMargin();
}

// Text and margin share one font, so the margin's lines are the editor's lines.
void CProgrammingView::ApplyFontMetrics(const wxFont& font) {
    m_pLineWnd->SetFont(font);
    m_pLineWnd->m_nLineHeight = m_pEdit->TextHeight(0);
    wxClientDC dc(m_pEdit);
    dc.SetFont(font);
    m_pLineWnd->m_nDigitWidth = WidestDigit(dc);
    m_pEdit->SetTabWidth(TabWidthInSpaces(AverageCharWidth(dc), dc.GetTextExtent(" ").x));
}

void CProgrammingView::ScrollToArrow() {
    const ArrowScroll plan = PlanArrowScroll(ArrowFacts(), m_pEdit->GetFirstVisibleLine());
    if (plan.scroll)
        m_pEdit->LineScroll(0, plan.lines);
    if (plan.repaint)
        RepaintMargin();
}

void CProgrammingView::ScrollToLine(std::int32_t line) {
    const ArrowScroll plan = PlanLineScroll(line, m_pEdit->GetFirstVisibleLine());
    m_pEdit->LineScroll(0, plan.lines);
    RepaintMargin();
}

void CProgrammingView::OnInitialUpdate() {
    FollowLatestStep(true);
    RepaintMargin();
}

LatestStepFacts CProgrammingView::ArrowFacts() {
    FollowLatestStep();
    return m_progress.Shown();
}

// Every route records a step, so the history's length tells a new step
// from the same one, whatever its arrow.
void CProgrammingView::FollowLatestStep(bool anew) {
    const LatestStepFacts step = LatestStepFactsOf(m_guide);
    if (!anew && step == m_progress.Step() && m_guide.HistorySize() == m_followedSteps)
        return;
    m_progress.Start(step, m_guide.BuildSnippet(false));
    m_followedSteps = m_guide.HistorySize();
}

// Only an edit that adds or removes lines can carry a step out or move its
// arrow. The margin has been repainted for the new line count already.
void CProgrammingView::FollowEdit(const wxStyledTextEvent& event) {
    if (event.GetLinesAdded() == 0)
        return;
    FollowLatestStep();
    const LatestStepFacts before = m_progress.Shown();
    TextEdit edit;
    edit.inserted = (event.GetModificationType() & wxSTC_MOD_INSERTTEXT) != 0;
    edit.text = event.GetString().utf8_string();
    const int position = event.GetPosition();
    const int end = edit.inserted ? position + event.GetLength() : position;
    edit.line = m_pEdit->LineFromPosition(position);
    edit.atLineStart = position == m_pEdit->PositionFromLine(edit.line);
    edit.atLineEnd = end == m_pEdit->GetLineEndPosition(m_pEdit->LineFromPosition(end));
    m_progress.Apply(edit);
    const LatestStepFacts after = m_progress.Shown();
    if (after == before)
        return;
    m_pLineWnd->Refresh();
    if (after.done != before.done && m_stepDone)
        m_stepDone(m_progress.Step().mode, after.done);
}

void CProgrammingView::ShowFaultLine(std::int32_t line) {
    ClearFaultLine();
    line = std::clamp(line, 0, m_pEdit->GetLineCount() - 1);
    m_pEdit->GotoPos(m_pEdit->PositionFromLine(line));
    m_pEdit->LineScroll(0, LinesToStandBelowTop(line, m_pEdit->GetFirstVisibleLine()));
    m_faultMarker = m_pEdit->MarkerAdd(line, kFaultMarker);
    m_faultLineText = LineText(line);
    MarkFaultLine(line);
    m_pEdit->SetFocus();
}

void CProgrammingView::ClearFaultLine() {
    if (m_faultMarker < 0)
        return;
    m_pEdit->MarkerDeleteHandle(m_faultMarker);
    m_faultMarker = -1;
    m_faultLineText.clear();
    m_pLineWnd->SetLineMarks(WithMarksOfKind(m_pLineWnd->GetLineMarks(), LineMarkKind::CompileError, {}));
}

void CProgrammingView::MarkFaultLine(std::int32_t line) {
    m_pLineWnd->SetLineMarks(WithMarksOfKind(m_pLineWnd->GetLineMarks(), LineMarkKind::CompileError, {line}));
}

std::string CProgrammingView::LineText(int line) const {
    return m_pEdit->GetTextRange(m_pEdit->PositionFromLine(line), m_pEdit->GetLineEndPosition(line)).utf8_string();
}

// The editor's marker has moved with the line; an edit of the line itself
// (or its removal) ends the mark.
void CProgrammingView::FollowFaultLine() {
    const int line = m_pEdit->MarkerLineFromHandle(m_faultMarker);
    if (line < 0 || LineText(line) != m_faultLineText)
        ClearFaultLine();
    else
        MarkFaultLine(line);
}

std::string CProgrammingView::GetText() const { return m_pEdit->GetText().utf8_string(); }

void CProgrammingView::CheckWhenQuiet() {
    HideProblemTip();
    m_checkSchedule.Edited(TypingCheckSchedule::Clock::now());
    m_checkTimer.StartOnce(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TypingCheckSchedule::kQuiet).count()));
}

// A timer may ring a little early: it is set again for the rest.
void CProgrammingView::OnCheckTimer(wxTimerEvent&) {
    const auto now = TypingCheckSchedule::Clock::now();
    if (const std::optional<std::uint64_t> version = m_checkSchedule.Due(now)) {
        const wxCharBuffer raw = m_pEdit->GetTextRaw();
        m_checker->Submit(*version, std::string(raw.data(), static_cast<std::size_t>(m_pEdit->GetLength())));
    } else if (const auto wait = m_checkSchedule.UntilDue(now)) {
        m_checkTimer.StartOnce(1 + static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*wait).count()));
    }
}

void CProgrammingView::ShowProblems(std::uint64_t version, const TypedProblems& problems) {
    const TypingCheckSchedule::Answer answer = m_checkSchedule.Arrived(version, problems.first);
    if (!answer.shows)
        return;
    m_problems = problems.marks;
    m_pEdit->SetIndicatorCurrent(kProblemIndicator);
    m_pEdit->IndicatorClearRange(0, m_pEdit->GetLength());
    for (const ProblemMark& mark : m_problems)
        m_pEdit->IndicatorFillRange(static_cast<int>(mark.start), static_cast<int>(mark.length));
    // No tip springs up under the line being typed: the underline and the
    // status bar tell of it, and the tip waits for the caret or the pointer
    // to come onto the line.
    if (answer.tells && m_problemsHeard)
        m_problemsHeard(problems.first);
}

void CProgrammingView::ForgetProblems() {
    m_checkTimer.Stop();
    m_checkSchedule.Replaced();
    m_problems.clear();
    m_pEdit->SetIndicatorCurrent(kProblemIndicator);
    m_pEdit->IndicatorClearRange(0, m_pEdit->GetLength());
    HideProblemTip();
}

// A command's tip, shown while its line is typed, is not covered.
void CProgrammingView::ShowProblemTip(const ProblemMark* mark) {
    if (!mark || (m_pEdit->CallTipActive() && !m_problemTipShown))
        return;
    m_pEdit->CallTipShow(static_cast<int>(mark->start), wxString::FromUTF8(mark->message));
    m_problemTipShown = true;
}

// Only the problem's own tip: a command's tip stays while it is typed.
void CProgrammingView::HideProblemTip() {
    if (m_problemTipShown && m_pEdit->CallTipActive())
        m_pEdit->CallTipCancel();
    m_problemTipShown = false;
}

void CProgrammingView::ClearText() {
    m_bReplacingText = true;
    m_pEdit->ClearAll();
    m_pEdit->EmptyUndoBuffer();
    m_bReplacingText = false;
    ForgetProblems();
    FollowLatestStep(true);
}

void CProgrammingView::SetScript(const std::string& utf8) {
    m_bReplacingText = true;
    m_pEdit->SetText(wxString::FromUTF8(utf8.data(), utf8.size()));
    m_pEdit->EmptyUndoBuffer();
    m_pEdit->GotoPos(0);
    m_bReplacingText = false;
    ForgetProblems();
    FollowLatestStep(true);
}

void CProgrammingView::RepaintMargin() {
    m_pLineWnd->Refresh();
    m_pLineWnd->Update();
}

int CProgrammingView::MarginWidth() const {
    return LineMarginGeometry(m_pEdit->GetLineCount(), m_pLineWnd->m_nDigitWidth, m_pLineWnd->m_nTextLeft).width;
}

// The text control fills the pane right of the margin, whose width follows
// the script's line count.
void CProgrammingView::LayOut() {
    const wxSize client = GetClientSize();
    const int width = MarginWidth();
    m_pEdit->SetSize(width, 0, std::max(0, client.x - width), client.y);
    PlaceMargin();
}

// The margin is as tall as the text control's client area, so it numbers
// only what the text shows.
void CProgrammingView::PlaceMargin() {
    m_pLineWnd->SetSize(0, 0, MarginWidth(), m_pEdit->GetClientSize().y);
    m_pLineWnd->m_nTextTop = 0;
}

void CProgrammingView::OnSize(wxSizeEvent& event) {
    LayOut();
    RepaintMargin();
    event.Skip();
}

// The text control's client area shrinks and grows with its scroll bars.
void CProgrammingView::OnEditSize(wxSizeEvent& event) {
    event.Skip();
    PlaceMargin();
}

void CProgrammingView::OnChange(wxStyledTextEvent& event) {
    event.Skip();
    // Nothing is ever saved, so an edit must never count as unsaved work.
    m_pEdit->SetSavePoint();
    if (m_changed && !m_bReplacingText) m_changed();
    if (!m_bReplacingText) CheckWhenQuiet();
    const std::int32_t lineCount = m_pEdit->GetLineCount();
    if (lineCount == m_nLastLineCount)
        return;
    if (m_pLineWnd->GetSize().x != MarginWidth())
        LayOut();
    RepaintMargin();
    m_nLastLineCount = lineCount;
}

void CProgrammingView::OnModified(wxStyledTextEvent& event) {
    event.Skip();
    const bool textChanged = (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) != 0;
    if (m_faultMarker >= 0 && textChanged)
        FollowFaultLine();
    if (textChanged && !m_bReplacingText)
        FollowEdit(event);
    if (!(event.GetModificationType() & wxSTC_MOD_INSERTCHECK))
        return;
    const wxString inserted = event.GetString();
    const wxScopedCharBuffer insertion = inserted.utf8_str();
    const int length = m_pEdit->GetLength();
    // Characters never outnumber bytes: only a long text needs counting.
    if (static_cast<std::size_t>(length) + insertion.length() <= kScriptTextLimit)
        return;
    const auto held = static_cast<std::size_t>(m_pEdit->CountCharacters(0, length));
    const std::string fitted = FitInsertion(std::string(insertion.data(), insertion.length()), held);
    if (fitted.size() != insertion.length())
        m_pEdit->ChangeInsertion(static_cast<int>(fitted.size()), wxString::FromUTF8(fitted));
}

// The editor may tell of a scroll from inside its own paint, where painting
// another window at once would nest one paint in the other (GTK then
// crashes): the margin is only marked for the same round of painting.
void CProgrammingView::OnUpdateUI(wxStyledTextEvent& event) {
    event.Skip();
    if (event.GetUpdated() & wxSTC_UPDATE_V_SCROLL)
        m_pLineWnd->Refresh();
    // The caret come onto a line with a problem shows its message; gone
    // from it, the message goes.
    const int caretLine = m_pEdit->GetCurrentLine();
    if (caretLine == m_caretLine)
        return;
    m_caretLine = caretLine;
    if (!m_checkSchedule.MarksHold())
        return;
    const ProblemMark* mark = MarkOnLine(m_problems, caretLine);
    if (!mark)
        HideProblemTip();
    ShowProblemTip(mark);
}

void CProgrammingView::OnRightDown(wxMouseEvent& event) {
    wxMenu menu;
    for (const MenuItem& item : ContextMenuItems())
        menu.Append(WxId(item.command), wxString::FromUTF8(item.text));
    // Shown from the pane, so that the chosen command comes back to it.
    PopupMenu(&menu, m_pEdit->GetPosition() + event.GetPosition());
    event.Skip();
}

void CProgrammingView::RunEditCommand(int command) {
    switch (command) {
    case wxID_CUT: m_pEdit->Cut(); break;
    case wxID_COPY: m_pEdit->Copy(); break;
    case wxID_PASTE: m_pEdit->Paste(); break;
    }
}
