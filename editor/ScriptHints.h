#pragma once
#include <string>
#include <vector>

// The tip shown after a command's name and a space (or a function's and
// its bracket): how it is written and, on the next line, what it does.
// Empty for a name the command reference has no row for.
std::string CallTipOf(const std::string& name);

// The names Ctrl+Space offers for the start of a name typed: HSP's and
// E3D's names, the script's own labels and #deffunc / #defcfunc names,
// once each, in alphabetical order whatever the case. `utf8Script` is the
// editor's text.
std::vector<std::string> CompletionsOf(const std::string& typed, const std::string& utf8Script);
