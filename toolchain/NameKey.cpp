#include "NameKey.h"

#include "Names.h"

// A copy of the name lowered in place, not appended a byte at a time: the
// parser splits every name a script uses.
QualifiedName SplitName(const std::string& name) {
    const std::size_t at = NameKeyLength(name);
    QualifiedName out{name.substr(0, at), at < name.size(), {}};
    LowerName(out.base);
    if (out.qualified) {
        out.module.assign(name, at + 1);
        LowerName(out.module);
    }
    return out;
}
