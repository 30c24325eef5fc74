#pragma once
#include <optional>
#include <string>

#include "Program.h"

// The program the run-time program runs: read from an object file written
// by our compiler, or, for tests and for a script run without compiling,
// compiled from plain source text in code page 932 by the compiler's own
// core. Its scriptName is the name the script goes by in messages.
//
// Nothing when the bytes carry the object mark but are damaged; source that
// cannot be compiled throws RuntimeError with its line.
std::optional<Program> ReadScript(const std::string& bytes, const std::string& fileName);
