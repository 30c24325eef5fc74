#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Value.h"

// What every script has without including anything: the named constants of
// the standard header hspdef.as and of the plug-in's keys, by lower-case key.
std::optional<Value> FindStandardConstant(const std::string& key);

// The standard header's word macros, each a name and the text it stands for.
struct StandardMacro {
    const char* name;
    const char* text;
};
const std::vector<StandardMacro>& StandardMacros();
