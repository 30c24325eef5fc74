#pragma once
#include <string>
#include <vector>

#include "Preprocessor.h"
#include "Problem.h"
#include "Program.h"

struct CompileOutput {
    std::vector<Diagnostic> problems;  // in line order; empty when the script is sound
    std::vector<Diagnostic> warnings;  // what compiles all the same (a call that will fault when it runs, a string
                                       // or comment closed for the script), in line order
    std::string object;                // the object file's bytes, when there is no problem
    std::string runtime;               // the #runtime name, empty when none
};

// Checks a script in code page 932 as HSP 3 source and compiles it, with
// the files it includes. A problem in an included file names that file
// and its own line.
CompileOutput CompileSource(const std::string& source, const std::string& referenceName, const IncludeReader& readInclude);

// What a script compiled for running at once cannot be run for: the first
// problem the parser met, or an include of a file of its own.
struct CompileFailure {
    Diagnostic problem;
};

// Compiles a script for running it at once, without the checker's advice:
// plain source handed to the run-time program, and tests. Throws
// CompileFailure, with its line, for what cannot be compiled, and for an
// include of a file of its own, which it does not read.
Program CompileProgram(const std::string& source, const std::string& referenceName);
