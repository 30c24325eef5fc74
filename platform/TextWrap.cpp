/*
 * Splits text at its own newlines and cuts each piece from the front: while the remainder measures
 * too wide, WrapText asks LineEnd for a byte offset and goes on after it. LineEnd steps by whole
 * UTF-8 characters and prefers a space, then a cut that the two mark tables allow. Widths come
 * from the caller's measure function alone.
 */
#include "TextWrap.h"

#include <algorithm>
#include <vector>

#include "Utf8Text.h"

namespace {

constexpr std::string_view kClosingMarks[] = {"、", "。", "，", "．", "・", "：", "；", "？", "！", "）", "」", "』",
                                              "】", "〕", "］", "｝", "〉", "》", "ー", "…", "ぁ", "ぃ", "ぅ", "ぇ",
                                              "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ",
                                              "ュ", "ョ", ")", "]", "}", ",", ".", ":", ";", "!", "?"};

constexpr std::string_view kOpeningMarks[] = {"「", "『", "（", "【", "〔", "［", "｛", "〈", "《", "(", "[", "{"};

template <std::size_t N>
bool OneOf(const std::string_view (&marks)[N], std::string_view character) {
    return std::find(std::begin(marks), std::end(marks), character) != std::end(marks);
}

// Where the first line of `rest`, which is wider than `width`, ends: the
// line break goes there, and a space there goes with it.
std::size_t LineEnd(std::string_view rest, int width, const TextWidth& measure) {
    // The longest prefix tried is `rest` itself, too wide by precondition, so the loop ends by its
    // break and `fits` stays below rest.size().
    std::vector<std::size_t> ends;  // of the characters that fit, in order
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t next = at + Utf8CharLength(rest, at);
        if (measure(rest.substr(0, next)) > width) break;
        starts.push_back(at);
        ends.push_back(at = next);
    }
    if (ends.empty()) return Utf8CharLength(rest, 0);
    const std::size_t fits = ends.back();
    // Looks one byte past the fit, as a space there needs no room. With eight characters of "hello
    // world" fitting, the space at 5 is at least 8 / 2, so the line is "hello". Offset 0 would
    // make an empty line.
    const std::size_t space = rest.substr(0, std::min(fits + 1, rest.size())).rfind(' ');
    if (space != std::string_view::npos && space > 0 && space >= fits / 2) return space;
    // With room for two characters of "日本。", end 6 would put 。 first on the next line, so end 3 is
    // returned.
    for (std::size_t i = ends.size(); i-- > 0;) {
        const std::size_t end = ends[i];
        const std::string_view last = rest.substr(starts[i], end - starts[i]);
        const std::string_view next = rest.substr(end, Utf8CharLength(rest, end));
        if (!OneOf(kClosingMarks, next) && !OneOf(kOpeningMarks, last)) return end;
    }
    // Every cut is barred, as in a run of "!", so the line is simply filled.
    return fits;
}

}  // namespace

std::string WrapText(std::string_view text, int width, const TextWidth& measure) {
    std::string wrapped;
    for (std::size_t start = 0;;) {
        const std::size_t newline = text.find('\n', start);
        std::string_view rest = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        while (!rest.empty() && measure(rest) > width) {
            const std::size_t end = LineEnd(rest, width, measure);
            // One character too wide for the line is left; the append below writes it without an
            // extra line break.
            if (end >= rest.size()) break;
            wrapped.append(rest.substr(0, end));
            wrapped += '\n';
            rest.remove_prefix(end < rest.size() && rest[end] == ' ' ? end + 1 : end);
        }
        wrapped.append(rest);
        if (newline == std::string_view::npos) return wrapped;
        wrapped += '\n';
        start = newline + 1;
    }
}
