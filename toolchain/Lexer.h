#pragma once
#include <cstdint>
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

// The value of an Integer token, from its text as the lexer wrote it: a
// number in any of its notations or a 'c' character code. A number too big
// for 64 bits is the biggest there is.
std::int64_t IntegerValue(const Token& token);
