#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Preprocessor.h"
#include "Problem.h"

// A line of the editor the compiler found a problem at, as the check while
// the user types marks it: underlined from its first to its last visible
// character, with the compiler's words for it.
struct ProblemMark {
    int line = 0;         // of the editor, from 0
    std::size_t start = 0;  // the underline, in bytes of the editor's UTF-8 text
    std::size_t length = 0;
    std::string message;  // UTF-8; a line's problems one to a row
};

// What the compiler makes of the editor's text, as the user types.
struct TypedProblems {
    std::vector<ProblemMark> marks;  // in line order, at most one a line
    std::string first;               // the first problem as a compile names it, UTF-8; empty when sound
};

// The lines of the editor's text (UTF-8, CR LF) that the compiler's
// problems name: only those of the script itself (a problem in a file it
// includes is not at a line of the editor), a problem past the last line
// at the last line.
std::vector<ProblemMark> MarksOfProblems(const std::string& utf8, const std::vector<Diagnostic>& problems);

// Compiles the editor's text in memory, as a compile from the HSP menu
// would (the included files read through `readInclude`), and says where its
// problems are. A text that code page 932 cannot store is marked at its
// first such line with the words the compile would stop with. Warnings are
// left to the compile: the script runs with them.
TypedProblems CheckTypedScript(const std::string& utf8, const IncludeReader& readInclude);

// The mark at a line, or null; `marks` in line order, as found.
const ProblemMark* MarkOnLine(const std::vector<ProblemMark>& marks, int line);
// The mark whose underline holds a position of the text (its ends included), or null.
const ProblemMark* MarkAt(const std::vector<ProblemMark>& marks, std::size_t position);
