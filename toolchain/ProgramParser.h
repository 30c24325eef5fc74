#pragma once
#include <string>
#include <vector>

#include "Program.h"
#include "RuntimeError.h"
#include "Token.h"

struct ParsedProgram {
    Program program;
    // Every name of HSP the run-time cannot carry out (Fault::Unsupported)
    // and every command nobody defines (Fault::UnknownCommand), at its line;
    // the program is not to be run when there is one.
    std::vector<RuntimeError> lacking;
};

// Turns the script's tokens, macros already put in and '#' lines among
// them, into the program that the run-time program runs: statements become
// instructions with their jumps worked out, names become variable slots and
// the ids of commands and functions. Throws RuntimeError for a statement it
// cannot read.
ParsedProgram ParseProgram(const std::vector<Token>& tokens, const std::string& scriptName);

// The text of a string literal with HSP's escapes worked out.
std::string Unescape(const std::string& written);
