// The least a program with a guide pane can be: a frame holding a wxWebView
// that loads the one local file named on the command line. The frame is as
// large as the program's guide pane on a 1280x800 screen.
#include <webkit2/webkit2.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/webview.h>

class BareWebViewApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2)
            return false;
        // The engine set up as the program sets it up, so that only the
        // program's own work differs.
        webkit_web_context_set_cache_model(webkit_web_context_get_default(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bare web view", wxDefaultPosition, wxSize(480, 600));
        wxWebView* view = wxWebView::New(frame, wxID_ANY);
        if (!view)
            return false;
        view->LoadURL(wxFileSystem::FileNameToURL(wxFileName(argv[1])));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareWebViewApp);
