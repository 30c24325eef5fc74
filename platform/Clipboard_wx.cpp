#include "Clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Opens the clipboard for the length of one operation.
class OpenClipboard {
public:
    OpenClipboard() : m_open(wxTheClipboard->Open()) {}
    ~OpenClipboard() {
        if (m_open) wxTheClipboard->Close();
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    explicit operator bool() const { return m_open; }

private:
    bool m_open;
};

}  // namespace

bool PutClipboardText(const std::string& utf8) {
    OpenClipboard clipboard;
    if (!clipboard) return false;
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8.data(), utf8.size())));
    return true;
}

bool ClearClipboard() {
    OpenClipboard clipboard;
    if (!clipboard) return false;
    wxTheClipboard->Clear();
    return true;
}
