#pragma once
#include <cstdint>
#include <string>

enum class PngPixels { Rgb, Rgba };

// The bytes of a PNG file of 8-bit pixels, rows top to bottom, alpha not
// premultiplied. The image data is stored without compression, which
// every reader accepts and which keeps the writer free of a compression
// library: the images written are small or are read back by tests.
std::string EncodePng(int width, int height, PngPixels pixels, const std::uint8_t* data);
