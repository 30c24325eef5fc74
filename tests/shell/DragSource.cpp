// A small window from which a test drags a file, as a file manager would:
// it stands at the screen's bottom right, clear of the program; pressing
// the mouse button in it starts dragging the file named on the
// command line; the program ends when the drag is over.
// Usage: drag_source <file>
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>

#include <cstdio>

class DragSourceApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) return false;
        m_file = argv[1];
        auto* frame = new wxFrame(nullptr, wxID_ANY, "drag-source", wxPoint(1100, 660), wxSize(160, 120));
        frame->SetBackgroundColour(*wxRED);
        frame->Bind(wxEVT_LEFT_DOWN, [this, frame](wxMouseEvent&) {
            wxFileDataObject data;
            data.AddFile(m_file);
            wxDropSource source(data, frame);
            const wxDragResult result = source.DoDragDrop(wxDrag_CopyOnly);
            std::printf("drag result %d\n", static_cast<int>(result));
            std::fflush(stdout);
            frame->Close(true);
        });
        frame->Show();
        return true;
    }

private:
    wxString m_file;
};

wxIMPLEMENT_APP(DragSourceApp);
