#pragma once
#include <wx/stc/stc.h>

// The script editor's text control. Pasting reads the clipboard with a time
// limit: a program that holds the clipboard and never answers costs the
// user two seconds and a message, not a frozen window.
class CScriptEdit : public wxStyledTextCtrl {
public:
    CScriptEdit(wxWindow* parent, wxWindowID id, long style);

    void Paste() override;
};
