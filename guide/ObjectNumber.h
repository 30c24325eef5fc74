#pragma once
#include <cstdint>
#include <string_view>

// The decimal number at the start of the text, read as strtol reads base 10
// in the C locale: leading white space, an optional sign, then digits up to
// the first other character; 0 when there are no digits. A number beyond
// the 32-bit range is clamped to its nearer end, never wrapped round.
std::int32_t ParseObjectNumber(std::string_view text);
