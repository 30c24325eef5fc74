#pragma once
#include <string>

#include "ScriptCheck.h"

// The status text when the editor holds the script the guide led to.
inline constexpr char kScriptAsGuided[] = "ガイドの通りです";

// The box's text for a script that departs from the guide's: in plain words
// what is wrong at which line (counted from 1, as the margin shows them)
// and what the guide has there: the first lines of a missing block, the
// line where a misplaced block belongs; for a shifted script, which way the
// arrows are off from which line, and the empty lines that set them right.
std::string DepartureMessage(const ScriptFinding& finding);

// What the box of a failed compile adds when the script departs from the
// guide's or stands shifted; empty when it is the same.
std::string CompileFailureNote(const ScriptFinding& finding);
