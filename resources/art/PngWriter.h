#pragma once
#include <string>

#include "Raster.h"

// The PNG file of an image (RGBA, 8 bits per channel). The image data is
// stored without compression: the images are small and this keeps the
// writer free of a compression library.
std::string EncodePng(const RgbaImage& image);
