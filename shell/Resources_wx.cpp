/*
 * Turns the tables that FindMenu, FindAccelerators, FindIcon and their like give for a resource id
 * into objects the window code can use. Menus are built through CreatePopup and pictures through
 * DecodePng. Menu items and accelerators pass their command through the same WxId, so a key and a
 * menu item for one command reach the program under the same wx id.
 */
#include "Resources_wx.h"

#include <cstdlib>

#include <wx/image.h>
#include <wx/mstream.h>

#include "Accelerators.h"
#include "EmbeddedResources.h"
#include "MenuLabel.h"
#include "Menus.h"
#include "StringTable.h"
#include "Toolbar.h"

namespace {

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

wxImage DecodePng(const EmbeddedPng& png) {
    // Decoding needs the PNG handler, and wx keeps its handlers in one global list that takes
    // ownership of them. Looking first keeps a second picture from adding it again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(png.bytes, png.length);
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

wxMenu* CreatePopup(const MenuPopup& popup, const std::vector<int>& checkItems) {
    auto* menu = new wxMenu;
    for (const MenuItem& item : popup.items) {
        // Command 0 marks a separator, so such an item's text is not used.
        if (item.command == 0) {
            menu->AppendSeparator();
            continue;
        }
        // The kind of an item is settled when it is appended, so whether it can carry a check mark
        // must be known here.
        bool check = false;
        for (int id : checkItems) check = check || id == item.command;
        menu->Append(WxId(item.command), FromUtf8(WxMenuLabel(item.text)), FromUtf8(StatusPromptOf(item.command)),
                     check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

int WxKeyCode(const Accelerator& accelerator) {
    switch (accelerator.key) {
    // For letters wx uses the character itself as key code; the other keys have WXK_ constants.
    case AccelKey::Letter: return accelerator.letter;
    case AccelKey::Insert: return WXK_INSERT;
    case AccelKey::Delete: return WXK_DELETE;
    case AccelKey::F6: return WXK_F6;
    case AccelKey::F7: return WXK_F7;
    case AccelKey::Left: return WXK_LEFT;
    case AccelKey::Right: return WXK_RIGHT;
    case AccelKey::F5: return WXK_F5;
    case AccelKey::F1: return WXK_F1;
    case AccelKey::F3: return WXK_F3;
    }
    return 0;
}

}  // namespace

wxMenuBar* CreateMenuBarResource(int id, const std::vector<int>& checkItems) {
    auto* bar = new wxMenuBar;
    for (const MenuPopup& popup : FindMenu(id)) bar->Append(CreatePopup(popup, checkItems), FromUtf8(popup.title));
    return bar;
}

wxMenu* CreatePopupMenuResource(int id, int index) {
    const std::vector<MenuPopup>& menu = FindMenu(id);
    // An index past the last pop-up, or a menu without pop-ups, gives null.
    return index < int(menu.size()) ? CreatePopup(menu[std::size_t(index)], {}) : nullptr;
}

wxAcceleratorTable CreateAcceleratorResource(int id) {
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& a : FindAccelerators(id)) {
        int flags = (a.ctrl ? wxACCEL_CTRL : 0) | (a.shift ? wxACCEL_SHIFT : 0) | (a.alt ? wxACCEL_ALT : 0);
        entries.emplace_back(flags, WxKeyCode(a), WxId(a.command));
    }
    return wxAcceleratorTable(int(entries.size()), entries.data());
}

wxIconBundle LoadIconResource(int id) {
    wxIconBundle bundle;
    for (const EmbeddedPng& png : FindIcon(id)) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(DecodePng(png)));
        bundle.AddIcon(icon);
    }
    return bundle;
}

wxBitmap LoadIconBitmap(int id, int size) {
    // `best` points into this vector, so the vector has to live until the picture is decoded.
    const std::vector<EmbeddedPng> sizes = FindIcon(id);
    const EmbeddedPng* best = nullptr;
    // The comparison is strict, so on a tie the earlier entry stays: with 16 and 32 listed in that
    // order and 24 asked for, both are 8 away and 16 is taken.
    for (const EmbeddedPng& png : sizes)
        if (!best || std::abs(png.size - size) < std::abs(best->size - size)) best = &png;
    return best ? wxBitmap(DecodePng(*best)) : wxBitmap();
}

std::vector<wxBitmap> LoadToolbarImages(int id) {
    std::vector<wxBitmap> images;
    const EmbeddedPng* strip = FindToolbarStrip(id);
    if (!strip) return images;
    const wxImage all = DecodePng(*strip);
    // Cuts whole squares from left to right; a rest narrower than one image is dropped. With
    // squares of 16, a strip 50 wide gives images at 0, 16 and 32 and leaves 2 columns over.
    for (int x = 0; x + kToolbarImageSize <= all.GetWidth(); x += kToolbarImageSize)
        images.emplace_back(all.GetSubImage(wxRect(x, 0, kToolbarImageSize, kToolbarImageSize)));
    return images;
}

PcmSound LoadWaveResource(int id) {
    PcmSound sound;
    if (const EmbeddedWave* wave = FindWave(id)) {
        sound.channels = wave->channels;
        sound.sampleRate = wave->sampleRate;
        // `sampleCount` counts elements of `samples`, not bytes. An unknown id skips this block
        // and returns the sound as it was constructed.
        sound.samples.assign(wave->samples, wave->samples + wave->sampleCount);
    }
    return sound;
}

wxString LoadStringResource(int id) {
    const char* text = FindString(id);
    return text ? wxString::FromUTF8(text) : wxString();
}
