#pragma once
#include <string>
#include <vector>

// The commands of HSP 3 itself: what may stand first in a statement and take
// arguments. Functions and system variables are not here: they are values,
// and every name that is not a command is taken as a value.
const std::vector<std::string>& Hsp3Commands();

// The system variables of HSP 3: values the system keeps, which a script
// reads but never assigns.
const std::vector<std::string>& Hsp3SystemVariables();

// The commands of the E3D plug-in that the guide's fragments use, known
// without its header e3dhsp3.as.
const std::vector<std::string>& E3dCommands();

// The name of the E3D plug-in's header, as the template includes it.
inline constexpr char kE3dHeader[] = "e3dhsp3.as";
// Always part of every script, so including it needs no file.
inline constexpr char kStandardHeader[] = "hspdef.as";
