#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Token.h"

// The script as the run-time program receives it: an object file written by
// our compiler, or, for tests and for a script run without compiling, plain
// source text in code page 932.
struct ScriptSource {
    std::vector<Token> tokens;
    std::string name;  // the name the script goes by in messages
};

// Nothing when the bytes carry the object mark but are damaged.
std::optional<ScriptSource> ReadScript(const std::string& bytes, const std::string& fileName);
