#pragma once
#include <string>

#include "Cp932Text.h"

// HSP names ignore the case of their letters, and "name@" or "name@module"
// is the same command as "name": the form under which names are compared.
inline std::string NameKey(const std::string& name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '@' && i > 0)
            break;
        if (IsCp932LeadByte(c) && i + 1 < name.size()) {
            key += name[i];
            key += name[++i];
        } else {
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return key;
}
