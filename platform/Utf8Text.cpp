/*
 * Steps through, searches, validates and counts text by its lead and continuation bytes.
 * Utf8CharLength is lenient, giving a broken sequence's first byte a length of 1 so that a scan
 * can go on, while IsUtf8 decodes each code point and refuses the whole text at the first fault.
 * ContainsAtCharBoundary gets its step function from the caller, so it also serves other
 * encodings.
 */
#include "Utf8Text.h"

#include <algorithm>
#include <cstdint>

namespace {

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // ASCII, stray continuation bytes, and C0, C1 and F5 upwards, which begin no well-formed
    // sequence.
    return 1;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[pos]));
    if (length > text.size() - pos)
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsUtf8ContinuationByte(static_cast<unsigned char>(text[pos + i])))
            return 1;
    return length;
}

bool ContainsAtCharBoundary(std::string_view text, std::string_view needle, CharLength charLength) {
    // A step of 0 would loop forever. Near the end compare sees only the bytes left, so a longer
    // needle just differs.
    for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos))
        if (text.compare(pos, needle.size(), needle) == 0)
            return true;
    // An empty needle gets here only when the text is empty too.
    return needle.empty();
}

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!IsUtf8ContinuationByte(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below its least 0x80; ED A0 80 gives 0xD800, a surrogate; a lead of
        // F5 passes the mask above but lands beyond 0x10FFFF.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t Utf8CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return !IsUtf8ContinuationByte(static_cast<unsigned char>(c));
    }));
}
