/*
 * Takes the first of the two folders that is absolute, strips its trailing slashes and appends the
 * vendor folder and file name.
 */
#include "SettingsLocation.h"

namespace {

// Null and "" both fail, so an unset or empty variable passes the choice on.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
    std::string base;
    if (IsAbsolute(xdgConfigHome))
        base = xdgConfigHome;
    else if (IsAbsolute(home))
        base = std::string(home) + "/.config";
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + kSettingsVendor + "/" + kSettingsApplication + ".conf";
}
