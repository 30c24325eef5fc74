#include "SettingsLocation.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Null and "" both fail, so an unset or empty variable passes the choice on.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string SettingsBase(const char* xdgConfigHome, const char* home) {
    std::string base;
    if (IsAbsolute(xdgConfigHome))
        base = xdgConfigHome;
    else if (IsAbsolute(home))
        base = std::string(home) + "/.config";
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

std::string FileIn(const char* folder, const char* xdgConfigHome, const char* home) {
    const std::string base = SettingsBase(xdgConfigHome, home);
    return base.empty() ? base : base + "/" + folder + "/" + kSettingsApplication + ".conf";
}

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
    return FileIn(kSettingsFolder, xdgConfigHome, home);
}

std::string OldSettingsFilePath(const char* xdgConfigHome, const char* home) {
    return FileIn(kOldSettingsFolder, xdgConfigHome, home);
}

void MoveOldSettings(const std::string& oldPath, const std::string& path) {
    std::error_code error;
    if (oldPath.empty() || path.empty() || fs::exists(path, error) || !fs::is_regular_file(oldPath, error))
        return;
    const fs::path folder = fs::path(path).parent_path();
    // The settings say what the user worked on: for the user's eyes only.
    if (!fs::is_directory(folder, error) && ::mkdir(folder.c_str(), 0700) != 0)
        return;
    // Both folders lie side by side among the user's settings, on one disk:
    // a rename moves the file whole or not at all.
    fs::rename(oldPath, path, error);
    if (!error)
        fs::remove(fs::path(oldPath).parent_path(), error);  // only when empty
}
