#pragma once
#include <optional>

#include "Program.h"
#include "RunOptions.h"
#include "RuntimeError.h"

// Runs the program in the test mode: no window and no waiting, the keys of
// the options' schedule, the state and picture written when the frames run
// out or the program ends. Answers the exit code; a fault that stopped the
// program is left in `fault`.
int RunWithoutWindow(const Program& program, const RunOptions& options, const std::string& currentDir,
                     const std::string& programDir, std::optional<RuntimeError>& fault);
