#include "NameKey.h"

#include "Cp932Text.h"

namespace {

std::string Lower(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsCp932LeadByte(c) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
        } else {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return out;
}

}  // namespace

QualifiedName SplitName(const std::string& name) {
    const std::string lower = Lower(name);
    QualifiedName out;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto c = static_cast<unsigned char>(lower[i]);
        if (IsCp932LeadByte(c)) {
            ++i;
            continue;
        }
        if (c == '@' && i > 0) {
            out.base = lower.substr(0, i);
            out.qualified = true;
            out.module = lower.substr(i + 1);
            return out;
        }
    }
    out.base = lower;
    return out;
}

std::string VariableKey(const std::string& name, const std::string& currentModule) {
    const QualifiedName split = SplitName(name);
    const std::string& module = split.qualified ? split.module : currentModule;
    return module.empty() ? split.base : split.base + "@" + module;
}
