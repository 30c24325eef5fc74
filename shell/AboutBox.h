#pragma once
#include <wx/dialog.h>

// The About box, laid out from dialog 100.
class AboutBox : public wxDialog {
public:
    explicit AboutBox(wxWindow* parent);
};
