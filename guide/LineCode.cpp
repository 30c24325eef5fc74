#include "LineCode.h"

#include <vector>

#include "LineShape.h"

namespace {

constexpr std::string_view kEmptyLiteral = "\"\"";
constexpr std::size_t kNone = std::string_view::npos;

// The end of the quoted literal opened at `at` ('"' or '\''): past its
// closing quote, or the line's end when it runs on unclosed.
std::size_t QuotedEnd(std::string_view line, std::size_t at) {
    const char quote = line[at];
    for (++at; at < line.size(); ++at) {
        if (line[at] == '\\')
            ++at;
        else if (line[at] == quote)
            return at + 1;
    }
    return line.size();
}

// Past the "}" of the multi-line string's "\"}" at or after `from`, or kNone.
std::size_t MultiLineStringEnd(std::string_view line, std::size_t from) {
    for (std::size_t at = from; at < line.size(); ++at) {
        if (line[at] == '\\')
            ++at;
        else if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '}')
            return at + 2;
    }
    return kNone;
}

std::size_t BlockCommentEnd(std::string_view line, std::size_t from) {
    const std::size_t close = line.find("*/", from);
    return close == kNone ? kNone : close + 2;
}

bool At(std::string_view line, std::size_t at, char a, char b) {
    return at + 1 < line.size() && line[at] == a && line[at + 1] == b;
}

}  // namespace

std::string_view LineCode::Read(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0, at = 0;
    auto piece = [&](std::size_t end) {
        if (const std::string_view code = TrimmedLine(line.substr(start, end - start)); !code.empty())
            pieces.push_back(code);
    };

    if (m_within == Within::BlockComment) {
        at = start = BlockCommentEnd(line, 0);
        if (at == kNone)
            return {};
        m_within = Within::Code;
    } else if (m_within == Within::MultiLineString) {
        pieces.push_back(kEmptyLiteral);
        at = start = MultiLineStringEnd(line, 0);
        if (at == kNone)
            return kEmptyLiteral;
        m_within = Within::Code;
    }

    bool commentToEnd = false;
    while (at < line.size() && !commentToEnd) {
        const char c = line[at];
        if (c == '"' || c == '\'') {
            at = QuotedEnd(line, at);
        } else if (At(line, at, '{', '"')) {
            piece(at);
            pieces.push_back(kEmptyLiteral);
            at = start = MultiLineStringEnd(line, at + 2);
            if (at == kNone)
                m_within = Within::MultiLineString, commentToEnd = true;
        } else if (c == ';' || At(line, at, '/', '/')) {
            piece(at);
            commentToEnd = true;
        } else if (At(line, at, '/', '*')) {
            piece(at);
            at = start = BlockCommentEnd(line, at + 2);
            if (at == kNone)
                m_within = Within::BlockComment, commentToEnd = true;
        } else {
            ++at;
        }
    }
    if (!commentToEnd)
        piece(line.size());

    if (pieces.empty())
        return {};
    if (pieces.size() == 1)
        return pieces.front();
    // A comment between two pieces of code parts them as a space would.
    std::string joined(pieces.front());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        joined.append(" ").append(pieces[i]);
    return m_joined.emplace_back(std::move(joined));
}
