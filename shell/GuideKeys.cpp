#include "GuideKeys.h"

namespace {

struct KeptKey {
    GuideKey key;
    bool alt;
};

// Only these exact combinations: Ctrl or Shift with them are left to the page.
const KeptKey kKeptKeys[] = {
    {GuideKey::Backspace, false},
    {GuideKey::Left, true},
    {GuideKey::Right, true},
};

}  // namespace

bool GuideKeepsKey(const GuideKeyPress& press) {
    if (press.ctrl || press.shift) return false;
    for (const KeptKey& kept : kKeptKeys)
        if (kept.key == press.key && kept.alt == press.alt) return true;
    return false;
}
