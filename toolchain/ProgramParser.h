#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramEmitter.h"
#include "Token.h"

// Turns the script's tokens, macros already put in and '#' lines among
// them, into the program that the run-time program runs: statements become
// instructions with their jumps worked out, names become variable slots and
// the ids of commands and functions. A statement it cannot read ends the
// parse, with that problem alone.
ParsedProgram ParseProgram(const std::vector<Token>& tokens, const std::string& scriptName);

