#include "ScriptEditor.h"

#include <algorithm>
#include <chrono>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/settings.h>
#include <wx/stc/stc.h>

#include "ArrowScroll.h"
#include "FindReplace.h"
#include "LineMargin.h"
#include "ScriptTextControl.h"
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

ScriptEditor::ScriptEditor(wxWindow* parent, const GuideState& guide, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_guide(guide) {
    m_textControl = new ScriptTextControl(this, wxID_ANY, wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    for (int margin = 0; margin <= 4; ++margin)
        m_textControl->SetMarginWidth(margin, 0);
    m_textControl->SetMarginLeft(kTextGap);
    m_textControl->SetWrapMode(wxSTC_WRAP_NONE);
    m_textControl->SetEOLMode(wxSTC_EOL_CRLF);
    m_textControl->SetPasteConvertEndings(true);
    // The last line may be scrolled up to the top of the view.
    m_textControl->SetEndAtLastLine(false);
    m_textControl->SetUseHorizontalScrollBar(true);
    m_textControl->SetUseVerticalScrollBar(true);
    m_textControl->UsePopUp(wxSTC_POPUP_NEVER);

    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_textControl->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    m_textControl->StyleSetForeground(wxSTC_STYLE_DEFAULT, *wxWHITE);
    m_textControl->StyleSetBackground(wxSTC_STYLE_DEFAULT, *wxBLACK);
    m_textControl->StyleClearAll();
    SetUpColours();
    m_textControl->SetCaretForeground(*wxWHITE);
    m_textControl->SetCaretLineVisible(true);
    m_textControl->SetCaretLineBackground(ToColour(kCaretLineBackground));
    m_textControl->CallTipSetBackground(ToColour(kCaretLineBackground));
    m_textControl->CallTipSetForeground(*wxWHITE);
    m_find = std::make_unique<FindReplace>(*m_textControl);
    m_textControl->MarkerDefine(kFaultMarker, wxSTC_MARK_EMPTY);
    m_textControl->IndicatorSetStyle(kProblemIndicator, wxSTC_INDIC_SQUIGGLE);
    m_textControl->IndicatorSetForeground(kProblemIndicator, ToColour(kProblemUnderline));
    m_textControl->SetMouseDwellTime(kDwellMs);

    m_lineMargin = new LineMargin(this, m_textControl, [this] { return ArrowFacts(); });
    m_font = font;
    ApplyFontMetrics(font);

    Bind(wxEVT_SIZE, &ScriptEditor::OnSize, this);
    m_textControl->Bind(wxEVT_SIZE, &ScriptEditor::OnEditSize, this);
    m_textControl->Bind(wxEVT_STC_CHANGE, &ScriptEditor::OnChange, this);
    m_textControl->Bind(wxEVT_STC_MODIFIED, &ScriptEditor::OnModified, this);
    m_textControl->Bind(wxEVT_STC_UPDATEUI, &ScriptEditor::OnUpdateUI, this);
    m_textControl->Bind(wxEVT_STC_ZOOM, &ScriptEditor::OnZoom, this);
    m_textControl->Bind(wxEVT_RIGHT_DOWN, &ScriptEditor::OnRightDown, this);
    m_textControl->Bind(wxEVT_STC_DWELLSTART, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (event.GetPosition() >= 0 && m_checkSchedule.MarksHold())
            ShowProblemTip(MarkAt(m_problems, static_cast<std::size_t>(event.GetPosition())));
    });
    m_textControl->Bind(wxEVT_STC_DWELLEND, [this](wxStyledTextEvent& event) {
        event.Skip();
        // The caret's own line keeps its message.
        if (!MarkOnLine(m_problems, m_textControl->GetCurrentLine()))
            HideProblemTip();
    });
    m_checkTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &ScriptEditor::OnCheckTimer, this, m_checkTimer.GetId());
    m_checker = std::make_unique<TypingCheckWorker>(CheckInWorkingFolder, [this](std::uint64_t version, TypedProblems problems) {
        CallAfter([this, version, problems = std::move(problems)] { ShowProblems(version, problems); });
    });
    // The margin is part of the editor to the user: the wheel over it scrolls the text.
    m_lineMargin->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { m_textControl->GetEventHandler()->ProcessEvent(event); });
    // On this system a middle click pastes the primary selection; the
    // editor ignores the middle button altogether.
    for (const auto type : {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK})
        m_textControl->Bind(type, [](wxMouseEvent&) {});
    for (const int command : {wxID_CUT, wxID_COPY, wxID_PASTE})
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { RunEditCommand(command); }, command);
    for (const EditCommand& edit : kEditCommands)
        Bind(wxEVT_MENU, [this, command = edit.command](wxCommandEvent&) { RunEditCommand(command); }, WxId(edit.resourceCommand));
}

ScriptEditor::~ScriptEditor() = default;

void ScriptEditor::SetUpColours() {
    for (int style = 0; style < kScriptStyleCount; ++style)
        m_textControl->StyleSetForeground(style, ToColour(ColourOf(static_cast<ScriptStyle>(style))));
}

const std::vector<int>& ScriptEditor::ScriptCommands() {
    static const std::vector<int> commands = {res::kCmdEditUndo,    res::kCmdEditRedo,    res::kCmdEditFind,
                                              res::kCmdEditFindNext, res::kCmdEditReplace, res::kCmdEditGoToLine};
    return commands;
}

void ScriptEditor::RunScriptCommand(int resourceCommand) {
    switch (resourceCommand) {
    case res::kCmdEditUndo: m_textControl->Undo(); break;
    case res::kCmdEditRedo: m_textControl->Redo(); break;
    case res::kCmdEditFind: m_find->Show(false); break;
    case res::kCmdEditFindNext: m_find->FindNext(); break;
    case res::kCmdEditReplace: m_find->Show(true); break;
    case res::kCmdEditGoToLine: GoToLine(); break;
    }
}

void ScriptEditor::SetHelpHandler(std::function<bool(const std::string&)> open) {
    m_textControl->SetHelpHandler(std::move(open));
}

// The line stands where a line the script failed at would.
void ScriptEditor::GoToLine() {
    const long count = m_textControl->GetLineCount();
    const long current = m_textControl->GetCurrentLine() + 1;
    const long line = wxGetNumberFromUser(wxString::FromUTF8("移動先の行番号 (1 ～ ") + wxString::Format("%ld)", count),
                                          wxString::FromUTF8("行番号:"), wxString::FromUTF8("行へ移動"), current, 1,
                                          count, this);
    if (line < 1)
        return;
    const int target = static_cast<int>(line - 1);
    m_textControl->GotoPos(m_textControl->PositionFromLine(target));
    ScrollToLine(target);
    m_textControl->SetFocus();
}

// The text grows and shrinks by points; the margin's numbers and arrow
// take the same font so that they keep to the text's lines.
void ScriptEditor::OnZoom(wxStyledTextEvent& event) {
    event.Skip();
    wxFont zoomed = m_font;
    zoomed.SetPointSize(std::max(1, m_font.GetPointSize() + m_textControl->GetZoom()));
    ApplyFontMetrics(zoomed);
    LayOut();
    RepaintMargin();
}

// Text and margin share one font, so the margin's lines are the editor's lines.
void ScriptEditor::ApplyFontMetrics(const wxFont& font) {
    m_lineMargin->SetFont(font);
    wxClientDC dc(m_textControl);
    dc.SetFont(font);
    m_lineMargin->SetFontMetrics(m_textControl->TextHeight(0), WidestDigit(dc));
    m_textControl->SetTabWidth(TabWidthInSpaces(AverageCharWidth(dc), dc.GetTextExtent(" ").x));
}

void ScriptEditor::ScrollToArrow() {
    const ArrowScroll plan = PlanArrowScroll(ArrowFacts(), m_textControl->GetFirstVisibleLine());
    if (plan.scroll)
        m_textControl->LineScroll(0, plan.lines);
    if (plan.repaint)
        RepaintMargin();
}

void ScriptEditor::ScrollToLine(std::int32_t line) {
    const ArrowScroll plan = PlanLineScroll(line, m_textControl->GetFirstVisibleLine());
    m_textControl->LineScroll(0, plan.lines);
    RepaintMargin();
}

void ScriptEditor::StartAfresh() {
    FollowLatestStep(true);
    RepaintMargin();
}

LatestStepFacts ScriptEditor::ArrowFacts() {
    FollowLatestStep();
    return m_progress.Shown();
}

// Every route records a step, so the history's length tells a new step
// from the same one, whatever its arrow.
void ScriptEditor::FollowLatestStep(bool anew) {
    const LatestStepFacts step = LatestStepFactsOf(m_guide);
    if (!anew && step == m_progress.Step() && m_guide.HistorySize() == m_followedSteps)
        return;
    m_progress.Start(step, m_guide.BuildSnippet(false));
    m_followedSteps = m_guide.HistorySize();
}

// Only an edit that adds or removes lines can carry a step out or move its
// arrow. The margin has been repainted for the new line count already.
void ScriptEditor::FollowEdit(const wxStyledTextEvent& event) {
    if (event.GetLinesAdded() == 0)
        return;
    FollowLatestStep();
    const LatestStepFacts before = m_progress.Shown();
    TextEdit edit;
    edit.inserted = (event.GetModificationType() & wxSTC_MOD_INSERTTEXT) != 0;
    edit.text = event.GetString().utf8_string();
    const int position = event.GetPosition();
    const int end = edit.inserted ? position + event.GetLength() : position;
    edit.line = m_textControl->LineFromPosition(position);
    edit.atLineStart = position == m_textControl->PositionFromLine(edit.line);
    edit.atLineEnd = end == m_textControl->GetLineEndPosition(m_textControl->LineFromPosition(end));
    m_progress.Apply(edit);
    const LatestStepFacts after = m_progress.Shown();
    if (after == before)
        return;
    m_lineMargin->Refresh();
    if (after.done != before.done && m_stepDone)
        m_stepDone(m_progress.Step().mode, after.done);
}

void ScriptEditor::ShowFaultLine(std::int32_t line) {
    ClearFaultLine();
    line = std::clamp(line, 0, m_textControl->GetLineCount() - 1);
    m_textControl->GotoPos(m_textControl->PositionFromLine(line));
    m_textControl->LineScroll(0, LinesToStandBelowTop(line, m_textControl->GetFirstVisibleLine()));
    m_faultMarker = m_textControl->MarkerAdd(line, kFaultMarker);
    m_faultLineText = LineText(line);
    MarkFaultLine(line);
    m_textControl->SetFocus();
}

void ScriptEditor::ClearFaultLine() {
    if (m_faultMarker < 0)
        return;
    m_textControl->MarkerDeleteHandle(m_faultMarker);
    m_faultMarker = -1;
    m_faultLineText.clear();
    m_lineMargin->SetLineMarks(WithMarksOfKind(m_lineMargin->GetLineMarks(), LineMarkKind::CompileError, {}));
}

void ScriptEditor::MarkFaultLine(std::int32_t line) {
    m_lineMargin->SetLineMarks(WithMarksOfKind(m_lineMargin->GetLineMarks(), LineMarkKind::CompileError, {line}));
}

std::string ScriptEditor::LineText(int line) const {
    return m_textControl->GetTextRange(m_textControl->PositionFromLine(line), m_textControl->GetLineEndPosition(line)).utf8_string();
}

// The editor's marker has moved with the line; an edit of the line itself
// (or its removal) ends the mark.
void ScriptEditor::FollowFaultLine() {
    const int line = m_textControl->MarkerLineFromHandle(m_faultMarker);
    if (line < 0 || LineText(line) != m_faultLineText)
        ClearFaultLine();
    else
        MarkFaultLine(line);
}

std::string ScriptEditor::GetText() const { return m_textControl->GetText().utf8_string(); }

void ScriptEditor::CheckWhenQuiet() {
    HideProblemTip();
    m_checkSchedule.Edited(TypingCheckSchedule::Clock::now());
    m_checkTimer.StartOnce(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TypingCheckSchedule::kQuiet).count()));
}

// A timer may ring a little early: it is set again for the rest.
void ScriptEditor::OnCheckTimer(wxTimerEvent&) {
    const auto now = TypingCheckSchedule::Clock::now();
    if (const std::optional<std::uint64_t> version = m_checkSchedule.Due(now)) {
        const wxCharBuffer raw = m_textControl->GetTextRaw();
        m_checker->Submit(*version, std::string(raw.data(), static_cast<std::size_t>(m_textControl->GetLength())));
    } else if (const auto wait = m_checkSchedule.UntilDue(now)) {
        m_checkTimer.StartOnce(1 + static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*wait).count()));
    }
}

void ScriptEditor::ShowProblems(std::uint64_t version, const TypedProblems& problems) {
    const TypingCheckSchedule::Answer answer = m_checkSchedule.Arrived(version, problems.first);
    if (!answer.shows)
        return;
    m_problems = problems.marks;
    m_textControl->SetIndicatorCurrent(kProblemIndicator);
    m_textControl->IndicatorClearRange(0, m_textControl->GetLength());
    for (const ProblemMark& mark : m_problems)
        m_textControl->IndicatorFillRange(static_cast<int>(mark.start), static_cast<int>(mark.length));
    // No tip springs up under the line being typed: the underline and the
    // status bar tell of it, and the tip waits for the caret or the pointer
    // to come onto the line.
    if (answer.tells && m_problemsHeard)
        m_problemsHeard(problems.first);
}

void ScriptEditor::ForgetProblems() {
    m_checkTimer.Stop();
    m_checkSchedule.Replaced();
    m_problems.clear();
    m_textControl->SetIndicatorCurrent(kProblemIndicator);
    m_textControl->IndicatorClearRange(0, m_textControl->GetLength());
    HideProblemTip();
}

// A command's tip, shown while its line is typed, is not covered.
void ScriptEditor::ShowProblemTip(const ProblemMark* mark) {
    if (!mark || (m_textControl->CallTipActive() && !m_problemTipShown))
        return;
    m_textControl->CallTipShow(static_cast<int>(mark->start), wxString::FromUTF8(mark->message));
    m_problemTipShown = true;
}

// Only the problem's own tip: a command's tip stays while it is typed.
void ScriptEditor::HideProblemTip() {
    if (m_problemTipShown && m_textControl->CallTipActive())
        m_textControl->CallTipCancel();
    m_problemTipShown = false;
}

void ScriptEditor::ClearText() {
    m_replacingText = true;
    m_textControl->ClearAll();
    m_textControl->EmptyUndoBuffer();
    m_replacingText = false;
    ForgetProblems();
    FollowLatestStep(true);
}

void ScriptEditor::SetScript(const std::string& utf8) {
    m_replacingText = true;
    m_textControl->SetText(wxString::FromUTF8(utf8.data(), utf8.size()));
    m_textControl->EmptyUndoBuffer();
    m_textControl->GotoPos(0);
    m_replacingText = false;
    ForgetProblems();
    FollowLatestStep(true);
}

void ScriptEditor::RepaintMargin() {
    m_lineMargin->Refresh();
    m_lineMargin->Update();
}

int ScriptEditor::MarginWidth() const {
    return LineMarginGeometry(m_textControl->GetLineCount(), m_lineMargin->DigitWidth(), LineMargin::kTextLeft).width;
}

// The text control fills the pane right of the margin, whose width follows
// the script's line count.
void ScriptEditor::LayOut() {
    const wxSize client = GetClientSize();
    const int width = MarginWidth();
    m_textControl->SetSize(width, 0, std::max(0, client.x - width), client.y);
    PlaceMargin();
}

// The margin is as tall as the text control's client area, so it numbers
// only what the text shows.
void ScriptEditor::PlaceMargin() {
    m_lineMargin->SetSize(0, 0, MarginWidth(), m_textControl->GetClientSize().y);
}

void ScriptEditor::OnSize(wxSizeEvent& event) {
    LayOut();
    RepaintMargin();
    event.Skip();
}

// The text control's client area shrinks and grows with its scroll bars.
void ScriptEditor::OnEditSize(wxSizeEvent& event) {
    event.Skip();
    PlaceMargin();
}

void ScriptEditor::OnChange(wxStyledTextEvent& event) {
    event.Skip();
    // Nothing is ever saved, so an edit must never count as unsaved work.
    m_textControl->SetSavePoint();
    if (m_changed && !m_replacingText) m_changed();
    if (!m_replacingText) CheckWhenQuiet();
    const std::int32_t lineCount = m_textControl->GetLineCount();
    if (lineCount == m_lastLineCount)
        return;
    if (m_lineMargin->GetSize().x != MarginWidth())
        LayOut();
    RepaintMargin();
    m_lastLineCount = lineCount;
}

void ScriptEditor::OnModified(wxStyledTextEvent& event) {
    event.Skip();
    const bool textChanged = (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) != 0;
    if (m_faultMarker >= 0 && textChanged)
        FollowFaultLine();
    if (textChanged && !m_replacingText)
        FollowEdit(event);
    if (!(event.GetModificationType() & wxSTC_MOD_INSERTCHECK))
        return;
    const wxString inserted = event.GetString();
    const wxScopedCharBuffer insertion = inserted.utf8_str();
    const int length = m_textControl->GetLength();
    // Characters never outnumber bytes: only a long text needs counting.
    if (static_cast<std::size_t>(length) + insertion.length() <= kScriptTextLimit)
        return;
    const auto held = static_cast<std::size_t>(m_textControl->CountCharacters(0, length));
    const std::string fitted = FitInsertion(std::string(insertion.data(), insertion.length()), held);
    if (fitted.size() != insertion.length())
        m_textControl->ChangeInsertion(static_cast<int>(fitted.size()), wxString::FromUTF8(fitted));
}

// The editor may tell of a scroll from inside its own paint, where painting
// another window at once would nest one paint in the other (GTK then
// crashes): the margin is only marked for the same round of painting.
void ScriptEditor::OnUpdateUI(wxStyledTextEvent& event) {
    event.Skip();
    if (event.GetUpdated() & wxSTC_UPDATE_V_SCROLL)
        m_lineMargin->Refresh();
    // The caret come onto a line with a problem shows its message; gone
    // from it, the message goes.
    const int caretLine = m_textControl->GetCurrentLine();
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

void ScriptEditor::OnRightDown(wxMouseEvent& event) {
    wxMenu menu;
    for (const MenuItem& item : ContextMenuItems())
        menu.Append(WxId(item.command), wxString::FromUTF8(item.text));
    // Shown from the pane, so that the chosen command comes back to it.
    PopupMenu(&menu, m_textControl->GetPosition() + event.GetPosition());
    event.Skip();
}

void ScriptEditor::RunEditCommand(int command) {
    switch (command) {
    case wxID_CUT: m_textControl->Cut(); break;
    case wxID_COPY: m_textControl->Copy(); break;
    case wxID_PASTE: m_textControl->Paste(); break;
    }
}
