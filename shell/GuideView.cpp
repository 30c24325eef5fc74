#include "GuideView.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <wx/sizer.h>

#include "Clipboard.h"
#include "Cp932Text.h"
#include "FileUrl.h"
#include "ProgramFolder.h"
#include "UserFolder.h"
#include "GuideEvents.h"
#include "GuideKeys.h"
#include "GuidePageTable.h"
#include "MessageBox.h"
#include "ExecutablePath.h"
#include "PictureFolder.h"
#include "PictureLine.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "Sound.h"
#include "StringTable.h"

namespace {

std::string PageFolder() { return UserFolder() + "LumoStudioHTML"; }

// The game's data files are read from the program's Default folder and
// never written there: the pictures are made in a folder of their own.
RenderTools PictureTools() {
    return {ProgramFolder() + "hsp3.exe", ProgramFolder() + "Default", std::filesystem::temp_directory_path().string()};
}

}  // namespace

GuideView::GuideView(GuideState& guide)
    : m_guide(guide),
      m_pictures(PictureTools(), PictureFolderPath(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
                 [](const std::string& text) { std::fprintf(stderr, "LumoStudio: %s\n", text.c_str()); }),
      m_router(GuidePageTable(), PageFolder(), [this](std::string& page, const PageRow& row, const GuideState& state) {
          m_pictures.AddToPage(page, row.type, state);
      }) {}

GuideView::~GuideView() { m_pictures.WaitIdle(); }

bool GuideView::Create(wxWindow* parent, wxWindowID id) {
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)) return false;
    m_webView = wxWebView::New(this, wxID_ANY);
    if (!m_webView) return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_webView, 1, wxEXPAND);
    SetSizer(sizer);

    m_webView->Bind(wxEVT_WEBVIEW_NAVIGATING, &GuideView::OnNavigating, this);
    m_webView->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
        event.Skip();
        ActOnNavigation();
    });
    m_webView->Bind(wxEVT_WEBVIEW_ERROR, [this](wxWebViewEvent& event) {
        event.Skip();
        ActOnNavigation();
    });
    m_webView->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, WxId(res::kCmdEditCopy));
    m_native.onLeftPress = [this] { return CopyFragment(); };
    m_native.onContextMenu = [this] { ShowContextMenu(); };
    m_native.onKeyPress = [this](const NavigationKeyPress& press) { return OnKeyPress(press); };
    ConnectNativeHandlers(*m_webView, m_native);
    return true;
}

// A missing page folder is made again. One that cannot be made, or cannot
// be written, is told of with the first page the router cannot write.
void GuideView::StartNewGuide() {
    std::error_code ignored;
    std::filesystem::create_directory(PageFolder(), ignored);
    m_guide.Reset();
    ShowWork();
}

void GuideView::ShowWork() {
    ActOnNavigation();
    m_copied = false;
    GoHome();
    EmptyClipboard();
}

void GuideView::GoHome() {
    if (!InMainWindow()) return;
    m_webView->LoadURL(wxString::FromUTF8(FileUrlOfLocalPath(PageFolder() + kPathSeparator + "index.html")));
    wxCommandEvent wentHome(EVT_GUIDE_WENT_HOME);
    wentHome.SetEventObject(this);
    ProcessWindowEvent(wentHome);
}

bool GuideView::InMainWindow() const {
    const wxWindow* frame = wxGetTopLevelParent(const_cast<GuideView*>(this));
    return m_mainWindowPane && frame && frame->GetHandle();
}

bool GuideView::CopyFragment() {
    ActOnNavigation();
    return ::CopyFragment(m_guide, m_copied, *this);
}

// The router writes the page here, before WebKit reads the file. A page it
// could not write is not loaded from the folder, whatever stands there:
// the navigation stops and the page comes from memory, under its own URL so
// that its links and style sheet are found beside it.
//
// WebKit starts loading only once this handler returns, and finishes it in
// this thread's events, so the rest of what the window does for the step
// (the editor's scroll and margin, the status bar, the clipboard) waits
// until the page has loaded, or failed to, unless the user does something
// in the guide before.
void GuideView::OnNavigating(wxWebViewEvent& event) {
    // Showing a page from memory announces a navigation of its own, next.
    const wxString url = event.GetURL();
    const bool fromMemory = !m_memoryPageUrl.empty() && url == m_memoryPageUrl;
    m_memoryPageUrl.clear();
    if (fromMemory || !InMainWindow()) return;

    ActOnNavigation();
    RouteAnswer answer = m_router.Route(url.utf8_string(), m_guide);
    if (answer.outcome == NavigationOutcome::PassedThrough) return;
    // The picture is asked for once the page is on its way.
    CallAfter([this] {
        m_pictures.RenderWaiting(m_guide, [this](const PictureReady& picture) {
            CallAfter([this, picture] { ShowPicture(picture); });
        });
    });
    m_copied = false;
    if (answer.unwritten) ShowUnwrittenPage(event, *answer.unwritten);
    m_navigationToActOn = std::move(answer);
}

// Also before anything else the user does in the guide, so that it meets
// the step's effects already done.
void GuideView::ActOnNavigation() {
    if (!m_navigationToActOn) return;
    const RouteAnswer answer = std::move(*m_navigationToActOn);
    m_navigationToActOn.reset();
    GuideNavigatedEvent navigated(answer);
    navigated.SetEventObject(this);
    ProcessWindowEvent(navigated);
    EmptyClipboard();
}

void GuideView::ShowUnwrittenPage(wxWebViewEvent& event, const UnwrittenPage& unwritten) {
    event.Veto();
    const wxString html = wxString::FromUTF8(Cp932ToUtf8(unwritten.page).value_or(std::string()));
    CallAfter([this, url = event.GetURL(), html] { ShowFromMemory(url, html); });
    if (const std::optional<std::string> notice = m_unwrittenPages.NoticeFor(unwritten.pageFolder))
        CallAfter([text = *notice] { ShowMessageBox(text, MessageBoxIcon::Exclamation); });
}

// The picture goes into its space by a style sheet, on the page shown or
// on the page still loading alike, so that the page keeps its place and the
// reader his. The worker makes one picture at a time, so the latest picture
// to arrive is the latest page's; the style of an earlier one goes.
void GuideView::ShowPicture(const PictureReady& picture) {
    SetPagesStyle(*m_webView, PictureStyle(picture.space, picture.plan, picture.url));
}

void GuideView::ShowFromMemory(const wxString& url, const wxString& html) {
    m_memoryPageUrl = url;
    m_webView->SetPage(html, url);
}

void GuideView::ShowContextMenu() {
    std::unique_ptr<wxMenu> menu(CreatePopupMenuResource(res::kGuideContextMenu, 0));
    if (menu) m_webView->PopupMenu(menu.get());
}

bool GuideView::OnKeyPress(const NavigationKeyPress& press) { return GuideKeepsKey(press); }

// The copy message tells what the clipboard holds, so it goes with it; a
// clipboard that could not be emptied still holds the fragment.
void GuideView::EmptyClipboard() {
    if (!ClearClipboard()) return;
    wxCommandEvent emptied(EVT_GUIDE_CLIPBOARD_EMPTIED);
    emptied.SetEventObject(this);
    ProcessWindowEvent(emptied);
}

bool GuideView::PutOnClipboard(const std::string& text) { return PutClipboardText(text); }

void GuideView::PlayCopySound() { PlaySoundAsync(LoadWaveResource(res::kCopySound)); }

void GuideView::ShowStatus(const std::string& text) {
    wxCommandEvent status(EVT_GUIDE_STATUS);
    status.SetEventObject(this);
    status.SetString(wxString::FromUTF8(text));
    ProcessWindowEvent(status);
}

void GuideView::ShowMessage(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::None); }
