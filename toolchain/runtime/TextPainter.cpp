/*
 * Renders a line of code page 932 text glyph by glyph with FreeType and mixes each glyph into the
 * pixels already in the image. A call takes the family name to a cached face, sets the pixel size
 * on it, turns the text into code points and moves a pen along the baseline. The face is shared by
 * later calls for the same family, so the size is set again on each call that draws. The cache is
 * a static map without a lock, so calls from several threads would have to be kept apart by the
 * caller.
 */
#include "TextPainter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Cp932Text.h"

namespace {

// Used when the choice gives no positive size. The glyphs are set two pixels smaller than the
// line, here 16.
constexpr int kLineHeight = 18;
// HSP writes in a monospaced gothic; fontconfig knows which Japanese one the
// system has and where its distribution keeps it.
constexpr const char* kFontPattern = "monospace:lang=ja";

// The index picks one face out of a collection file that holds several.
struct FontFile {
    std::string path;
    int index = 0;
};

// A private configuration: the window's toolkit shares fontconfig's default
// one, which is not ours to tear down.
std::optional<FontFile> FindFont(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return std::nullopt;
    std::optional<FontFile> found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern));
    if (!family.empty()) {
        // A named family replaces the default pattern altogether, so the parsed one is released
        // first.
        FcPatternDestroy(pattern);
        pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    }
    // Both substitutions have to come before the match, which expects a completed pattern. The
    // match gives the nearest font, so an unknown family still finds one where the system has
    // fonts.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file name belongs to the match, so it is copied into a string before the match
            // is destroyed.
            found = FontFile{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// Owns a FreeType library and one face of it. A null face means that no usable font was found, and
// the caller tests for that.
struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit Font(const std::string& family) {
        const std::optional<FontFile> file = FindFont(family);
        if (!file || FT_Init_FreeType(&library) != 0)
            return;
        if (FT_New_Face(library, file->path.c_str(), file->index, &face) != 0)
            face = nullptr;
    }
    ~Font() {
        // The face goes first: closing the library frees its faces too, and the face would then be
        // released twice.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// One face for each family asked for, kept for the whole run.
Font& FontFor(const std::string& family) {
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    std::unique_ptr<Font>& font = fonts[family];
    // A font that failed to load stays in the map as well, so a missing one is not searched for
    // again with every line drawn.
    if (!font)
        font = std::make_unique<Font>(family);
    return *font;
}

// Decodes UTF-8 by the lead byte. E3 81 82 has two bytes to follow, so the mask is 0x0F and leaves
// 3; two shifts by six bits then give 0x3042. A sequence cut off by the end of the text yields
// what was gathered so far.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Coverage 0 keeps the old value and 255 gives the new one; 200 under 0 at coverage 128 becomes
// 200 * 127 / 255 = 99.
std::uint8_t Blend(std::uint8_t under, std::uint8_t over, unsigned coverage) {
    return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage) / 255);
}

}  // namespace

int DrawTextLine(Image& image, int x, int y, const std::string& cp932, Rgb colour, const FontChoice& choice) {
    const int lineHeight = choice.size > 0 ? choice.size : kLineHeight;
    Font& font = FontFor(choice.family);
    if (!font.face)
        return lineHeight;
    // A line that starts below or right of the picture shows nothing of it.
    if (y >= image.height || x >= image.width)
        return lineHeight;
    // A width of 0 means the same as the height. The lower limit matters for lines of one or two
    // pixels, where the subtraction leaves nothing or less.
    FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(std::max(1, lineHeight - 2)));
    // Text that cannot be converted is drawn as if its bytes were UTF-8 already.
    const std::string utf8 = Cp932ToUtf8(cp932).value_or(cp932);
    // FreeType measures in 64ths of a pixel, hence the shift. The wide type keeps positions near
    // the limits of int from overflowing.
    const long long baseline = y + static_cast<long long>(font.face->size->metrics.ascender >> 6);
    long long penX = x;
    for (char32_t cp : CodePoints(utf8)) {
        if (FT_Load_Char(font.face, cp, FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_GlyphSlot g = font.face->glyph;
        // Both styles alter the loaded outline, so they have to come before rendering. A glyph
        // that fails to load or render is left out and does not move the pen.
        if (choice.style & 1)
            FT_GlyphSlot_Embolden(g);
        if (choice.style & 2)
            FT_GlyphSlot_Oblique(g);
        if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const unsigned coverage = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                const long long px = penX + g->bitmap_left + static_cast<long long>(col);
                const long long py = baseline - g->bitmap_top + static_cast<long long>(row);
                // Clipping is done for each pixel, so a line that starts left of or above the
                // picture still shows the part that reaches into it.
                if (coverage == 0 || px < 0 || py < 0 || px >= image.width || py >= image.height)
                    continue;
                const Rgb under = image.Get(static_cast<int>(px), static_cast<int>(py));
                image.Put(static_cast<int>(px), static_cast<int>(py),
                          {Blend(under.r, colour.r, coverage), Blend(under.g, colour.g, coverage), Blend(under.b, colour.b, coverage)});
            }
        penX += g->advance.x >> 6;
    }
    return lineHeight;
}
