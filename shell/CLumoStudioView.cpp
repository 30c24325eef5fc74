#include "CLumoStudioView.h"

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
#include "GetModuleDir.h"
#include "GetUserDir.h"
#include "GuideKeys.h"
#include "GuidePageTable.h"
#include "MessageBox.h"
#include "ModulePath.h"
#include "PictureFolder.h"
#include "PictureLine.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "Sound.h"
#include "StringTable.h"

namespace {

std::string PageFolder() { return GetUserDir() + "LumoStudioHTML"; }

// The game's data files are read from the program's Default folder and
// never written there: the pictures are made in a folder of their own.
RenderTools PictureTools() {
    return {GetModuleDir() + "hsp3.exe", GetModuleDir() + "Default", std::filesystem::temp_directory_path().string()};
}

}  // namespace

CLumoStudioView::CLumoStudioView(GuideState& guide, GuideViewHost& host)
    : m_guide(guide),
      m_host(host),
      m_pictures(PictureTools(), PictureFolderPath(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
                 [](const std::string& text) { std::fprintf(stderr, "LumoStudio: %s\n", text.c_str()); }),
      m_router(GuidePageTable(), PageFolder(), [this](std::string& page, const PageRow& row, const GuideState& state) {
          m_pictures.AddToPage(page, row.type, state);
      }) {}

CLumoStudioView::~CLumoStudioView() { m_pictures.WaitIdle(); }

bool CLumoStudioView::Create(wxWindow* parent, wxWindowID id) {
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)) return false;
    m_pWebView = wxWebView::New(this, wxID_ANY);
    if (!m_pWebView) return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pWebView, 1, wxEXPAND);
    SetSizer(sizer);

    m_pWebView->Bind(wxEVT_WEBVIEW_NAVIGATING, &CLumoStudioView::OnBeforeNavigate2, this);
    m_pWebView->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, WxId(res::kCmdEditCopy));
    m_native.onLeftPress = [this] { return CopyFragment(); };
    m_native.onContextMenu = [this] { ShowContextMenu(); };
    m_native.onKeyPress = [this](const GuideKeyPress& press) { return OnKeyPress(press); };
    ConnectNativeHandlers(*m_pWebView, m_native);
    return true;
}

// A missing page folder is made again. One that cannot be made, or cannot
// be written, is told of with the first page the router cannot write.
void CLumoStudioView::OnInitialUpdate() {
    std::error_code ignored;
    std::filesystem::create_directory(PageFolder(), ignored);
    m_guide.Reset();
    ShowWork();
}

void CLumoStudioView::ShowWork() {
    ActOnNavigation();
    m_bCopied = false;
    GoHome();
    EmptyClipboard();
}

void CLumoStudioView::GoHome() {
    if (!m_host.IsMainWindow()) return;
    m_pWebView->LoadURL(wxString::FromUTF8(FileUrlOfLocalPath(PageFolder() + kPathSeparator + "index.html")));
    m_host.ScrollEditorToArrow();
}

bool CLumoStudioView::CopyFragment() {
    ActOnNavigation();
    return ::CopyFragment(m_guide, m_bCopied, *this);
}

// The router writes the page here, before WebKit reads the file. A page it
// could not write is not loaded from the folder, whatever stands there:
// the navigation stops and the page comes from memory, under its own URL so
// that its links and style sheet are found beside it.
//
// WebKit starts loading only once this handler returns, so the rest of what
// the window does for the step (the editor's scroll and margin, the status
// bar, the clipboard) waits until then and goes on while the page loads.
void CLumoStudioView::OnBeforeNavigate2(wxWebViewEvent& event) {
    // Showing a page from memory announces a navigation of its own, next.
    const wxString url = event.GetURL();
    const bool fromMemory = !m_memoryPageUrl.empty() && url == m_memoryPageUrl;
    m_memoryPageUrl.clear();
    if (fromMemory || !m_host.IsMainWindow()) return;

    ActOnNavigation();
    RouteAnswer answer = m_router.Route(url.utf8_string(), m_guide);
    if (answer.outcome == NavigationOutcome::PassedThrough) return;
    // The picture is asked for once the page is on its way.
    CallAfter([this] {
        m_pictures.RenderWaiting(m_guide, [this](const PictureReady& picture) {
            CallAfter([this, picture] { ShowPicture(picture); });
        });
    });
    m_bCopied = false;
    CallAfter([this] { ActOnNavigation(); });
    if (answer.unwritten) ShowUnwrittenPage(event, *answer.unwritten);
    m_navigationToActOn = std::move(answer);
}

// Also before anything else the user does in the guide, so that it meets
// the step's effects already done.
void CLumoStudioView::ActOnNavigation() {
    if (!m_navigationToActOn) return;
    const RouteAnswer answer = std::move(*m_navigationToActOn);
    m_navigationToActOn.reset();
    m_host.GuideNavigated(answer);
    EmptyClipboard();
}

void CLumoStudioView::ShowUnwrittenPage(wxWebViewEvent& event, const UnwrittenPage& unwritten) {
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
void CLumoStudioView::ShowPicture(const PictureReady& picture) {
    SetPagesStyle(*m_pWebView, PictureStyle(picture.space, picture.plan, picture.url));
}

void CLumoStudioView::ShowFromMemory(const wxString& url, const wxString& html) {
    m_memoryPageUrl = url;
    m_pWebView->SetPage(html, url);
}

void CLumoStudioView::ShowContextMenu() {
    std::unique_ptr<wxMenu> menu(CreatePopupMenuResource(res::kGuideContextMenu, 0));
    if (menu) m_pWebView->PopupMenu(menu.get());
}

bool CLumoStudioView::OnKeyPress(const GuideKeyPress& press) { return GuideKeepsKey(press); }

// The copy message tells what the clipboard holds, so it goes with it; a
// clipboard that could not be emptied still holds the fragment.
void CLumoStudioView::EmptyClipboard() {
    if (!ClearClipboard()) return;
    if (m_host.StatusText() == kCopiedStatusText) m_host.SetStatusText(std::string(FindString(res::kStrIdleMessage)));
}

bool CLumoStudioView::PutOnClipboard(const std::string& text) { return PutClipboardText(text); }

void CLumoStudioView::PlayCopySound() { PlaySoundAsync(LoadWaveResource(res::kCopySound)); }

void CLumoStudioView::ShowStatus(const std::string& text) { m_host.SetStatusText(text); }

void CLumoStudioView::ShowMessage(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::None); }
