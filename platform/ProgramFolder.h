#pragma once
#include <string>

// The folder of the running program with its trailing separator, read anew
// at every call; every path beside the program starts from it. Empty when
// the system cannot tell, so that such paths fall back to the current folder.
std::string ProgramFolder();
