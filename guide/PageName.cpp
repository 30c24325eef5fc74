#include "PageName.h"

// A forward scan finds the same separator and full stop as a scan from the
// end would, but it is the only direction in which the characters of a
// double-byte encoding can be told apart.
std::string_view PageNameOf(std::string_view text, CharLength charLength) {
    std::size_t begin = 0;
    std::size_t stop = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = charLength(text, pos);
        if (length == 1 && (text[pos] == '/' || text[pos] == '\\')) {
            begin = pos + 1;
            stop = std::string_view::npos;
        } else if (length == 1 && text[pos] == '.') {
            stop = pos;
        }
        pos += length;
    }
    const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
    return text.substr(begin, end - begin);
}
