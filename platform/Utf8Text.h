#pragma once
#include <cstddef>
#include <string_view>

// Multibyte text must be scanned a whole character at a time: in code page
// 932 the trail byte of a double-byte character can equal '\\', '.' or a
// letter, so a byte-wise scan would cut the character in two.

// The number of bytes of the character that begins at text[pos]
// (pos < text.size()); never 0 and never past the end of the text.
using CharLength = std::size_t (*)(std::string_view text, std::size_t pos);

// UTF-8, the encoding of paths here. A byte that does not begin a complete,
// well-formed sequence counts as a character of its own, so a broken
// sequence can never swallow the ASCII byte after it.
std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

// Whether the needle occurs in the text starting on a character boundary.
bool ContainsAtCharBoundary(std::string_view text, std::string_view needle, CharLength charLength);

// True when the bytes are well-formed UTF-8: no stray continuation bytes,
// no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// The number of characters of well-formed UTF-8 text.
std::size_t Utf8CharacterCount(std::string_view utf8);

constexpr bool IsUtf8ContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }
