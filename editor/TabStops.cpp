/*
 * Converts a tab stop from dialog units to pixels, then to spaces.
 */
#include "TabStops.h"

#include <algorithm>

namespace {

constexpr int kTabDialogUnits = 32;
constexpr int kDialogUnitsPerAverageChar = 4;

}  // namespace

int TabWidthInSpaces(int averageCharWidth, int spaceWidth) {
    const int tabPixels = kTabDialogUnits * averageCharWidth / kDialogUnitsPerAverageChar;
    if (spaceWidth <= 0)
        return kTabDialogUnits / kDialogUnitsPerAverageChar;
    // Half a space width rounds to nearest: 56 pixels with 3-pixel spaces give 57 / 3 = 19.
    return std::max(1, (tabPixels + spaceWidth / 2) / spaceWidth);
}
