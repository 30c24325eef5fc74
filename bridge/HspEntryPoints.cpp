/*
 * Gives each HspEntry its name in the library by using the enum's value as an index into one
 * table.
 */
#include "HspEntryPoints.h"

namespace {

// In the order of HspEntry: a name out of place would bind calls to another function.
constexpr const char* kNames[kHspEntryCount] = {
    "hsc_ini",  "hsc_refname", "hsc_objname", "hsc_comp", "hsc_getmes",  "hsc_clrmes",
    "hsc_ver",  "hsc_bye",     "pack_ini",    "pack_make", "pack_exe",   "pack_opt",
    "pack_rt",  "hsc3_getsym", "hsc3_make",   "hsc3_getruntime", "hsc3_run",
};

}  // namespace

const char* HspEntryName(HspEntry entry) { return kNames[static_cast<std::size_t>(entry)]; }

std::string HspEntrySymbol(HspEntry entry) {
#if defined(_WIN32) && !defined(_WIN64)
    // The suffix counts argument bytes: four of 4 each.
    return "_" + std::string(HspEntryName(entry)) + "@16";
#else
    return HspEntryName(entry);
#endif
}
