#include "ScriptColouring.h"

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
    std::vector<ScriptStyle> styles;
    styles.reserve(utf8.size());
    std::size_t at = 0, wide = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = first < 0x80 ? 1 : std::min(Utf8Length(first), utf8.size() - i);
        styles.insert(styles.end(), length, cpStyles[at]);
        at += first < 0x80 ? 1 : wideLengths[wide++];
        i += length;
    }
    return styles;
}
