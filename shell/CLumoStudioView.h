#pragma once
#include <optional>
#include <string>

#include <wx/panel.h>
#include <wx/webview.h>

#include "FragmentCopy.h"
#include "GamePictures.h"
#include "GuideState.h"
#include "GuideViewHost.h"
#include "NativeWebView.h"
#include "PageRouter.h"
#include "UnwrittenPages.h"

// The guide: the left pane, showing the pages of LumoStudioHTML. Every
// navigation goes through the page router before the page loads; a page the
// router could not write is shown from memory instead of the file. The
// first click on a page with a fragment copies it instead of reaching the
// page.
class CLumoStudioView : public wxPanel, public FragmentCopyHost {
public:
    // The guide state and the host outlive the view.
    CLumoStudioView(GuideState& guide, GuideViewHost& host);
    // Lets the picture under way finish while the view is whole, so that
    // its callback never reaches a view half gone.
    ~CLumoStudioView() override;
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

    // FragmentCopyHost
    bool PutOnClipboard(const std::string& text) override;
    void PlayCopySound() override;
    void ShowStatus(const std::string& text) override;
    void ShowMessage(const std::string& text) override;

private:
    void OnBeforeNavigate2(wxWebViewEvent& event);
    void ActOnNavigation();
    // Empties the clipboard with the guide view as its owner. A clipboard
    // that cannot be opened keeps its contents; nothing is reported.
    void EmptyClipboard();
    void ShowUnwrittenPage(wxWebViewEvent& event, const UnwrittenPage& unwritten);
    // Puts the picture into its space, on the page shown now or loading.
    void ShowPicture(const PictureReady& picture);
    void ShowFromMemory(const wxString& url, const wxString& html);
    void ShowContextMenu();
    bool OnKeyPress(const GuideKeyPress& press);

    GuideState& m_guide;
    GuideViewHost& m_host;
    bool m_bCopied = false;
    wxWebView* m_pWebView = nullptr;
    GamePictures m_pictures;
    PageRouter m_router;
    UnwrittenPages m_unwrittenPages;
    // The URL of the page shown from memory until its own navigation comes.
    wxString m_memoryPageUrl;
    // A routed navigation whose effects in the window are still to come.
    std::optional<RouteAnswer> m_navigationToActOn;
    NativeWebViewHandlers m_native;
};
