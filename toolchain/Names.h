#pragma once
#include <string>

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

// Lower case in place, the second byte of a double-byte character kept.
// Stops before an '@' past the first byte when asked, answering where;
// the text's size otherwise.
inline std::size_t LowerName(std::string& text, bool stopAtAt) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (kNameBytes.of[static_cast<unsigned char>(text[i])]) {
        case NameByte::Kept: break;
        case NameByte::Upper: text[i] = static_cast<char>(text[i] - 'A' + 'a'); break;
        case NameByte::Lead: ++i; break;
        case NameByte::At:
            if (stopAtAt && i > 0)
                return i;
            break;
        }
    }
    return n;
}

// HSP names ignore the case of their letters, and "name@" or "name@module"
// is the same command as "name": the form under which names are compared.
// A copy of the name lowered in place, not appended a byte at a time:
// every word of a script is keyed.
inline std::string NameKey(const std::string& name) {
    std::string key = name;
    key.resize(LowerName(key, true));
    return key;
}
