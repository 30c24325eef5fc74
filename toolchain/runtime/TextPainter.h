#pragma once
#include <string>

#include "Graphics.h"
#include "Image.h"

// Writes one line of code page 932 text with its top left corner at (x, y)
// in the system's Japanese font, as fontconfig finds it, or in the font
// chosen (the family fontconfig finds nearest for Japanese, a size in
// pixels, bold and italic); answers the height of a line. Where no font can
// be found nothing is drawn, and the line keeps its height.
int DrawTextLine(Image& image, int x, int y, const std::string& cp932, Rgb colour, const FontChoice& font = {});
