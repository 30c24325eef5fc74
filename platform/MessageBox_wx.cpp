#include <wx/app.h>
#include <wx/msgdlg.h>

#include "MessageBox.h"

void ShowMessageBox(const std::string& text, MessageBoxIcon icon) {
    const wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    // wx puts an information icon on a box that names none.
    const long style = wxOK | (icon == MessageBoxIcon::Exclamation ? wxICON_EXCLAMATION : wxICON_NONE);
    wxMessageBox(wxString::FromUTF8(text), caption, style);
}
