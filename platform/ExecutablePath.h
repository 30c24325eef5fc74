#pragma once
#include <string>

// The full path of the running program's executable file, or empty when the
// system cannot tell.
std::string ExecutablePath();

// The separator between the folders of a path on this system.
constexpr char kPathSeparator = '/';
