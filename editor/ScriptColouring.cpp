#include "ScriptColouring.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Cp932Text.h"

namespace {

// Bytes of the UTF-8 character whose first byte this is; a stray
// continuation byte counts alone.
std::size_t Utf8Length(unsigned char first) {
    if (first >= 0xF0)
        return 4;
    if (first >= 0xE0)
        return 3;
    if (first >= 0xC0)
        return 2;
    return 1;
}

// Stands for a character code page 932 has not: a double-byte character
// that is no slip of the keyboard's input mode.
constexpr char kNoSuchCharacter[] = "\x81\xAC";

}  // namespace

std::vector<ScriptStyle> StyleUtf8Script(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return StyleScript(std::string(utf8));
    std::string cp932;
    cp932.reserve(utf8.size());
    // For every character beyond ASCII, the bytes it takes in code page 932.
    std::vector<std::uint8_t> wideLengths;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[i]);
        if (first < 0x80) {
            cp932 += static_cast<char>(first);
            ++i;
            continue;
        }
        const std::size_t length = std::min(Utf8Length(first), utf8.size() - i);
        std::optional<std::string> converted = Utf8ToCp932(std::string(utf8.substr(i, length)));
        if (!converted || converted->empty())
            converted = kNoSuchCharacter;
        cp932 += *converted;
        wideLengths.push_back(static_cast<std::uint8_t>(converted->size()));
        i += length;
    }
    const std::vector<ScriptStyle> cpStyles = StyleScript(cp932);
    std::vector<ScriptStyle> styles(utf8.size());
    std::size_t at = 0, wide = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[i]);
        if (first < 0x80) {
            styles[i++] = cpStyles[at++];
            continue;
        }
        const std::size_t length = std::min(Utf8Length(first), utf8.size() - i);
        std::fill_n(styles.begin() + static_cast<std::ptrdiff_t>(i), length, cpStyles[at]);
        at += wideLengths[wide++];
        i += length;
    }
    return styles;
}
