#include "FileDrop.h"

#include <wx/window.h>

namespace {

void Accept(wxWindow* window, const std::function<void(const std::string&)>& open) {
    window->DragAcceptFiles(true);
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
