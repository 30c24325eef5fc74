#pragma once
#include <string>

// The names under which the program's settings are kept: a vendor folder
// and the program's own file, as the desktop keeps them per user.
inline constexpr const char* kSettingsVendor = "アプリケーション ウィザードで生成されたローカル アプリケーション";
inline constexpr const char* kSettingsApplication = "LumoStudio";

// The settings file, following the XDG base directories: under
// $XDG_CONFIG_HOME, or ~/.config when that is unset, empty or relative (a
// relative value is not allowed there and must be ignored):
// <base>/<vendor>/LumoStudio.conf. Empty when neither gives a folder.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);
