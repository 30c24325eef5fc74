#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ExpectedScript.h"

// How the editor's script first departs from the script the guide led to.
enum class DepartureKind {
    Missing,  // lines of the guide's script are not there: a paste forgotten, a block deleted
    Extra,    // lines the guide does not know
    Changed,  // lines stand where the guide's stand, but read otherwise
    Moved,    // a block stands at another place than the guide's
    Twice,    // a block of the guide's script stands there a second time
    Shifted,  // the code is the guide's, but from here on more or fewer empty lines put it lower or higher
};

// The name of a kind as guide-replay prints it: "missing", "extra" …
const char* DepartureKindName(DepartureKind kind);

struct ScriptFinding {
    bool same = true;
    DepartureKind kind = DepartureKind::Changed;
    // The editor line (0-based) of the departure: the first of the lines
    // found, or for missing lines the line where they belong.
    std::int32_t line = 0;
    // Moved: the editor line where the block belongs. Twice: the line of
    // the block's first copy. Otherwise -1.
    std::int32_t otherLine = -1;
    std::vector<std::string> expected;  // the guide's lines there, trimmed; for a moved block, the block
    std::vector<std::string> found;     // the editor's lines there, trimmed
    // Shifted: how many lines lower the editor's code stands from `line`
    // on than the guide's (higher when negative), and so how far off every
    // arrow below is. Otherwise 0.
    std::int32_t by = 0;
};

// Compares the editor's text (UTF-8, CR LF or LF) with the script the guide
// led to, line by line: the code of the lines (LineCode: no comments, no
// spaces and tabs at the ends), the lines without code left out, and
// literals allowed to differ (LineShape). A real diff of the two, so that
// one missing block is one departure at its place. The script is the same
// only when every line of code also stands on the guide's line, for the
// arrows count every line: where the lines without code above a line of
// code are more or fewer, the script is shifted from there on. Whichever
// departure comes first in the editor is the one named.
ScriptFinding CheckScript(std::string_view editorText, const ExpectedScript& expected);
