#pragma once
#include "Program.h"
#include "RunOptions.h"

// Runs the program in the test mode: no window and no waiting, the keys of
// the options' schedule, the state and picture written when the frames run
// out or the program ends. Answers the exit code.
int RunWithoutWindow(const Program& program, const RunOptions& options, const std::string& currentDir,
                     const std::string& programDir);
