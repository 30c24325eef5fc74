#pragma once
#include <cstdint>
#include <vector>

// A square image of 8-bit RGBA pixels, rows top to bottom, alpha not
// premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
};
