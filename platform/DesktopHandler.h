#pragma once
#include <string>

// The desktop entry of the program the desktop opens this file with, as
// xdg-open finds it ("xchm.desktop"); empty when the desktop has none for
// the file's type or cannot tell.
std::string DesktopHandlerOf(const std::string& path);
