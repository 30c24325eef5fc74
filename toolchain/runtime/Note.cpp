#include "Note.h"

#include <vector>

namespace {

struct NoteLineParts {
    std::string text;
    std::string lineBreak;  // "\r\n", "\n", "\r", or "" for a last line without one
};

std::vector<NoteLineParts> Split(const std::string& text) {
    std::vector<NoteLineParts> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        const std::size_t breakSize = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({text.substr(start, end - start), text.substr(end, breakSize)});
        start = end + breakSize;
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

std::int32_t NoteLineCount(const std::string& text) { return static_cast<std::int32_t>(Split(text).size()); }

std::string NoteLine(const std::string& text, std::int32_t line) {
    const std::vector<NoteLineParts> lines = Split(text);
    return line >= 0 && static_cast<std::size_t>(line) < lines.size() ? lines[static_cast<std::size_t>(line)].text : "";
}

std::string NoteAdd(const std::string& text, const std::string& line, std::int32_t n, bool overwrite) {
    std::vector<NoteLineParts> lines = Split(text);
    const std::size_t at = n < 0 ? lines.size() : static_cast<std::size_t>(n);
    if (!lines.empty() && lines.back().lineBreak.empty())
        lines.back().lineBreak = "\r\n";
    while (lines.size() < at)
        lines.push_back({"", "\r\n"});
    if (overwrite && at < lines.size())
        lines[at].text = line;
    else
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {line, "\r\n"});
    return Join(lines);
}

std::string NoteDelete(const std::string& text, std::int32_t line) {
    std::vector<NoteLineParts> lines = Split(text);
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size())
        return text;
    lines.erase(lines.begin() + line);
    return Join(lines);
}
