#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An 8-bit RGB picture, rows top to bottom.
struct RgbFrame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb;
};

// The picture of a PNG file of 8-bit RGB or RGBA pixels without
// interlacing (what the run-time's screenshot is); alpha is dropped.
// Nothing for any other file.
std::optional<RgbFrame> DecodeRgbPng(const std::string& file);

// The picture made smaller by averaging the source pixels each target
// pixel covers; a size that divides the source's evenly averages blocks of
// the same size everywhere.
RgbFrame Shrunk(const RgbFrame& frame, std::int32_t width, std::int32_t height);

// A PNG file of the frames, all of the first one's size: a still for one
// frame, else an animated PNG that plays them round and round, each for
// `frameMilliseconds` (a viewer without animation shows the first).
std::string EncodeFramesPng(const std::vector<RgbFrame>& frames, std::int32_t frameMilliseconds);
