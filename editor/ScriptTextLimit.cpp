/*
 * Counts UTF-8 characters by their lead bytes and cuts an insertion down to the room left under a
 * limit.
 */
#include "ScriptTextLimit.h"

#include <algorithm>

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8CharacterCount(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string FitInsertion(const std::string& utf8Insertion, std::size_t charactersHeld, std::size_t limit) {
    const std::size_t room = charactersHeld < limit ? limit - charactersHeld : 0;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8Insertion.size(); ++i) {
        if (IsContinuationByte(utf8Insertion[i]))
            continue;
        // Reached at the first byte of the first character that does not fit, so no character is
        // split. With room 1, a CR LF gives an empty string.
        if (characters == room) {
            // A line end is never split: a lone CR would be a line of its own.
            const bool splitsLineEnd = i > 0 && utf8Insertion[i - 1] == '\r' && utf8Insertion[i] == '\n';
            return utf8Insertion.substr(0, splitsLineEnd ? i - 1 : i);
        }
        ++characters;
    }
    return utf8Insertion;
}
