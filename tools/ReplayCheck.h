#pragma once
#include <optional>
#include <string>

#include "GuideState.h"

// The file named by an input line "check PATH", or nothing for any other line.
std::optional<std::string> CheckedFile(const std::string& line);

// One line of guide-replay's output for "check PATH": the editor's text in
// the file (UTF-8, CR LF or LF) checked against the script the guide has led
// to. {"check":"same"}, or {"check":"departs","line":N,"kind":…,"expected":[…],
// "found":[…]}, or {"check":"shifted","line":N,"by":K} when, before any
// departure, the code from line N on stands K lines lower than the guide's
// (higher when K is negative); N counted from 0 in the file's lines; or
// {"check":"unreadable"} when the file cannot be read. No line feed at the end.
std::string ReplayCheck(const std::string& path, const GuideState& state);
