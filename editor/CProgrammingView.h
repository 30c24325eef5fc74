#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "LatestStepFacts.h"
#include "ScriptText.h"
#include "CScriptEdit.h"
#include "StepProgress.h"
#include "TypedProblems.h"
#include "TypingCheckSchedule.h"

class CFindReplace;
class CLineWnd;
class CScriptEdit;
class GuideState;
class TypingCheckWorker;
class wxStyledTextCtrl;
class wxStyledTextEvent;

// The script editor pane: a plain multi-line editor, white on black, with the
// line margin at its left edge, a cut/paste context menu, and a scroll that
// brings the latest guide step's lines into view.
//
// A container of two windows side by side, the margin and the text control,
// so that the text control's redraws never reach the margin (see CLineWnd).
class CProgrammingView : public wxPanel, public ScriptText {
public:
    // The guide state, whose latest step places the arrow, outlives the view.
    CProgrammingView(wxWindow* parent, const GuideState& guide, wxWindowID id = wxID_ANY);
    ~CProgrammingView() override;

    // The Edit menu's commands on the script, whichever pane has the focus:
    // undo, redo, find, find next, replace and go to line.
    static const std::vector<int>& ScriptCommands();
    void RunScriptCommand(int resourceCommand);
    // F1 on a name in the editor: `open` opens its help page when it has
    // one and says whether it did.
    void SetHelpHandler(std::function<bool(const std::string& name)> open);

    // Puts the latest step's arrow (where the edits since the step have moved
    // it) 4 lines below the top, as far as the text allows, and repaints the
    // margin.
    void ScrollToArrow();
    // Puts a line 4 lines below the top, as the arrow's, and repaints the margin.
    void ScrollToLine(std::int32_t line);
    // The margin, for the marks on its lines.
    CLineWnd& LineWindow() const { return *m_pLineWnd; }
    // Run after start-up and after every new document.
    void OnInitialUpdate();

    // A line the script failed at (from 0): the caret goes to its start, it
    // stands 4 lines below the top as the arrow's line does, and its number
    // is marked until the line's text changes. The mark follows the line
    // when lines above it come or go.
    void ShowFaultLine(std::int32_t line);
    // Takes the mark away, as a compile that succeeds does.
    void ClearFaultLine();

    std::string GetText() const override;
    void ClearText() override;
    // A work read back: its text, with nothing to undo and the caret at the top.
    void SetScript(const std::string& utf8);
    // Called after every change the user makes to the text; setting or
    // clearing the whole text for a document does not count.
    void SetChangeHandler(std::function<void()> changed) { m_changed = std::move(changed); }

    // Called when the user's edits carry out the latest step (`done`) or
    // take it back, with the step's edit mode.
    void SetStepHandler(std::function<void(std::int32_t mode, bool done)> handler) { m_stepDone = std::move(handler); }

    // Called with the first problem the check as the user types finds
    // (empty once it finds none), whenever that differs from the last one
    // told. The check compiles the text in memory half a second after the
    // last edit, on a thread of its own, and underlines the lines of its
    // problems; the caret come onto such a line, or the pointer resting on
    // its underline, shows its message.
    void SetProblemHandler(std::function<void(const std::string& first)> heard) { m_problemsHeard = std::move(heard); }

    wxStyledTextCtrl& TextCtrl() const { return *m_pEdit; }

private:
    void RepaintMargin();
    int MarginWidth() const;
    void LayOut();
    void PlaceMargin();
    void ApplyFontMetrics(const wxFont& font);
    void SetUpColours();
    void OnZoom(wxStyledTextEvent& event);
    void GoToLine();

    void OnSize(wxSizeEvent& event);
    void OnEditSize(wxSizeEvent& event);
    void OnChange(wxStyledTextEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void OnUpdateUI(wxStyledTextEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void RunEditCommand(int command);
    std::string LineText(int line) const;
    void FollowFaultLine();
    void MarkFaultLine(std::int32_t line);
    // The latest step's arrow where the edits since its step have moved it.
    LatestStepFacts ArrowFacts();
    // A step recorded since the last edit is followed afresh; `anew` starts
    // afresh in any case, as a new text does.
    void FollowLatestStep(bool anew = false);
    void FollowEdit(const wxStyledTextEvent& event);
    void CheckWhenQuiet();
    void OnCheckTimer(wxTimerEvent& event);
    void ShowProblems(std::uint64_t version, const TypedProblems& problems);
    // A text set whole: its predecessor's marks and any check of it go.
    void ForgetProblems();
    void ShowProblemTip(const ProblemMark* mark);
    void HideProblemTip();

    const GuideState& m_guide;
    CScriptEdit* m_pEdit = nullptr;
    wxFont m_font;  // unzoomed
    std::unique_ptr<CFindReplace> m_find;
    CLineWnd* m_pLineWnd = nullptr;
    std::int32_t m_nLastLineCount = 0;
    int m_faultMarker = -1;         // the editor's handle of the failing line, -1 for none
    std::string m_faultLineText;    // that line's text when it was marked
    std::function<void()> m_changed;
    bool m_bReplacingText = false;
    StepProgress m_progress;
    std::size_t m_followedSteps = 0;  // the history's length when the step was taken up
    std::function<void(std::int32_t, bool)> m_stepDone;
    TypingCheckSchedule m_checkSchedule;
    wxTimer m_checkTimer;
    std::vector<ProblemMark> m_problems;  // of the latest check shown
    bool m_problemTipShown = false;
    int m_caretLine = -1;
    std::function<void(const std::string&)> m_problemsHeard;
    // Last: stopped first, before anything its answers reach goes.
    std::unique_ptr<TypingCheckWorker> m_checker;
};
