#pragma once
#include <string>
#include <vector>

// The program and its arguments in a command line such as "\"/a b/hsp3.exe\" obj":
// words are separated by blanks, and quotes group blanks into a word. No
// other character means anything.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
