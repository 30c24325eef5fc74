/*
 * Runs the find and replace box for a styled text control and carries out its searches. Show opens
 * the box and routes its events to OnFind, which passes them to Find, Replace or ReplaceAll. The
 * search text and flags live in m_data, which outlasts each box, so FindNext can repeat a search
 * after the box is closed. Searches work through the control's target range, and a match becomes
 * the selection from which the next search starts.
 */
#include "FindReplace.h"

#include <wx/stc/stc.h>

#include "MessageBox.h"

namespace {

// The direction flag is not translated here, as Find expresses it by the order of the target's
// ends.
int SearchFlags(int dialogFlags) {
    int flags = 0;
    if (dialogFlags & wxFR_MATCHCASE)
        flags |= wxSTC_FIND_MATCHCASE;
    if (dialogFlags & wxFR_WHOLEWORD)
        flags |= wxSTC_FIND_WHOLEWORD;
    return flags;
}

void TellNotFound(const wxString& text) {
    ShowMessageBox("「" + text.utf8_string() + "」は見つかりませんでした。", MessageBoxIcon::Information);
}

}  // namespace

FindReplace::~FindReplace() {
    if (m_dialog)
        m_dialog->Destroy();
}

void FindReplace::Show(bool replace) {
    const wxString selected = m_edit.GetSelectedText();
    // A selection that spans lines is not taken as the search text, so the previous text stays.
    if (!selected.empty() && !selected.Contains("\n"))
        m_data.SetFindString(selected);
    // An open box is reused only if it is of the kind asked for; otherwise it is destroyed and a
    // new one made.
    if (m_dialog && ((m_dialog->GetWindowStyle() & wxFR_REPLACEDIALOG) != 0) == replace) {
        m_dialog->Raise();
        return;
    }
    if (m_dialog)
        m_dialog->Destroy();
    m_dialog = new wxFindReplaceDialog(&m_edit, &m_data, replace ? wxString::FromUTF8("置換") : wxString::FromUTF8("検索"),
                                       replace ? wxFR_REPLACEDIALOG : 0);
    for (const auto type : {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE, wxEVT_FIND_REPLACE_ALL, wxEVT_FIND_CLOSE})
        m_dialog->Bind(type, &FindReplace::OnFind, this);
    m_dialog->Show();
}

void FindReplace::FindNext() {
    if (m_data.GetFindString().empty()) {
        Show(false);
        return;
    }
    if (!Find(m_data.GetFindString(), m_data.GetFlags()))
        TellNotFound(m_data.GetFindString());
}

void FindReplace::OnFind(wxFindDialogEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxString text = event.GetFindString();
    const int flags = event.GetFlags();
    if (type == wxEVT_FIND_CLOSE) {
        m_dialog->Destroy();
        return;
    }
    if (type == wxEVT_FIND_REPLACE_ALL) {
        if (ReplaceAll(text, event.GetReplaceString(), flags) == 0)
            TellNotFound(text);
        return;
    }
    // Falls through to Find, so the next match is selected whether or not anything was replaced.
    if (type == wxEVT_FIND_REPLACE)
        Replace(text, event.GetReplaceString(), flags);
    if (!Find(text, flags))
        TellNotFound(text);
}

bool FindReplace::Find(const wxString& text, int flags) {
    if (text.empty())
        return false;
    const bool down = (flags & wxFR_DOWN) != 0;
    m_edit.SetSearchFlags(SearchFlags(flags));
    const int length = m_edit.GetLength();
    // With length 100 and selection 40 to 50, down searches 50 to 100, then 0 to 50; up searches
    // 40 to 0, then 100 to 40. The second range takes in the selection itself, so a sole match is
    // found again.
    const int from = down ? m_edit.GetSelectionEnd() : m_edit.GetSelectionStart();
    // Round the end (or the start) of the text, once.
    const int ranges[2][2] = {{from, down ? length : 0}, {down ? 0 : length, from}};
    for (const auto& range : ranges) {
        m_edit.SetTargetRange(range[0], range[1]);
        if (m_edit.SearchInTarget(text) >= 0) {
            m_edit.SetSelection(m_edit.GetTargetStart(), m_edit.GetTargetEnd());
            m_edit.EnsureCaretVisible();
            return true;
        }
    }
    return false;
}

bool FindReplace::SelectionMatches(const wxString& text, int flags) {
    const int start = m_edit.GetSelectionStart(), end = m_edit.GetSelectionEnd();
    if (start == end)
        return false;
    m_edit.SetSearchFlags(SearchFlags(flags));
    m_edit.SetTargetRange(start, end);
    // Both ends must agree: with "cats" selected, a search for "cat" matches at the start but ends
    // short.
    return m_edit.SearchInTarget(text) == start && m_edit.GetTargetEnd() == end;
}

// The selection is replaced only when it is a match, as the box found it.
void FindReplace::Replace(const wxString& text, const wxString& with, int flags) {
    if (!SelectionMatches(text, flags))
        return;
    m_edit.ReplaceSelection(with);
}

// One step of undo takes back all the replacements.
int FindReplace::ReplaceAll(const wxString& text, const wxString& with, int flags) {
    if (text.empty())
        return 0;
    m_edit.SetSearchFlags(SearchFlags(flags));
    int count = 0;
    int from = 0;
    m_edit.BeginUndoAction();
    for (;;) {
        m_edit.SetTargetRange(from, m_edit.GetLength());
        if (m_edit.SearchInTarget(text) < 0)
            break;
        // Resumes after the inserted text, so replacing "a" with "aa" ends: a match at 1 continues
        // from 3.
        from = m_edit.GetTargetStart() + m_edit.ReplaceTarget(with);
        ++count;
    }
    m_edit.EndUndoAction();
    return count;
}
