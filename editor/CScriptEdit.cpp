#include "CScriptEdit.h"

#include "Clipboard.h"
#include "MessageBox.h"

namespace {

// The document's line ends are CR LF, whatever the clipboard's text uses.
wxString WithDocumentLineEnds(const std::string& utf8) {
    wxString text = wxString::FromUTF8(utf8);
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

}  // namespace

CScriptEdit::CScriptEdit(wxWindow* parent, wxWindowID id, long style)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style) {
    // The control's own paste keys would read the clipboard without a limit.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const int modifiers = event.GetModifiers();
        if ((key == 'V' && modifiers == wxMOD_CONTROL) || (key == WXK_INSERT && modifiers == wxMOD_SHIFT))
            Paste();
        else
            event.Skip();
    });
}

void CScriptEdit::Paste() {
    const std::optional<std::string> text = ReadClipboardText();
    if (!text) {
        ShowMessageBox(kClipboardBusyText, MessageBoxIcon::None);
        return;
    }
    if (text->empty()) return;
    ReplaceSelection(WithDocumentLineEnds(*text));
    EnsureCaretVisible();
}
