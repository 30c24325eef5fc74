/*
 * Keeps the About box's layout in dialog units and converts such rectangles to pixels for a given
 * font size.
 */
#include "AboutDialog.h"

#include "ResourceIds.h"

namespace {

// Rounds a * b / c to nearest for non-negative values.
int Scale(int a, int b, int c) { return (a * b * 2 + c) / (c * 2); }

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate kTemplate = {
        "バージョン情報 LumoStudio",
        "MS UI Gothic",
        9,
        170,
        62,
        {
            {DialogControlKind::Icon, -1, nullptr, res::kMainFrame, {14, 14, 20, 20}},
            {DialogControlKind::Text, -1, "LumoStudio for HSP, Version 0.4", 0, {42, 14, 114, 8}},
            {DialogControlKind::DefaultButton, res::kIdOk, "OK", 0, {113, 41, 50, 14}},
        },
    };
    return kTemplate;
}

// With a charWidth of 7, an x of 14 is exactly 24.5 pixels and becomes (14 * 7 * 2 + 4) / 8 = 25.
// Position and size are rounded separately, so a right edge can differ by a pixel from the rounded
// sum.
DialogRect DialogUnitsToPixels(const DialogRect& units, const DialogBaseUnits& base) {
    return {Scale(units.x, base.charWidth, 4), Scale(units.y, base.charHeight, 8),
            Scale(units.width, base.charWidth, 4), Scale(units.height, base.charHeight, 8)};
}
