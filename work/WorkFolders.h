#pragma once
#include <ctime>
#include <string>

// Where the work is kept beside the documents the user saves, following
// the XDG base directories (a value that is unset, empty or relative does
// not count). Empty when neither the variable nor the home folder gives one.

// Recovery files: $XDG_STATE_HOME/lumostudio, or ~/.local/state/lumostudio.
std::string RecoveryFolderPath(const char* xdgStateHome, const char* home);

// The works File New replaces: $XDG_DATA_HOME/lumostudio/Default/作業, or
// under ~/.local/share. The launcher renews everything in
// $XDG_DATA_HOME/lumostudio but the Default folder, so they live there.
std::string KeptWorkFolderPath(const char* xdgDataHome, const char* home);

// The name of a replaced work kept at local time `when`:
// "作業 2026-12-18 21.30.05.lmst".
std::string KeptWorkFileName(const std::tm& when);
