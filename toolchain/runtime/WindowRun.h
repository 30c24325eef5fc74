#pragma once
#include <optional>
#include <string>

#include "Program.h"
#include "RuntimeError.h"

// Runs the program in a window of its own: the picture at the rate the
// script asks for, keys from the window, sounds on the audio device, faults
// in a message box. Answers the exit code; a fault that stopped the program
// is left in `fault` once its box is closed.
int RunInWindow(const Program& program, const std::string& currentDir, const std::string& programDir,
                std::optional<RuntimeError>& fault);

// A problem found before the program could start: in a message box when a
// display is there, and on standard error always.
void ShowStartupProblem(const std::string& utf8);
