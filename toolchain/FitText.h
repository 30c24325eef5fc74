#pragma once
#include <cstddef>
#include <string>

// How many bytes of a code page 932 text fit into `room` bytes without
// cutting a two-byte character in half: the text is read from its start,
// since a second byte can look like a first one.
std::size_t FittingLength(const std::string& cp932, std::size_t room);
