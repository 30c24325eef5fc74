/*
 * Walks text a whole character at a time, so that a search cannot match from the middle of one;
 * the caller's charLength decides the encoding.
 */
#include "TextStepping.h"

namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t Utf8SequenceLength(unsigned char lead) {
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[pos]));
    // A sequence cut off by the end of the text, such as a final E3 81, counts as single bytes.
    if (length > text.size() - pos)
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text[pos + i])))
            return 1;
    return length;
}

bool ContainsAtCharBoundary(std::string_view text, std::string_view needle, CharLength charLength) {
    for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos))
        if (text.compare(pos, needle.size(), needle) == 0)
            return true;
    // Empty text never enters the loop, so only an empty needle is found in it.
    return needle.empty();
}
