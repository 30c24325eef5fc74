#include "GuideKeys.h"

namespace {

struct KeptKey {
    NavigationKey key;
    bool alt;
};

// Only these exact combinations: Ctrl or Shift with them are left to the page.
const KeptKey kKeptKeys[] = {
    {NavigationKey::Backspace, false},
    {NavigationKey::Left, true},
    {NavigationKey::Right, true},
};

}  // namespace

bool GuideKeepsKey(const NavigationKeyPress& press) {
    if (press.ctrl || press.shift) return false;
    for (const KeptKey& kept : kKeptKeys)
        if (kept.key == press.key && kept.alt == press.alt) return true;
    return false;
}
