#include "CLumoStudioView.h"

#include <memory>

#include <wx/sizer.h>

#include "Clipboard.h"
#include "FileUrl.h"
#include "GetModuleDir.h"
#include "GuideKeys.h"
#include "MessageBox.h"
#include "ModulePath.h"
#include "PageWriterTable.h"
#include "ResourceIds.h"
#include "Resources_wx.h"
#include "Sound.h"
#include "StringTable.h"

namespace {

std::string PageFolder() { return GetModuleDir() + "LumoStudioHTML"; }

}  // namespace

CLumoStudioView::CLumoStudioView(GuideState& guide, GuideViewHost& host)
    : m_guide(guide), m_host(host), m_router(GuidePageWriters(), PageFolder()) {}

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

void CLumoStudioView::OnInitialUpdate() {
    m_guide.Reset();
    ShowWork();
}

void CLumoStudioView::ShowWork() {
    m_bCopied = false;
    GoHome();
    EmptyClipboard();
}

void CLumoStudioView::GoHome() {
    if (!MainWindowExists()) return;
    m_pWebView->LoadURL(wxString::FromUTF8(FileUrlOfLocalPath(PageFolder() + kPathSeparator + "index.html")));
    ScrollToArrow();
}

bool CLumoStudioView::CopyFragment() { return ::CopyFragment(m_guide, m_bCopied, *this); }

// The router writes the page here, before WebKit reads the file; it never
// vetoes the navigation.
void CLumoStudioView::OnBeforeNavigate2(wxWebViewEvent& event) {
    const std::size_t steps = m_guide.HistorySize();
    m_router.Route(event.GetURL().utf8_string(), *this, m_guide);
    if (m_guide.HistorySize() != steps) m_host.GuideStepRecorded(!m_guide.LatestStepHasNoArrow());
}

void CLumoStudioView::ShowContextMenu() {
    std::unique_ptr<wxMenu> menu(CreatePopupMenuResource(res::kGuideContextMenu, 0));
    if (menu) m_pWebView->PopupMenu(menu.get());
}

bool CLumoStudioView::OnKeyPress(const GuideKeyPress& press) { return GuideKeepsKey(press); }

bool CLumoStudioView::MainWindowExists() const { return m_host.IsMainWindow(); }

void CLumoStudioView::ScrollToArrow() { m_host.ScrollEditorToArrow(); }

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
