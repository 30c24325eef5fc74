#pragma once
#include <cstdint>
#include <string>

// The 1-based number of the first line of a UTF-8 text that code page 932
// cannot store (or that is not valid UTF-8), or 0 when every line can be
// stored. Lines end at each line feed, as the editor's margin counts them.
std::int32_t FirstUnstorableLine(const std::string& utf8);
