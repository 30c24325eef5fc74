#include "Clipboard.h"

#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// A program that holds the clipboard may never answer; the toolkit would
// wait for it far longer than anyone waits for a paste.
constexpr guint kReadPatienceMs = 2000;

// Outlives a read that gave up: the toolkit calls back once it gives up
// too, and the request is freed then.
struct TextRequest {
    bool answered = false;
    bool abandoned = false;
    std::string text;
};

bool g_reading = false;

void TakeText(GtkClipboard*, const gchar* text, gpointer data) {
    auto* request = static_cast<TextRequest*>(data);
    if (request->abandoned) {
        delete request;
        return;
    }
    request->answered = true;
    if (text) request->text = text;
}

gboolean TimeIsUp(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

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

std::optional<std::string> ReadClipboardText() {
    if (g_reading) return std::nullopt;
    g_reading = true;
    auto* request = new TextRequest;
    bool timeIsUp = false;
    const guint timer = g_timeout_add(kReadPatienceMs, TimeIsUp, &timeIsUp);
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), TakeText, request);
    while (!request->answered && !timeIsUp) g_main_context_iteration(nullptr, TRUE);
    g_reading = false;
    if (!request->answered) {
        request->abandoned = true;
        return std::nullopt;
    }
    g_source_remove(timer);
    std::string text = std::move(request->text);
    delete request;
    return text;
}
