#include "HelpWindow.h"

#include <filesystem>
#include <system_error>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include "DesktopHandler.h"
#include "FileUrl.h"
#include "ShellOpen.h"

namespace {

constexpr char kHelpFile[] = "LumoStudio.chm";
constexpr char kHelpPages[] = "LumoStudioHelp/";
constexpr char kContents[] = "index.html";

// The one window of help pages; wx clears the references when it is closed.
wxWeakRef<wxFrame> g_helpWindow;
wxWeakRef<wxWebView> g_helpPages;

bool ShowPagesInOwnWindow(wxWindow* parent, const std::string& page) {
    if (g_helpWindow && g_helpPages) {
        g_helpPages->LoadURL(wxString::FromUTF8(FileUrlOfLocalPath(page)));
        g_helpWindow->Raise();
        return true;
    }
    auto* frame = new wxFrame(parent, wxID_ANY, wxString::FromUTF8(kHelpTitle), wxDefaultPosition, wxSize(760, 600));
    wxWebView* pages = wxWebView::New(frame, wxID_ANY, wxString::FromUTF8(FileUrlOfLocalPath(page)));
    if (!pages) {
        frame->Destroy();
        return false;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pages, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    g_helpWindow = frame;
    g_helpPages = pages;
    return true;
}

}  // namespace

void OpenHelp(wxWindow* parent, const std::string& programFolder, const std::string& page) {
    const std::string helpFile = programFolder + kHelpFile, shown = programFolder + kHelpPages + page;
    std::error_code error;
    const bool pages = std::filesystem::is_regular_file(shown, error);
    if (pages && page != kContents && ShowPagesInOwnWindow(parent, shown))
        return;
    // Without the pages there is only the help file: the desktop then says
    // what it says of a file it has no viewer for.
    if (!DesktopHandlerOf(helpFile).empty() || !pages) {
        ShellOpen(helpFile);
        return;
    }
    if (!ShowPagesInOwnWindow(parent, shown))
        ShellOpen(shown);
}
