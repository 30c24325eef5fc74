#pragma once
#include <vector>

// Dialog 100, the About box, in dialog units as the dialog template has it.
struct DialogRect {
    int x, y, width, height;
};

enum class DialogControlKind { Icon, Text, DefaultButton };

struct DialogControl {
    DialogControlKind kind;
    int id;            // the button's id; -1 for static controls
    const char* text;  // the text or the button's label; null for the icon
    int resource;      // the icon's resource; 0 otherwise
    DialogRect rect;
};

struct DialogTemplate {
    const char* caption;
    const char* fontFace;
    int fontPoints;
    int width, height;
    std::vector<DialogControl> controls;
};

const DialogTemplate& AboutDialogTemplate();

// Dialog units to pixels, given the dialog font's average character width
// and height in pixels: a horizontal unit is a quarter of the average width,
// a vertical unit an eighth of the height (rounded to nearest, as dialog
// templates are laid out).
struct DialogBaseUnits {
    int charWidth;
    int charHeight;
};
DialogRect DialogUnitsToPixels(const DialogRect& units, const DialogBaseUnits& base);
