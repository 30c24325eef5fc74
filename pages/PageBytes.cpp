#include "PageBytes.h"

#include "Cp932Text.h"

namespace {

// Safe on code page 932 bytes: neither CR nor LF ever occurs as a trail byte.
std::string WithCrLf(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

}  // namespace

std::optional<std::string> EncodePageText(const std::string& utf8) {
    std::optional<std::string> cp932 = Utf8ToCp932(utf8);
    if (!cp932)
        return std::nullopt;
    return WithCrLf(*cp932);
}
