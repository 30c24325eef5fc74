#pragma once
#include <string>

// The names under which the program's settings are kept: the program's
// folder among the user's settings, and its file there.
inline constexpr const char* kSettingsFolder = "lumostudio";
inline constexpr const char* kSettingsApplication = "LumoStudio";
// The folder the settings were kept in before, named by the desktop's
// settings library after a vendor the program never had.
inline constexpr const char* kOldSettingsFolder = "アプリケーション ウィザードで生成されたローカル アプリケーション";

// The settings file, following the XDG base directories: under
// $XDG_CONFIG_HOME, or ~/.config when that is unset, empty or relative (a
// relative value is not allowed there and must be ignored):
// <base>/lumostudio/LumoStudio.conf. Empty when neither gives a folder.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);
// The same file in the old folder: <base>/<old folder>/LumoStudio.conf.
std::string OldSettingsFilePath(const char* xdgConfigHome, const char* home);

// Moves the settings file kept in the old folder to `path` when there is
// none at `path` yet, and takes the old folder away when nothing else is in
// it; so the old settings are read once, from their new place. Leaves
// everything as it is when the move fails.
void MoveOldSettings(const std::string& oldPath, const std::string& path);
