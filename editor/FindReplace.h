#pragma once
#include <wx/fdrepdlg.h>
#include <wx/weakref.h>

class wxStyledTextCtrl;

// Find and Replace over the script editor's text: the toolkit's modeless
// box, one at a time, searching from the selection onwards and round the
// end of the text to its start.
class FindReplace {
public:
    explicit FindReplace(wxStyledTextCtrl& edit) : m_edit(edit) {}
    ~FindReplace();

    // Opens the box (the replacing one with `replace`), or raises it.
    void Show(bool replace);
    // Finds the last text asked for again, as F3 does; opens the box when
    // nothing was asked for yet.
    void FindNext();

private:
    void OnFind(wxFindDialogEvent& event);
    // Selects the next match; false when the text holds none.
    bool Find(const wxString& text, int flags);
    bool SelectionMatches(const wxString& text, int flags);
    void Replace(const wxString& text, const wxString& with, int flags);
    int ReplaceAll(const wxString& text, const wxString& with, int flags);

    wxStyledTextCtrl& m_edit;
    wxFindReplaceData m_data{wxFR_DOWN};
    wxWeakRef<wxFindReplaceDialog> m_dialog;
};
