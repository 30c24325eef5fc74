/*
 * Cuts the tool chain's text into one message per non-empty line, with its script line number and
 * error flag, and finds the first error that has a number.
 */
#include "ScriptMessages.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view kError = " : error : ";

// The line number of "<script>(<digits>) : " at the start; 0 otherwise.
std::int32_t LineNamed(std::string_view text, std::string_view script) {
    // A passed first test proves text at least as long as script, so the second substr cannot
    // throw.
    if (text.substr(0, script.size()) != script || text.substr(script.size(), 1) != "(")
        return 0;
    std::size_t end = script.size() + 1;
    std::int64_t line = 0;
    // Stopping once line exceeds the 32-bit maximum keeps a long run of digits from overflowing 64
    // bits.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && line <= std::numeric_limits<std::int32_t>::max())
        line = line * 10 + (text[end++] - '0');
    // For script "a.hsp", "a.hsp(12) : error : x" gives 12 and "a.hsp() : x" gives 0.
    if (end == script.size() + 1 || line > std::numeric_limits<std::int32_t>::max() || text.substr(end, 4) != ") : ")
        return 0;
    return static_cast<std::int32_t>(line);
}

}  // namespace

std::vector<ScriptMessage> ParseScriptMessages(const std::string& utf8, std::string_view script) {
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
            messages.push_back({LineNamed(line, script), line.find(kError) != std::string::npos, line});
        start = end + 1;
    }
    return messages;
}

const ScriptMessage* FirstFailingLine(const std::vector<ScriptMessage>& messages) {
    // The answer points into messages and holds only while that vector lives unchanged.
    const auto found = std::find_if(messages.begin(), messages.end(), [](const ScriptMessage& m) { return m.line > 0 && m.error; });
    return found == messages.end() ? nullptr : &*found;
}
