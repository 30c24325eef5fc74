#pragma once
#include <string_view>

// True when the bytes are well-formed UTF-8: no stray continuation bytes,
// no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);
