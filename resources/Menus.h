#pragma once
#include <vector>

// Menu resources as the window system's menu bar and pop-up menus are built
// from them. Item texts keep the resource form: "&" before the mnemonic,
// "\t" before the accelerator text.
struct MenuItem {
    int command;       // 0 for a separator
    const char* text;  // null for a separator
};

struct MenuPopup {
    const char* title;
    std::vector<MenuItem> items;
};

// The pop-ups of menu resource `id`, left to right; empty for an unknown id.
const std::vector<MenuPopup>& FindMenu(int id);
