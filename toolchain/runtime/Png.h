#pragma once
#include <string>

#include "Image.h"

// The bytes of a PNG file showing the image (8-bit RGB, stored without
// compression, which every reader accepts).
std::string EncodePng(const Image& image);
