#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "Cp932Text.h"

// What a byte is to a name's key, one look-up a byte: a key is made of
// every word of a script.
enum class NameByte : unsigned char { Kept, Upper, Lead, At };

struct NameByteTable {
    NameByte of[256];
    constexpr NameByteTable() : of{} {
        for (int c = 0; c < 256; ++c)
            of[c] = c >= 'A' && c <= 'Z'                          ? NameByte::Upper
                    : IsCp932LeadByte(static_cast<unsigned char>(c)) ? NameByte::Lead
                    : c == '@'                                     ? NameByte::At
                                                                   : NameByte::Kept;
    }
};
inline constexpr NameByteTable kNameBytes;

// Where a name's key ends: before an '@' past its first byte, the second
// byte of a double-byte character never taken for one.
inline std::size_t NameKeyLength(std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NameByte b = kNameBytes.of[static_cast<unsigned char>(text[i])];
        if (b == NameByte::Lead)
            ++i;
        else if (b == NameByte::At && i > 0)
            return i;
    }
    return n;
}

// Lower case in place, the second byte of a double-byte character kept.
inline void LowerName(std::string& text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NameByte b = kNameBytes.of[static_cast<unsigned char>(text[i])];
        if (b == NameByte::Upper)
            text[i] = static_cast<char>(text[i] - 'A' + 'a');
        else if (b == NameByte::Lead)
            ++i;
    }
}

// HSP names ignore the case of their letters, and "name@" or "name@module"
// is the same command as "name": the form under which names are compared.
inline std::string NameKey(const std::string& name) {
    std::string key(name, 0, NameKeyLength(name));
    LowerName(key);
    return key;
}

// A name's key by its first byte and its length (cut at 31): a set of these
// for a script's words tells at once that no word is one of a few names.
inline constexpr std::size_t kNameShapes = 256 * 32;
inline std::size_t NameShape(std::string_view word) {
    if (word.empty())
        return 0;
    const auto first = static_cast<unsigned char>(word[0]);
    const std::size_t lowered = kNameBytes.of[first] == NameByte::Upper ? first - 'A' + 'a' : first;
    // Hardly a word has an '@': one search for it, before a walk through the word.
    const bool at = word.size() > 1 && std::memchr(word.data() + 1, '@', word.size() - 1);
    const std::size_t length = at ? NameKeyLength(word) : word.size();
    return lowered * 32 + (length < 31 ? length : 31);
}
