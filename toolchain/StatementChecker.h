#pragma once
#include <vector>

#include "Declarations.h"
#include "Problem.h"
#include "Token.h"

// Checks the statements of a script: its blocks and loops, labels, commands,
// assignments and expressions. The tokens are those of the lines that are
// in force; the '#' lines among them are passed over.
std::vector<Diagnostic> CheckStatements(const std::vector<Token>& tokens, const Declarations& names);
