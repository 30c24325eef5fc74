/*
 * Keeps a picture's size and its bytes in step: Resize sets width, height and buffer together, so
 * that rgb holds width * height * 3 bytes, and Put and Get find a pixel in it by the same sum.
 */
#pragma once
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A picture in memory, three bytes a pixel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    void Resize(int w, int h, Rgb fill) {
        width = w;
        height = h;
        rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
        Fill(fill);
    }
    void Fill(Rgb c) {
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            rgb[i] = c.r;
            rgb[i + 1] = c.g;
            rgb[i + 2] = c.b;
        }
    }
    void Put(int x, int y, Rgb c) {
        // A point outside is dropped, so callers may draw over the edge.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        // In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        rgb[at] = c.r;
        rgb[at + 1] = c.g;
        rgb[at + 2] = c.b;
    }
    // The point has to lie inside the picture; unlike Put, this does not check it.
    Rgb Get(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};
