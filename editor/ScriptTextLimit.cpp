#include "ScriptTextLimit.h"

#include "Utf8Text.h"

std::string FitInsertion(const std::string& utf8Insertion, std::size_t charactersHeld, std::size_t limit) {
    const std::size_t room = charactersHeld < limit ? limit - charactersHeld : 0;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8Insertion.size(); ++i) {
        if (IsUtf8ContinuationByte(static_cast<unsigned char>(utf8Insertion[i])))
            continue;
        if (characters == room) {
            // A line end is never split: a lone CR would be a line of its own.
            const bool splitsLineEnd = i > 0 && utf8Insertion[i - 1] == '\r' && utf8Insertion[i] == '\n';
            return utf8Insertion.substr(0, splitsLineEnd ? i - 1 : i);
        }
        ++characters;
    }
    return utf8Insertion;
}
