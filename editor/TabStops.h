#pragma once

// Tab stops stand every 32 dialog units, that is every 8 average character
// widths of the editor's font. The editor counts tab width in spaces, so this
// gives the nearest whole number of spaces, at least one.
int TabWidthInSpaces(int averageCharWidth, int spaceWidth);
