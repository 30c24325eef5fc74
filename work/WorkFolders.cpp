/*
 * Works out folder paths and a file name from values handed in; it reads no environment or clock
 * itself and creates nothing. An empty folder path means that neither variable held an absolute
 * path.
 */
#include "WorkFolders.h"

#include <cstdio>

namespace {

// A relative or empty XDG value counts as unset. Trailing slashes are dropped before the caller
// adds its own part, so "/data//" becomes "/data".
std::string Base(const char* xdgValue, const char* home, const char* underHome) {
    std::string base;
    if (xdgValue && xdgValue[0] == '/')
        base = xdgValue;
    else if (home && home[0] == '/')
        base = std::string(home) + underHome;
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

std::string RecoveryFolderPath(const char* xdgStateHome, const char* home) {
    const std::string base = Base(xdgStateHome, home, "/.local/state");
    return base.empty() ? base : base + "/lumostudio";
}

std::string KeptWorkFolderPath(const char* xdgDataHome, const char* home) {
    const std::string base = Base(xdgDataHome, home, "/.local/share");
    return base.empty() ? base : base + "/lumostudio/Default/作業";
}

std::string KeptWorkFileName(const std::tm& when) {
    char stamp[64];
    // tm counts years from 1900 and months from 0, so 124 and 0 give 2024-01. Zero padding makes
    // the names sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d.%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return std::string("作業 ") + stamp + ".lmst";
}
