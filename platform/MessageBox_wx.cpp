#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>

#include "Clipboard.h"
#include "MessageBox.h"
#include "TextWrap.h"

std::string FitToScreen(const std::string& text) {
    // Half the screen's width leaves room for the icon, the margins and
    // a box that stands centred over the window.
    const int width = wxDisplay(0u).GetClientArea().GetWidth() / 2;
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    return WrapText(text, width, [&dc](std::string_view line) {
        return dc.GetTextExtent(wxString::FromUTF8(line.data(), line.size())).GetWidth();
    });
}

void ShowMessageBox(const std::string& text, MessageBoxIcon icon) {
    const wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    // The GTK dialog draws no icon at all, so the sign would be lost; wx's
    // own dialog draws the theme's warning or information sign beside the text.
    const long iconStyle = icon == MessageBoxIcon::Exclamation   ? wxICON_EXCLAMATION
                           : icon == MessageBoxIcon::Information ? wxICON_INFORMATION
                                                                 : 0;
    const long style = wxOK | wxCENTRE | iconStyle;
    wxGenericMessageDialog box(nullptr, wxString::FromUTF8(FitToScreen(text)), caption, style);
    // As a message box on Windows does, Ctrl+C (or Ctrl+Insert) copies what
    // the box says, so that a compiler's message can be pasted elsewhere.
    box.Bind(wxEVT_CHAR_HOOK, [&text](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (event.GetModifiers() == wxMOD_CONTROL && (key == 'C' || key == WXK_INSERT))
            PutClipboardText(text);
        else
            event.Skip();
    });
    box.ShowModal();
}

bool AskYesNo(const std::string& text) {
    const wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    wxGenericMessageDialog box(nullptr, wxString::FromUTF8(FitToScreen(text)), caption,
                               wxYES_NO | wxCENTRE | wxICON_EXCLAMATION);
    return box.ShowModal() == wxID_YES;
}
