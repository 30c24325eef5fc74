#include "NameKey.h"

#include "Names.h"

// A copy of the name lowered in place, not appended a byte at a time: the
// parser splits every name a script uses.
QualifiedName SplitName(const std::string& name) {
    QualifiedName out{name, false, {}};
    const std::size_t at = LowerName(out.base, true);
    if (at < out.base.size()) {
        out.qualified = true;
        out.module.assign(out.base, at + 1);
        LowerName(out.module, false);
        out.base.resize(at);
    }
    return out;
}
