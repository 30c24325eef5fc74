#pragma once
#include <string>
#include <vector>

#include "Lexer.h"
#include "Problem.h"
#include "Token.h"

struct ExpandedSource {
    std::vector<Token> tokens;
    std::vector<Diagnostic> problems;
};

// Puts the text of every #define macro where the script uses its name, as
// HSP's preprocessor does, from the line of its #define on (#undef ends it):
// plain macros, macros with parameters %1 … %9 (and their defaults, %1=0)
// whose arguments follow the name as a command's do, and ctype macros whose
// arguments stand in brackets like a function's. The standard header's
// macros and the #define lines of included headers (headerDefines, each the
// text after '#') hold from the start. #const and #enum lines get their
// macros put in too.
ExpandedSource ExpandMacros(std::vector<Token> tokens, const std::vector<std::string>& headerDefines);
// The same, faster, for tokens just as the lexer indexed them.
ExpandedSource ExpandMacros(std::vector<Token> tokens, const std::vector<std::string>& headerDefines, const TokenIndex& index);
