#pragma once
#include <string>
#include <vector>

#include "Program.h"
#include "Token.h"

// Turns the script's tokens, '#' lines included, into the program that the
// interpreter runs: statements become instructions with their jumps worked
// out, names become variable slots, commands and functions. Throws
// RuntimeError for a statement it cannot read.
Program LoadProgram(const std::vector<Token>& tokens, const std::string& scriptName);

// The text of a string literal with HSP's escapes worked out.
std::string Unescape(const std::string& written);
