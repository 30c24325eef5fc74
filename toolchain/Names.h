#pragma once
#include <cstddef>
#include <cstdint>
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

// A spelling's hash for the tables that key a script's words. Every byte
// counts, so that names differing only in their middle do not fall on one
// hash, in loads of a fixed size: the last load of a name overlaps the one
// before instead of a loop over the bytes left.
inline std::size_t HashSpelling(std::string_view text) {
    const auto mix = [](std::uint64_t h, std::uint64_t bytes) {
        h = (h ^ bytes) * 0x9E3779B97F4A7C15u;
        return h ^ (h >> 29);
    };
    const auto load8 = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    const auto load4 = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return std::uint64_t{w};
    };
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::uint64_t h = n;
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8)
            h = mix(h, load8(p + at));
        h = mix(h, load8(p + n - 8));
    } else if (n >= 4) {
        h = mix(h, load4(p) << 32 | load4(p + n - 4));
    } else {
        std::uint64_t bytes = 0;
        for (std::size_t at = 0; at < n; ++at)
            bytes = bytes << 8 | static_cast<unsigned char>(p[at]);
        h = mix(h, bytes);
    }
    return static_cast<std::size_t>(h);
}
