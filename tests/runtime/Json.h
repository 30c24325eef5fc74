/*
 * Parses JSON by recursive descent into a tree of values that can be looked up by key or index.
 * Parse starts Read at position zero; Read picks the kind from the first character and calls
 * itself for nested values. All helpers share one position, passed by reference, and move it past
 * what they consumed. Text after the first value is ignored.
 */
#pragma once
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Just enough JSON to read what hsp3.exe's test mode writes: objects,
// arrays, strings (escapes \" \\ \uXXXX below 0x80), numbers, true, false.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    double number = 0;
    bool flag = false;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // A missing key, or a value that is no object, gives the shared Null value, so chains such as
    // j["a"]["b"] need no checks and insert nothing.
    const Json& operator[](const std::string& key) const {
        static const Json none;
        const auto at = fields.find(key);
        return at == fields.end() ? none : at->second;
    }
    const Json& operator[](std::size_t i) const {
        static const Json none;
        return i < items.size() ? items[i] : none;
    }

    static Json Parse(const std::string& s) {
        std::size_t at = 0;
        return Read(s, at);
    }

private:
    static void Space(const std::string& s, std::size_t& at) {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
            ++at;
    }
    // Expects the position on the opening quote and leaves it one past the closing one. Text that
    // ends first leaves it beyond the end, which is why Read tests with >=.
    static std::string ReadString(const std::string& s, std::size_t& at) {
        std::string out;
        for (++at; at < s.size() && s[at] != '"'; ++at) {
            if (s[at] == '\\' && at + 1 < s.size()) {
                ++at;
                if (s[at] == 'u' && at + 4 < s.size()) {
                    out += static_cast<char>(std::strtol(s.substr(at + 1, 4).c_str(), nullptr, 16));
                    at += 4;
                } else {
                    out += s[at];
                }
            } else {
                out += s[at];
            }
        }
        ++at;
        return out;
    }
    static Json Read(const std::string& s, std::size_t& at) {
        Space(s, at);
        Json j;
        if (at >= s.size())
            return j;
        const char c = s[at];
        if (c == '{') {
            j.kind = Kind::Object;
            ++at;
            for (;;) {
                Space(s, at);
                if (at >= s.size() || s[at] == '}') {
                    ++at;
                    return j;
                }
                if (s[at] == ',') {
                    ++at;
                    continue;
                }
                const std::string key = ReadString(s, at);
                Space(s, at);
                ++at;  // ':'
                // A repeated key keeps its last value.
                j.fields[key] = Read(s, at);
            }
        }
        if (c == '[') {
            j.kind = Kind::Array;
            ++at;
            for (;;) {
                Space(s, at);
                if (at >= s.size() || s[at] == ']') {
                    ++at;
                    return j;
                }
                if (s[at] == ',') {
                    ++at;
                    continue;
                }
                j.items.push_back(Read(s, at));
            }
        }
        if (c == '"') {
            j.kind = Kind::String;
            j.text = ReadString(s, at);
            return j;
        }
        // compare clips its length at the end of the text, so a short remainder is simply unequal.
        if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0) {
            j.kind = Kind::Bool;
            j.flag = s[at] == 't';
            at += j.flag ? 4 : 5;
            return j;
        }
        j.kind = Kind::Number;
        char* end = nullptr;
        // strtod finds the number's end itself: in "12.5," it stops at the comma, and reading
        // resumes there.
        j.number = std::strtod(s.c_str() + at, &end);
        at = static_cast<std::size_t>(end - s.c_str());
        return j;
    }
};
