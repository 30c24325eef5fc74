#include "NameKey.h"

#include "Cp932Text.h"

QualifiedName SplitName(const std::string& name) {
    QualifiedName out;
    out.base.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (IsCp932LeadByte(c) && i + 1 < name.size()) {
            out.base += name[i];
            out.base += name[++i];
            continue;
        }
        if (c == '@' && i > 0) {
            out.qualified = true;
            for (std::size_t k = i + 1; k < name.size(); ++k) {
                const auto m = static_cast<unsigned char>(name[k]);
                if (IsCp932LeadByte(m) && k + 1 < name.size()) {
                    out.module += name[k];
                    out.module += name[++k];
                } else {
                    out.module += static_cast<char>(m >= 'A' && m <= 'Z' ? m - 'A' + 'a' : m);
                }
            }
            return out;
        }
        out.base += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}
