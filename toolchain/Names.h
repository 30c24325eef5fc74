#pragma once
#include <string>

#include "Cp932Text.h"

// HSP names ignore the case of their letters, and "name@" or "name@module"
// is the same command as "name": the form under which names are compared.
// A copy of the name lowered in place, not appended a byte at a time:
// every word of a script is keyed.
inline std::string NameKey(const std::string& name) {
    std::string key = name;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c == '@' && i > 0) {
            key.resize(i);
            break;
        }
        if (IsCp932LeadByte(c))
            ++i;
        else if (c >= 'A' && c <= 'Z')
            key[i] = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}
