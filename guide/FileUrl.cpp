/*
 * Converts between file URLs and local paths. Reading a URL checks scheme and host, cuts off query
 * and fragment, and then decodes the percent escapes; writing one encodes byte by byte. Both work
 * on plain bytes and assume no text encoding for the path.
 */
#include "FileUrl.h"

namespace {

// Folds only A to Z, so the comparison does not depend on the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> PercentDecodedPath(std::string_view text) {
    std::string path;
    path.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '\0')
            return std::nullopt;
        if (text[pos] != '%') {
            path += text[pos];
            continue;
        }
        // An escape needs three characters, so a text ending in "%4" is rejected before the digits
        // are read.
        if (text.size() - pos < 3)
            return std::nullopt;
        const int high = HexValue(text[pos + 1]);
        const int low = HexValue(text[pos + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == '/' || byte == '\0')
            return std::nullopt;
        path += byte;
        // Skips the two digits; the loop itself steps over the percent sign.
        pos += 2;
    }
    return path;
}

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> LocalPathOfFileUrl(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    // For a URL shorter than the scheme, substr gives what there is and the length comparison
    // fails.
    if (!EqualsIgnoringCase(url.substr(0, kScheme.size()), kScheme))
        return std::nullopt;
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t pathStart = rest.find('/');
    if (pathStart == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = rest.substr(0, pathStart);
    if (!host.empty() && !EqualsIgnoringCase(host, "localhost"))
        return std::nullopt;
    const std::string_view encoded = rest.substr(pathStart);
    // Cut before decoding, so that a "%3F" in a file name stays part of the path as '?'. Without
    // either mark, substr takes the whole rest.
    return PercentDecodedPath(encoded.substr(0, encoded.find_first_of("?#")));
}

std::string FileUrlOfLocalPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        // Unsigned, so that bytes above 0x7F give a table index from 0 to 15; 0xE9 becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(c) || c == '/') {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}
