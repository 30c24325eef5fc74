#include "NameKey.h"

#include "Cp932Text.h"

namespace {

// Lower case in place, the second byte of a double-byte character kept.
// Stops before an '@' past the first byte when asked, answering where;
// the text's size otherwise.
std::size_t Lower(std::string& text, bool stopAtAt) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (stopAtAt && c == '@' && i > 0)
            return i;
        if (IsCp932LeadByte(c))
            ++i;
        else if (c >= 'A' && c <= 'Z')
            text[i] = static_cast<char>(c - 'A' + 'a');
    }
    return text.size();
}

}  // namespace

// A copy of the name lowered in place, not appended a byte at a time: the
// parser splits every name a script uses.
QualifiedName SplitName(const std::string& name) {
    QualifiedName out{name, false, {}};
    const std::size_t at = Lower(out.base, true);
    if (at < out.base.size()) {
        out.qualified = true;
        out.module.assign(out.base, at + 1);
        Lower(out.module, false);
        out.base.resize(at);
    }
    return out;
}
