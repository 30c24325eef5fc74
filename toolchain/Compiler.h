#pragma once
#include <string>
#include <vector>

#include "Preprocessor.h"
#include "Problem.h"

struct CompileOutput {
    std::vector<Diagnostic> problems;  // in line order; empty when the script is sound
    std::string object;                // the object file's bytes, when there is no problem
    std::string runtime;               // the #runtime name, empty when none
};

// Checks a script in code page 932 as HSP 3 source and compiles it.
CompileOutput CompileSource(const std::string& source, const std::string& referenceName, const IncludeReader& readInclude);
