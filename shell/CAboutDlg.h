#pragma once
#include <wx/dialog.h>

// The About box, laid out from dialog 100.
class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};
