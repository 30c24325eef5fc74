#pragma once
#include <functional>
#include <string>
#include <string_view>

// The width of a line of text as it will be drawn, in pixels.
using TextWidth = std::function<int(std::string_view line)>;

// Breaks UTF-8 text into lines no wider than `width` where a line of it is
// wider, keeping the text's own line breaks. Japanese has no spaces between
// words, so a line breaks between any two characters, but never before a
// mark that closes a phrase (、。」） and the like) nor after one that opens
// it (「（); a space in the latter half of the line is taken first, and
// goes. A single character wider than `width` stands on a line of its own.
std::string WrapText(std::string_view text, int width, const TextWidth& measure);
