/*
 * Splits the library's text into messages at line feeds, dropping blank lines and a carriage
 * return at a line's end, and notes the script line each message names.
 */
#include "ScriptMessages.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kAfterLine[] = ") : ";

// The line number of "(<digits>) : " where it first stands; 0 when nowhere.
std::int32_t LineNamed(const std::string& text) {
    // Tries each opening bracket in turn: in "a(1).hsp(12) : " the first fails the match and 12 is
    // returned.
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
        std::size_t end = open + 1;
        std::int64_t line = 0;
        // Reading stops once the value passes the 32-bit maximum, so the 64-bit sum cannot
        // overflow however many digits follow.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && line <= std::numeric_limits<std::int32_t>::max())
            line = line * 10 + (text[end++] - '0');
        if (end > open + 1 && line <= std::numeric_limits<std::int32_t>::max() && text.compare(end, 4, kAfterLine) == 0)
            return static_cast<std::int32_t>(line);
    }
    return 0;
}

}  // namespace

std::vector<ScriptMessage> ParseScriptMessages(const std::string& utf8) {
    std::vector<ScriptMessage> messages;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            messages.push_back({LineNamed(line), line});
        start = end + 1;
    }
    return messages;
}

// The pointer leads into the caller's vector and holds only while that vector lives unchanged.
const ScriptMessage* FirstFailingLine(const std::vector<ScriptMessage>& messages) {
    const auto found = std::find_if(messages.begin(), messages.end(), [](const ScriptMessage& m) { return m.line > 0; });
    return found == messages.end() ? nullptr : &*found;
}
