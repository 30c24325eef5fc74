#pragma once
#include <string>
#include <string_view>

#include "GuideState.h"
#include "RouteAnswer.h"

// A text as a JSON string literal, quotes included. Bytes from 0x80 up are
// copied as they are.
std::string JsonString(std::string_view text);

// One line of guide-replay's output for a navigation, from the router's
// answer and the state after it: whether it was routed, the number of
// steps, and the latest step with its fragment (all null while there is no
// step). No line feed at the end.
std::string ReplayReport(const RouteAnswer& answer, const GuideState& state);
