#pragma once
#include <cstddef>
#include <cstdint>

class GuideState;

// One entry of a page body. Texts are UTF-8 with "\n" for a line feed and
// "%d" for a number: the page's object number, or for a repeated line the
// object it is repeated for. A text without "\n" runs into the next entry.
struct BodyLine {
    enum class Kind {
        Text,             // written when `shown` holds (always when it is null)
        FragmentBlock,    // the opening tag in `text`, the step's fragment, "</pre>\n"
        EachObjectInUse,  // `text` once for every object in use, in ascending order
    };
    using Condition = bool (*)(const GuideState& state, std::int32_t n);

    Kind kind;
    const char* text;
    Condition shown;
};

constexpr BodyLine Line(const char* text) { return {BodyLine::Kind::Text, text, nullptr}; }
constexpr BodyLine LineIf(BodyLine::Condition shown, const char* text) { return {BodyLine::Kind::Text, text, shown}; }
constexpr BodyLine FragmentBlock(const char* openingTag) { return {BodyLine::Kind::FragmentBlock, openingTag, nullptr}; }
constexpr BodyLine EachObjectInUse(const char* text) { return {BodyLine::Kind::EachObjectInUse, text, nullptr}; }

// The style sheet shows a plain block in red and a "green" one in green,
// the colour of the arrow the fragment goes to.
inline constexpr char kRedBlock[] = "<pre>";
inline constexpr char kGreenBlock[] = "<pre class=\"green\">";

// The lines of one page body, in the order they are written.
class PageBody {
public:
    constexpr PageBody() = default;
    template <std::size_t N>
    constexpr PageBody(const BodyLine (&lines)[N]) : m_lines(lines), m_count(N) {}

    const BodyLine* begin() const { return m_lines; }
    const BodyLine* end() const { return m_lines + m_count; }

private:
    const BodyLine* m_lines = nullptr;
    std::size_t m_count = 0;
};
