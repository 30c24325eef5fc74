#pragma once
#include <string>

// The code page 932 bytes of a UTF-8 text; a character the code page lacks
// becomes '?'. For the library's own texts, which are written in UTF-8.
std::string Cp932FromUtf8(const std::string& utf8);
