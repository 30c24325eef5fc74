/*
 * Builds a dialog from the template of AboutDialogTemplate, scaling its dialog units by the size
 * of the dialog's own font. The constructor creates the window, measures the font, places the
 * controls and then fits and centres the box; showing it is left to the caller.
 */
#include "AboutBox.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "AboutDialog.h"
#include "Resources_wx.h"

namespace {

// The base units of a dialog font: the average width of the Latin letters,
// rounded as dialog templates measure it, and the character height.
DialogBaseUnits BaseUnitsOf(wxWindow& window) {
    const wxSize letters = window.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds
    // it. A width of 390 gives 15, then 16 / 2 = 8.
    return {(letters.GetWidth() / 26 + 1) / 2, window.GetCharHeight()};
}

wxRect ToWx(const DialogRect& r) { return {r.x, r.y, r.width, r.height}; }

// The system's own icon size for an icon control.
constexpr int kIconPixels = 32;

}  // namespace

AboutBox::AboutBox(wxWindow* parent) {
    const DialogTemplate& dialog = AboutDialogTemplate();
    // The window has to exist before its font can be measured and controls can be put into it.
    Create(parent, wxID_ANY, wxString::FromUTF8(dialog.caption), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    const DialogBaseUnits base = BaseUnitsOf(*this);
    for (const DialogControl& control : dialog.controls) {
        const wxRect at = ToWx(DialogUnitsToPixels(control.rect, base));
        switch (control.kind) {
        case DialogControlKind::Icon:
            // The controls are not deleted here: as child windows they belong to the dialog, which
            // destroys them.
            new wxStaticBitmap(this, wxID_ANY, LoadIconBitmap(control.resource, kIconPixels), at.GetPosition(),
                               wxSize(kIconPixels, kIconPixels));
            break;
        case DialogControlKind::Text:
            new wxStaticText(this, wxID_ANY, wxString::FromUTF8(control.text), at.GetPosition(), at.GetSize(),
                             wxST_NO_AUTORESIZE);
            break;
        case DialogControlKind::DefaultButton: {
            auto* button = new wxButton(this, wxID_OK, wxString::FromUTF8(control.text), at.GetPosition(), at.GetSize());
            button->SetDefault();
            button->SetFocus();
            break;
        }
        }
    }
    // Sets the client area, so the title bar and borders come on top of the template's size.
    SetClientSize(ToWx(DialogUnitsToPixels({0, 0, dialog.width, dialog.height}, base)).GetSize());
    // Escape then acts as the OK button, since there is no Cancel button.
    SetEscapeId(wxID_OK);
    CentreOnParent();
}
