#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class Variable;

// The string variable (element) that notesel chose: the note commands edit
// it as lines of text, each ending in CR LF.
struct NoteSelection {
    Variable* variable = nullptr;
    std::size_t offset = 0;
};

// How notemax counts: a line break ends a line, and text after the last one
// is a line of its own.
std::int32_t NoteLineCount(const std::string& text);
// The line, from 0, without its line break; empty past the last.
std::string NoteLine(const std::string& text, std::int32_t line);
// noteadd: the line put in front of line n (its end for -1), or in its
// place when overwriting; lines are added up to n when the text is shorter.
std::string NoteAdd(const std::string& text, const std::string& line, std::int32_t n, bool overwrite);
std::string NoteDelete(const std::string& text, std::int32_t line);
