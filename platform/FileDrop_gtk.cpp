#include "FileDrop.h"

#include <gtk/gtk.h>

#include <wx/webview.h>
#include <wx/window.h>

namespace {

// WebKit takes drops itself, showing a dropped file as a page. Without its
// own drop site the drop goes to the window around it, which opens files.
void KeepWebKitFromDrops(wxWebView* view) {
    gtk_drag_dest_unset(static_cast<GtkWidget*>(view->GetNativeBackend()));
}

void Accept(wxWindow* window, const std::function<void(const std::string&)>& open) {
    // The editor brings a drop target of its own, which would take a
    // dropped file's name as text for the script; here a drop means a file.
    if (window->GetDropTarget()) window->SetDropTarget(nullptr);
    window->DragAcceptFiles(true);
    if (auto* view = dynamic_cast<wxWebView*>(window)) KeepWebKitFromDrops(view);
    // Drop events stay with the window they land on, so each one forwards.
    window->Bind(wxEVT_DROP_FILES, [open](wxDropFilesEvent& event) {
        if (event.GetNumberOfFiles() > 0) open(event.GetFiles()[0].utf8_string());
    });
    for (wxWindow* child : window->GetChildren()) Accept(child, open);
}

}  // namespace

void AcceptDroppedFiles(wxWindow* window, std::function<void(const std::string& path)> open) {
    Accept(window, open);
}
