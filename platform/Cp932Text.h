#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Code page 932 (Shift_JIS), the encoding of everything LumoStudio and its
// tool chain write: pages, the script file, messages, object files. Program
// text is UTF-8 in memory.

// The code page 932 bytes of a UTF-8 text, or nothing when the text holds a
// character that the code page cannot store (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp932(const std::string& utf8);

// The UTF-8 text of code page 932 bytes, or nothing when they are not valid.
std::optional<std::string> Cp932ToUtf8(const std::string& cp932);

// The code page 932 bytes of a UTF-8 text, with '?' for every character the
// code page cannot store: for messages, where a '?' beats losing the line.
std::string Utf8ToCp932Lossy(const std::string& utf8);

// True for a byte that starts a two-byte character of code page 932. Its
// second byte can look like '\\' or '"', so text is stepped a whole
// character at a time. Inline: lexers ask it of every byte.
constexpr bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
