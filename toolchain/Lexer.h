#pragma once
#include <string>
#include <vector>

#include "Problem.h"
#include "Token.h"

struct LexedSource {
    std::vector<Token> tokens;  // ends with an EndOfLine
    std::vector<Diagnostic> problems;
};

// Splits code page 932 source into tokens. Comments (; // /* */) go; a line
// whose first mark is '#' becomes one Directive token.
LexedSource Lex(const std::string& source);
