/*
 * Steps through code page 932 text a character at a time, so that neither a match nor a cut starts
 * at the second byte of a pair; both functions take their step from CharacterSize.
 */
#include "TextSearch.h"

#include "Cp932Text.h"

namespace {

// A lead byte at the very end counts as one byte, so a step stays within the text.
std::size_t CharacterSize(const std::string& text, std::size_t at) {
    return IsCp932LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::size_t FindText(const std::string& text, const std::string& wanted, std::size_t from) {
    if (wanted.empty())
        return std::string::npos;
    // Adding on the left avoids a subtraction that would wrap when the wanted text is the longer
    // one.
    for (std::size_t at = from; at + wanted.size() <= text.size(); at += CharacterSize(text, at))
        if (text.compare(at, wanted.size(), wanted) == 0)
            return at;
    return std::string::npos;
}

std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = CharacterSize(text, at);
        out.push_back(text.substr(at, size));
        at += size;
    }
    return out;
}
