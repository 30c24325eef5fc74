#pragma once
#include <optional>
#include <string>

#include <wx/panel.h>
#include <wx/webview.h>

#include "FragmentCopy.h"
#include "GamePictures.h"
#include "GuideState.h"
#include "NativeWebView.h"
#include "PageRouter.h"
#include "UnwrittenPages.h"

// The guide: the left pane, showing the pages of LumoStudioHTML. Every
// navigation goes through the page router before the page loads; a page the
// router could not write is shown from memory instead of the file. The
// first click on a page with a fragment copies it instead of reaching the
// page.
//
// What it does for the rest of the window (the editor's scroll to the arrow,
// the status bar) it tells as the events of GuideEvents.h, which rise to
// the frame.
class GuideView : public wxPanel, public FragmentCopyHost {
public:
    // The guide state outlives the view.
    explicit GuideView(GuideState& guide);
    // Lets the picture under way finish while the view is whole, so that
    // its callback never reaches a view half gone.
    ~GuideView() override;
    // False when the web view cannot be made.
    bool Create(wxWindow* parent, wxWindowID id);

    // The guide works only once its window has become the program's main
    // window; navigations before that are left alone.
    void BecomeMainWindowPane() { m_mainWindowPane = true; }

    // At start-up and after every new document.
    void StartNewGuide();
    // The guide of a work read back, kept as it is: the home page, no
    // fragment copied.
    void ShowWork();
    // Shows the home page and brings the editor to the arrow.
    void GoHome();
    // True when it has just put the current step's fragment on the clipboard.
    bool CopyFragment();

    // The edit commands, as the frame routes them to the active pane.
    void Cut() { m_webView->Cut(); }
    void Copy() { m_webView->Copy(); }
    void Paste() { m_webView->Paste(); }

    wxWebView* WebView() const { return m_webView; }

    // FragmentCopyHost
    bool PutOnClipboard(const std::string& text) override;
    void PlayCopySound() override;
    void ShowStatus(const std::string& text) override;
    void ShowMessage(const std::string& text) override;

private:
    bool InMainWindow() const;
    void OnNavigating(wxWebViewEvent& event);
    void ActOnNavigation();
    // Empties the clipboard with the guide view as its owner. A clipboard
    // that cannot be opened keeps its contents; nothing is reported.
    void EmptyClipboard();
    void ShowUnwrittenPage(wxWebViewEvent& event, const UnwrittenPage& unwritten);
    // Puts the picture into its space, on the page shown now or loading.
    void ShowPicture(const PictureReady& picture);
    void ShowFromMemory(const wxString& url, const wxString& html);
    void ShowContextMenu();
    bool OnKeyPress(const NavigationKeyPress& press);

    GuideState& m_guide;
    bool m_mainWindowPane = false;
    bool m_copied = false;
    wxWebView* m_webView = nullptr;
    GamePictures m_pictures;
    PageRouter m_router;
    UnwrittenPages m_unwrittenPages;
    // The URL of the page shown from memory until its own navigation comes.
    wxString m_memoryPageUrl;
    // A routed navigation whose effects in the window are still to come.
    std::optional<RouteAnswer> m_navigationToActOn;
    NativeWebViewHandlers m_native;
};
