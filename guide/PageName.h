#pragma once
#include <string_view>

#include "Utf8Text.h"

// The page name of a path or URL: its last component (after the last '/' or
// '\\') up to its last full stop, or the whole component when it has no full
// stop. Empty when there is none: the text ends in a separator or its last
// component begins with a full stop. The result points into the text.
std::string_view PageNameOf(std::string_view text, CharLength charLength);
