#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Code page 932 (Shift_JIS), the encoding of everything the tool writes:
// pages, the script file, messages. Program text is UTF-8 in memory.

// The code page 932 bytes of a UTF-8 text, or nothing when the text holds a
// character that the code page cannot store (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp932(const std::string& utf8);

// The UTF-8 text of code page 932 bytes, or nothing when they are not valid.
std::optional<std::string> Cp932ToUtf8(const std::string& cp932);

// True for a byte that starts a two-byte character of code page 932.
bool IsCp932LeadByte(unsigned char byte);
