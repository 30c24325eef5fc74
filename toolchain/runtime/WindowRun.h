#pragma once
#include <string>

#include "Program.h"

// Runs the program in a window of its own: the picture at the rate the
// script asks for, keys from the window, sounds on the audio device, faults
// in a message box. Answers the exit code.
int RunInWindow(const Program& program, const std::string& currentDir, const std::string& programDir);

// A problem found before the program could start: in a message box when a
// display is there, and on standard error always.
void ShowStartupProblem(const std::string& utf8);
