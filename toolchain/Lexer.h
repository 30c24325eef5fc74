#pragma once
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Names.h"
#include "Problem.h"
#include "Token.h"

// Where a script's '#' lines stand and what shapes of name its words have:
// the passes that only act on those need not read every token.
struct TokenIndex {
    std::vector<std::size_t> directives;  // positions of the Directive tokens, in order
    std::bitset<kNameShapes> wordShapes;  // the NameShape of every Word token
};

struct LexedSource {
    std::vector<Token> tokens;  // ends with an EndOfLine
    std::vector<Diagnostic> problems;
    TokenIndex index;
};

// Splits code page 932 source into tokens. Comments (; // /* */) go; a line
// whose first mark is '#' becomes one Directive token.
LexedSource Lex(const std::string& source);

// The value of an Integer token, from its text as the lexer wrote it: a
// number in any of its notations or a 'c' character code. A number too big
// for 64 bits is the biggest there is.
std::int64_t IntegerValue(const Token& token);
