#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ScriptMessages.h"

// As many messages as a box shows at once and a person still reads.
inline constexpr std::size_t kMessagesInBox = 8;

// The text of the box that tells a failed compile (or a failed making of an
// executable): the compiler's messages, at most kMessagesInBox of them with
// the rest counted; a text of its own when the library gave none.
std::string CompileFailureText(const std::vector<ScriptMessage>& messages);
