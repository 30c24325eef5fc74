#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Declarations.h"
#include "Lexer.h"

// Reads a file that the script includes, by the name the script gives;
// nothing when there is no such file beside the script.
using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

struct Preprocessed {
    std::vector<bool> activeLines;  // by line number; false inside a #if that is off
    Declarations names;
    std::string runtime;            // the #runtime name, empty when none
    std::vector<Diagnostic> problems;
};

// Works through the '#' lines of a lexed script in order: conditions,
// modules, declarations, includes and the run-time name.
Preprocessed Preprocess(const LexedSource& source, const IncludeReader& readInclude);
