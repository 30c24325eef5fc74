#pragma once
#include "Raster.h"

// The toolbar strip: five 16 x 16 images side by side (cut, copy, paste,
// compile and run, make executable), drawn in the 16 colours of the classic
// palette on a transparent ground.
RgbaImage DrawToolbarStrip();
