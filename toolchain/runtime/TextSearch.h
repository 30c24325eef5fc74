#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Texts in code page 932, searched and cut the way HSP does: by bytes, but
// never inside a two-byte character.

// Where wanted first stands at or after from; a match starts only where a
// character starts, counting characters from `from`. npos when none, or
// when wanted is empty.
std::size_t FindText(const std::string& text, const std::string& wanted, std::size_t from = 0);

// The characters of a text, each one or two bytes.
std::vector<std::string> Characters(const std::string& text);
