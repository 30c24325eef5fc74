/*
 * Parses one line into a list of keys and values in a single pass from left to right.
 * ParseFlatJson owns the position and hands it to the two readers, which move it past what they
 * accept; the first mismatch ends the parse with nothing.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A reader for the one-line JSON objects guide-replay prints: flat objects
// of strings, numbers, true, false and null. Strings come back unescaped;
// other values as their text. Nothing when the line is no such object.
struct JsonValue {
    // Tells the string "null" from a bare null, which have the same text.
    bool isString;
    std::string text;
};
using FlatJson = std::vector<std::pair<std::string, JsonValue>>;

namespace flat_json {

// Expects pos at the opening quote and leaves it just behind the closing one. It appends to out,
// so out must start empty; after a failure both are left partway.
inline bool ReadString(const std::string& text, std::size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"')
        return false;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // Without the cast, bytes of UTF-8 text would be negative where char is signed and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= text.size())
            return false;
        switch (text[pos]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
            // The count includes the u itself, so 5 means the u and four digits.
            if (text.size() - pos < 5)
                return false;
            const unsigned long code = std::stoul(text.substr(pos + 1, 4), nullptr, 16);
            if (code >= 0x80)
                return false;  // never printed: the tool escapes control characters only
            out += static_cast<char>(code);
            // Stops on the last digit; the loop's own step moves past it.
            pos += 4;
            break;
        }
        default: return false;
        }
    }
    return false;
}

// Takes whole numbers only. For 1.5 it stops at the point, and the caller then refuses the line
// because neither a comma nor a brace follows.
inline bool ReadBare(const std::string& text, std::size_t& pos, std::string& out) {
    for (const char* word : {"true", "false", "null"})
        if (text.compare(pos, std::string(word).size(), word) == 0) {
            out = word;
            pos += out.size();
            return true;
        }
    const std::size_t start = pos;
    if (pos < text.size() && text[pos] == '-')
        ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    out = text.substr(start, pos - start);
    return !out.empty() && out != "-";
}

}  // namespace flat_json

// No blanks are allowed between the parts, and at least one key is needed. Keys keep their order
// and may repeat, so a caller can check both.
inline std::optional<FlatJson> ParseFlatJson(const std::string& text) {
    FlatJson object;
    std::size_t pos = 0;
    if (text.empty() || text[pos++] != '{')
        return std::nullopt;
    while (true) {
        std::string key, value;
        if (!flat_json::ReadString(text, pos, key) || pos >= text.size() || text[pos++] != ':')
            return std::nullopt;
        const bool isString = pos < text.size() && text[pos] == '"';
        const bool ok = isString ? flat_json::ReadString(text, pos, value) : flat_json::ReadBare(text, pos, value);
        if (!ok || pos >= text.size())
            return std::nullopt;
        object.emplace_back(key, JsonValue{isString, value});
        const char c = text[pos++];
        // The brace must be the last character; anything behind it refuses the line.
        if (c == '}')
            return pos == text.size() ? std::optional<FlatJson>(object) : std::nullopt;
        if (c != ',')
            return std::nullopt;
    }
}
