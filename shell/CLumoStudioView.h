#pragma once
#include <optional>
#include <string>

#include <wx/panel.h>
#include <wx/webview.h>

#include "FragmentCopy.h"
#include "GuideState.h"
#include "GuideViewHost.h"
#include "NativeWebView.h"
#include "PageRouter.h"
#include "RouterHost.h"
#include "UnwrittenPages.h"

// The guide: the left pane, showing the pages of LumoStudioHTML. Every
// navigation goes through the page router before the page loads; a page the
// router could not write is shown from memory instead of the file. The
// first click on a page with a fragment copies it instead of reaching the
// page.
class CLumoStudioView : public wxPanel, public RouterHost, public FragmentCopyHost {
public:
    // The guide state and the host outlive the view.
    CLumoStudioView(GuideState& guide, GuideViewHost& host);
    // False when the web view cannot be made.
    bool Create(wxWindow* parent, wxWindowID id);

    // At start-up and after every new document.
    void OnInitialUpdate();
    // The guide of a work read back, kept as it is: the home page, no
    // fragment copied.
    void ShowWork();
    // Shows the home page and brings the editor to the arrow.
    void GoHome();
    // True when it has just put the current step's fragment on the clipboard.
    bool CopyFragment();

    // The edit commands, as the frame routes them to the active pane.
    void Cut() { m_pWebView->Cut(); }
    void Copy() { m_pWebView->Copy(); }
    void Paste() { m_pWebView->Paste(); }

    wxWebView* WebView() const { return m_pWebView; }

    // RouterHost
    bool MainWindowExists() const override;
    void PageNotWritten(const std::string& pageFolder, const std::string& page) override;
    void ScrollToArrow() override;
    void EmptyClipboard() override;
    void ClearCopiedFlag() override { m_bCopied = false; }

    // FragmentCopyHost
    bool PutOnClipboard(const std::string& text) override;
    void PlayCopySound() override;
    void ShowStatus(const std::string& text) override;
    void ShowMessage(const std::string& text) override;

private:
    void OnBeforeNavigate2(wxWebViewEvent& event);
    void ShowFromMemory(const wxString& url, const wxString& html);
    void ShowContextMenu();
    bool OnKeyPress(const GuideKeyPress& press);

    GuideState& m_guide;
    GuideViewHost& m_host;
    bool m_bCopied = false;
    wxWebView* m_pWebView = nullptr;
    PageRouter m_router;
    // What the router could not write during the navigation at hand: the
    // page to show in place of the file, and the notice, if one is due.
    std::optional<wxString> m_unwrittenPage;
    std::optional<std::string> m_unwrittenNotice;
    UnwrittenPages m_unwrittenPages;
    // The URL of the page shown from memory until its own navigation comes.
    wxString m_memoryPageUrl;
    NativeWebViewHandlers m_native;
};
