#pragma once
#include <string>
#include <vector>

// Starts the program named by the first word with all the words as its
// arguments, directly (no shell), in the current folder, and returns at once
// without waiting for it. False when it could not be started: no such file,
// not executable, or the system refused.
bool StartProgram(const std::vector<std::string>& words);
