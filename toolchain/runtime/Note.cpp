/*
 * Edits and reads a text as lines ended by CR LF, LF or CR. Counting and reading walk the string
 * in place with EndOfLine, while adding and deleting split it into lines, change the list and join
 * it again. An empty text has no lines, and a break at the very end starts no further one: "a\r\n"
 * is one line.
 */
#include "Note.h"

#include <vector>

namespace {

// The break is kept beside the text so that Join gives back untouched lines byte for byte.
struct NoteLineParts {
    std::string text;
    std::string lineBreak;  // "\r\n", "\n", "\r", or "" for a last line without one
};

// Where the line starting at `start` ends, and where the next one starts.
struct LineEnd {
    std::size_t end;
    std::size_t next;
};

// For "a\r\nb" from 0, end is 1 and next is 3. Without a break both are the text's size, which
// ends the callers' loops.
LineEnd EndOfLine(const std::string& text, std::size_t start) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
        return {text.size(), text.size()};
    return {end, end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1)};
}

std::vector<NoteLineParts> Split(const std::string& text) {
    std::vector<NoteLineParts> lines;
    for (std::size_t start = 0; start < text.size();) {
        const LineEnd line = EndOfLine(text, start);
        lines.push_back({text.substr(start, line.end - start), text.substr(line.end, line.next - line.end)});
        start = line.next;
    }
    return lines;
}

std::string Join(const std::vector<NoteLineParts>& lines) {
    std::string out;
    for (const NoteLineParts& line : lines)
        out += line.text + line.lineBreak;
    return out;
}

}  // namespace

std::int32_t NoteLineCount(const std::string& text) {
    std::int32_t count = 0;
    for (std::size_t start = 0; start < text.size(); start = EndOfLine(text, start).next)
        ++count;
    return count;
}

std::string NoteLine(const std::string& text, std::int32_t line) {
    std::size_t start = 0;
    for (std::int32_t i = 0; i < line && start < text.size(); ++i)
        start = EndOfLine(text, start).next;
    if (line < 0 || start >= text.size())
        return "";
    return text.substr(start, EndOfLine(text, start).end - start);
}

std::string NoteAdd(const std::string& text, const std::string& line, std::int32_t n, bool overwrite) {
    std::vector<NoteLineParts> lines = Split(text);
    const std::size_t at = n < 0 ? lines.size() : static_cast<std::size_t>(n);
    // The last line needs a break, or a line added after it would run on from it.
    if (!lines.empty() && lines.back().lineBreak.empty())
        lines.back().lineBreak = "\r\n";
    while (lines.size() < at)
        lines.push_back({"", "\r\n"});
    // An overwritten line keeps its own break.
    if (overwrite && at < lines.size())
        lines[at].text = line;
    else
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {line, "\r\n"});
    return Join(lines);
}

// A line that does not exist leaves the text unchanged.
std::string NoteDelete(const std::string& text, std::int32_t line) {
    std::vector<NoteLineParts> lines = Split(text);
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size())
        return text;
    lines.erase(lines.begin() + line);
    return Join(lines);
}
