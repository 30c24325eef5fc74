/*
 * Converts between UTF-8 and little-endian UTF-16, both held as bytes in a std::string, one code
 * point at a time. NextUtf8 decodes, PutUnit and PutUtf8 encode, and malformed input turns into
 * U+FFFD without ending the conversion.
 */
#include "WideText.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void PutUnit(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8 & 0xFF);
}

void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character at `at`, which moves past it.
char32_t NextUtf8(const std::string& s, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at++]);
    // The lead byte's top bits tell how many bytes follow; a stray continuation byte gives -1.
    int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0)
        return kReplacement;
    // The mask keeps the lead's own bits of the character: 0x1F, 0x0F or 0x07 for one, two or
    // three bytes to follow.
    char32_t c = more == 0 ? lead : lead & (0x3F >> more);
    for (; more > 0; --more) {
        // The byte that does not fit is not consumed, so it is read afresh: C3 41 gives U+FFFD and
        // then "A".
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (static_cast<unsigned char>(s[at++]) & 0x3F);
    }
    return c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? kReplacement : c;
}

}  // namespace

std::string Utf8ToUtf16(const std::string& utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = NextUtf8(utf8, at);
        if (c < 0x10000) {
            PutUnit(out, c);
        } else {
            // A character past U+FFFF takes two units: U+1F600 leaves 0xF600, which gives D83D and
            // DE00.
            PutUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            PutUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::string& utf16) {
    std::string out;
    auto unitAt = [&utf16](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(utf16[i]) | static_cast<unsigned char>(utf16[i + 1]) << 8);
    };
    // An odd byte at the end is no unit and is dropped.
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (unit == 0)
            break;
        // Both bytes of the second unit must be there before it is read.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < utf16.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // With the loop's own step this moves past all four bytes of the pair.
                i += 2;
                continue;
            }
        }
        // A surrogate left over here has no partner; the unit after it is read on its own.
        PutUtf8(out, unit >= 0xD800 && unit < 0xE000 ? kReplacement : static_cast<char32_t>(unit));
    }
    return out;
}
