#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptLayout.h"

class GuideState;

// The script the steps so far lead to, as the guide knows it without ever
// reading the editor: the template with every block that stands in it at
// the place the layout gives it, each fragment filled for its object, the
// lines rewritten by a step's own fragment rewritten. The values that the
// modification pages let the user choose keep the fragments' values.
struct ExpectedScript {
    struct Block {
        std::int32_t first;  // its first line
        std::int32_t count;  // its lines
    };
    std::vector<std::string> lines;  // without their line ends
    std::vector<Block> blocks;       // every block that stands in the template, from the top
};

// Empty until the template step: the guide then leads to an empty editor.
ExpectedScript ExpectedScriptOf(const GuideState& state);

// The same for a layout that holds the template, from the blocks that stand
// in it alone: they are all of the state it needs, so a thread of its own
// can work the script out from them while the state goes on.
ExpectedScript ExpectedScriptOf(const std::vector<ScriptLayout::Standing>& standing);
