/*
 * Paints the toolbar images from character drawings. DrawToolbarStrip walks the glyphs pixel by
 * pixel, looks up each letter in the palette and writes its colour into one wide image. The image
 * starts out all zero, so a letter without a palette entry, such as '.', stays transparent. Glyph
 * order is image order and has to follow the non-separator buttons of MainToolbar.
 */
#include "ToolbarArt.h"

#include <array>
#include <cstring>

namespace {

// Keys are case-sensitive: 'g' is the dark green (0, 128, 0) and 'G' the bright one (0, 255, 0).
struct PaletteEntry {
    char key;
    std::uint8_t r, g, b;
};

// The 16-colour palette; '.' is the transparent ground.
const PaletteEntry kPalette[] = {
    {'k', 0, 0, 0},       {'r', 128, 0, 0},   {'g', 0, 128, 0},   {'y', 128, 128, 0},
    {'b', 0, 0, 128},     {'m', 128, 0, 128}, {'c', 0, 128, 128}, {'s', 192, 192, 192},
    {'d', 128, 128, 128}, {'R', 255, 0, 0},   {'G', 0, 255, 0},   {'Y', 255, 255, 0},
    {'B', 0, 0, 255},     {'M', 255, 0, 255}, {'C', 0, 255, 255}, {'w', 255, 255, 255},
};

using Glyph = std::array<const char*, 16>;

// Each row must hold sixteen characters, because the drawing loop reads columns 0 to 15 by index.
// A glyph inserted in the middle shifts the images after it, so the button list has to change with
// it.
const Glyph kGlyphs[] = {
    {// cut: open scissors, blades up, handles down
     "................",
     "....k......k....",
     "....k......k....",
     "....kk....kk....",
     ".....k....k.....",
     ".....kk..kk.....",
     "......k..k......",
     "......kkkk......",
     ".......kk.......",
     "......bbbb......",
     "....bbb..bbb....",
     "...b..b..b..b...",
     "..b...b..b...b..",
     "..b...b..b...b..",
     "...bbb....bbb...",
     "................"},
    {// copy: two written sheets
     "kkkkkkk.........",
     "kwwwwwkk........",
     "kwbbbwkwk.......",
     "kwwwwwkkkk......",
     "kwbbkkkkkkk.....",
     "kwwwkwwwwwkk....",
     "kwbbkwbbbwkwk...",
     "kwwwkwwwwwkkkk..",
     "kwbbkwbbbbbbwk..",
     "kwwwkwwwwwwwwk..",
     "kkkkkwbbbbbbwk..",
     ".....kwwwwwwwk..",
     ".....kwbbbbbwk..",
     ".....kwwwwwwwk..",
     ".....kkkkkkkkk..",
     "................"},
    {// paste: a sheet on a clipboard
     ".....kkkkk......",
     "..kkkksdsskkk...",
     ".kyyyksssskyyk..",
     ".kyykkkkkkkyyk..",
     ".kyyyyyyyyyyyk..",
     ".kyyyykkkkkkkkk.",
     ".kyyyykwwwwwwkwk",
     ".kyyyykwbbbbwkkk",
     ".kyyyykwwwwwwwwk",
     ".kyyyykwbbbbbbwk",
     ".kyyyykwwwwwwwwk",
     ".kyyyykwbbbbbbwk",
     ".kyyyykwwwwwwwwk",
     "..kkkkkwbbbbbbwk",
     "......kwwwwwwwwk",
     "......kkkkkkkkkk"},
    {// compile and run: a play triangle
     "................",
     "...kk...........",
     "...kGkk.........",
     "...kGGGkk.......",
     "...kGGGGGkk.....",
     "...kGGGGGGGkk...",
     "...kGGGGGGGGGkk.",
     "...kGGGGGGGGGGGk",
     "...kGGGGGGGGGGgk",
     "...kGGGGGGGGggk.",
     "...kGGGGGGggkk..",
     "...kGGGGggkk....",
     "...kGGggkk......",
     "...kggkk........",
     "...kkk..........",
     "................"},
    {// make executable: a program window with its run mark
     "................",
     "kkkkkkkkkkkkkkkk",
     "kbbbbbbbbbbwkwkk",
     "kbbbbbbbbbbkkkkk",
     "kkkkkkkkkkkkkkkk",
     "kwwwwwwwwwwwwwsk",
     "kwwwwkwwwwwwwwsk",
     "kwwwwkgkwwwwwwsk",
     "kwwwwkGgkwwwwwsk",
     "kwwwwkGGgkwwwwsk",
     "kwwwwkGGgkwwwwsk",
     "kwwwwkGgkwwwwwsk",
     "kwwwwkgkwwwwwwsk",
     "kwwwwkwwwwwwwwsk",
     "ksssssssssssssdk",
     "kkkkkkkkkkkkkkkk"},
};

}  // namespace

RgbaImage DrawToolbarStrip() {
    // Must agree with the row count and row length of Glyph; kToolbarImageSize in Toolbar.h has
    // the same value.
    constexpr int kSize = 16;
    // Taken from the array, so an added glyph widens the strip by itself. Five glyphs give 80 x 16
    // pixels, or 5120 bytes.
    const int count = int(sizeof kGlyphs / sizeof kGlyphs[0]);
    RgbaImage strip{kSize * count, kSize, std::vector<std::uint8_t>(std::size_t(kSize) * kSize * count * 4, 0)};
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                char key = kGlyphs[i][y][x];
                for (const PaletteEntry& p : kPalette) {
                    // Palette keys are unique, so at most one entry writes the pixel.
                    if (p.key != key) continue;
                    // Rows span the whole strip, not one glyph. For glyph 2, y = 1, x = 3 the
                    // offset is (80 + 32 + 3) * 4 = 460.
                    std::uint8_t* out = &strip.pixels[(std::size_t(y) * strip.width + i * kSize + x) * 4];
                    out[0] = p.r;
                    out[1] = p.g;
                    out[2] = p.b;
                    // Alpha alone tells black 'k' from the ground, as both have colour 0, 0, 0.
                    out[3] = 255;
                }
            }
        }
    }
    return strip;
}
