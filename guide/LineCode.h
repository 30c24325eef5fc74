#pragma once
#include <deque>
#include <string>
#include <string_view>

// Reads a script line by line as the script check compares it: the code of
// each line, without its comments and without the spaces and tabs at its
// two ends. A comment runs from ";" or "//" to the line's end, or from "/*"
// to "*/" over any number of lines; inside a string literal ("…" with
// backslash escapes, '…' for a character, {"…"} over lines) those signs
// are text.
// An empty result is a line without code: empty, a comment alone, or one
// inside a comment. The part of a line a multi-line string covers reads as
// one empty literal "", so that its text may differ as any literal's may.
class LineCode {
public:
    // The code of the next line, given without its line end. The view
    // points into `line`, or into text the reader keeps for as long as it
    // lives when a comment stood between two pieces of code.
    std::string_view Read(std::string_view line);

private:
    enum class Within { Code, BlockComment, MultiLineString };
    Within m_within = Within::Code;
    std::deque<std::string> m_joined;
};
