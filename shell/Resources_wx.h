#pragma once
#include <vector>

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

#include "ResourceIds.h"
#include "Sound.h"

// The program's resources in the form wx takes them.

// Menu resource `id` as a menu bar; the items whose commands are listed in
// `checkItems` show a check mark.
wxMenuBar* CreateMenuBarResource(int id, const std::vector<int>& checkItems);
// Pop-up `index` of menu resource `id`; the caller owns it.
wxMenu* CreatePopupMenuResource(int id, int index);
wxAcceleratorTable CreateAcceleratorResource(int id);
wxIconBundle LoadIconResource(int id);
// The icon's image in one of its sizes (the nearest provided one).
wxBitmap LoadIconBitmap(int id, int size);
// The toolbar's images, one per button that is not a separator.
std::vector<wxBitmap> LoadToolbarImages(int id);
PcmSound LoadWaveResource(int id);
// A string resource as wx text; empty for an unknown id.
wxString LoadStringResource(int id);
