#pragma once
#include <optional>
#include <string>

#include "Image.h"

// A picture file's bytes as an image: BMP (uncompressed, 8, 24 or 32 bits a
// pixel), PNG (through libpng; transparency over white) and JPEG (through
// libjpeg), told apart by their first bytes. Nothing for anything else.
std::optional<Image> DecodePicture(const std::string& bytes);

// The image as an uncompressed 24-bit BMP file, rows from the bottom.
std::string EncodeBmp(const Image& image);
