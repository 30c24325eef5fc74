#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <wx/panel.h>

#include "ScriptText.h"

class CLineWnd;
class GuideState;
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

    // Puts the latest step's target line 4 lines below the top, as far as the
    // text allows, and repaints the margin.
    void ScrollToArrow();
    // Run after start-up and after every new document.
    void OnInitialUpdate();

    std::string GetText() const override;
    void ClearText() override;
    // A work read back: its text, with nothing to undo and the caret at the top.
    void SetScript(const std::string& utf8);
    // Called after every change the user makes to the text; setting or
    // clearing the whole text for a document does not count.
    void SetChangeHandler(std::function<void()> changed) { m_changed = std::move(changed); }

    wxStyledTextCtrl& TextCtrl() const { return *m_pEdit; }

private:
    void RepaintMargin();
    int MarginWidth() const;
    void LayOut();
    void PlaceMargin();
    void ApplyFontMetrics(const wxFont& font);

    void OnSize(wxSizeEvent& event);
    void OnEditSize(wxSizeEvent& event);
    void OnChange(wxStyledTextEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void OnUpdateUI(wxStyledTextEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void RunEditCommand(int command);

    const GuideState& m_guide;
    wxStyledTextCtrl* m_pEdit = nullptr;
    CLineWnd* m_pLineWnd = nullptr;
    std::int32_t m_nLastLineCount = 0;
    std::function<void()> m_changed;
    bool m_bReplacingText = false;
};
