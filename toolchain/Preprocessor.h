#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Declarations.h"
#include "Lexer.h"
#include "SourceLines.h"

// Reads a file that the script includes, by its path from the script's
// folder ("sub.as", "lib/sub.as"); nothing when there is no such file.
using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

struct Preprocessed {
    std::vector<bool> activeLines;  // by line number; false inside a #if that is off
    Declarations names;
    std::string runtime;            // the #runtime name, empty when none
    std::vector<Diagnostic> problems;
    std::vector<IncludedFile> includes;
};

// Works through the '#' lines of a lexed script in order: conditions,
// modules, declarations, includes and the run-time name. The tokens of
// every file of the script's own that it includes (found beside the file
// that includes it, or beside the script) are put into the source after
// the line that includes them, their lines counted on after all before
// (SourceLines.h), so that they are compiled as if they stood there. The
// plug-in's header is read for its declarations only.
Preprocessed Preprocess(LexedSource& source, const IncludeReader& readInclude);
