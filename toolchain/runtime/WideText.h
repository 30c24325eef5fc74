#pragma once
#include <string>

// UTF-16 (little-endian, two bytes a unit), the text of Windows' own calls,
// which cnvstow and cnvwtos convert to and from.

// The UTF-16 bytes of a UTF-8 text; a byte that starts no valid character
// becomes U+FFFD.
std::string Utf8ToUtf16(const std::string& utf8);

// The UTF-8 text of UTF-16 bytes up to the first zero unit (or their end);
// a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::string& utf16);
