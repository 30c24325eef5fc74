#pragma once
#include <string>

// Asks the desktop to open a file with the program it associates with the
// file's type, and returns without waiting. Whether that works is not
// reported: a missing file or viewer shows the desktop's own message, if any.
void ShellOpen(const std::string& path);
