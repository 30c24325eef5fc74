#include "Lexer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <string_view>

#include "Cp932Text.h"
#include "Names.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// What a byte can start, looked up once for each: a script is mostly names
// and blanks, which a chain of tests would reach last.
enum class CharClass : std::uint8_t {
    Letter,       // and '_', '@'; first with Digit, so that a name's bytes are told by one comparison
    Digit,
    Other,        // starts no token; also the '\0' after the last byte
    Blank,
    LineEnd,
    Semicolon,    // a comment
    Slash,        // a comment or an operator
    Hash,         // a directive at the start of a line
    Lead,         // the first byte of a double-byte character
    Quote,
    Apostrophe,   // a character code
    OpenBrace,    // may open a long string
    Dollar,       // may start a hex number
    Percent,      // a binary number or the operator
    Comma,
    Colon,
    OpenParen,
    CloseParen,
    CloseBrace,
    Operator,
};

constexpr auto kCharClass = [] {
    std::array<CharClass, 256> table{};
    for (CharClass& c : table)
        c = CharClass::Other;
    auto set = [&](const char* bytes, CharClass c) {
        for (; *bytes; ++bytes)
            table[static_cast<unsigned char>(*bytes)] = c;
    };
    set(" \t\r\f\v", CharClass::Blank);
    set("\n", CharClass::LineEnd);
    set(";", CharClass::Semicolon);
    set("/", CharClass::Slash);
    set("#", CharClass::Hash);
    set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_@", CharClass::Letter);
    set("0123456789", CharClass::Digit);
    set("\"", CharClass::Quote);
    set("'", CharClass::Apostrophe);
    set("{", CharClass::OpenBrace);
    set("$", CharClass::Dollar);
    set("%", CharClass::Percent);
    set(",", CharClass::Comma);
    set(":", CharClass::Colon);
    set("(", CharClass::OpenParen);
    set(")", CharClass::CloseParen);
    set("}", CharClass::CloseBrace);
    set("<>=!&|+-*\\^.", CharClass::Operator);
    for (int b = 0; b < 256; ++b)
        if (IsCp932LeadByte(static_cast<unsigned char>(b)))
            table[static_cast<std::size_t>(b)] = CharClass::Lead;
    return table;
}();

CharClass ClassOf(char c) { return kCharClass[static_cast<unsigned char>(c)]; }
bool IsNamePart(CharClass c) { return c <= CharClass::Digit; }

// The code point of the one character that UTF-8 text holds, or 0.
char32_t OnlyCodePoint(const std::string& utf8) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 2 && (b(0) & 0xE0) == 0xC0)
        return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (utf8.size() == 3 && (b(0) & 0xF0) == 0xE0)
        return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return 0;
}

// The ASCII character that a full-width character of code page 932 stands
// for (the ideographic space for a blank), or '\0' for any other.
char HalfWidthOf(const std::string& character) {
    const char32_t code = OnlyCodePoint(Cp932ToUtf8(character).value_or(std::string()));
    if (code == 0x3000)
        return ' ';
    if (code >= 0xFF01 && code <= 0xFF5E)
        return static_cast<char>(code - 0xFEE0);
    return '\0';
}

class Lexer {
public:
    // Dense code has about a token for every two bytes: room for a little
    // more at once, so that the tokens are not moved over halfway through.
    explicit Lexer(const std::string& source) : m_text(source.c_str()), m_size(source.size()) {
        m_out.tokens.reserve(source.size() / 2 + source.size() / 32 + 16);
    }

    // The byte after the last is a '\0', of no class a token goes on with:
    // scans stop there without counting.
    LexedSource Run() {
        bool lineStart = true;
        for (;;) {
            switch (ClassOf(m_text[m_pos])) {
            case CharClass::Blank:
                SkipBlanks();
                continue;
            case CharClass::LineEnd:
                Add(TokenKind::EndOfLine, m_pos, 1);
                ++m_pos;
                ++m_line;
                lineStart = true;
                continue;
            case CharClass::Semicolon:
                SkipToLineEnd();
                continue;
            case CharClass::Slash:
                if (m_text[m_pos + 1] == '/') {
                    SkipToLineEnd();
                    continue;
                }
                if (m_text[m_pos + 1] == '*') {
                    BlockComment();
                    continue;
                }
                Operator();
                break;
            case CharClass::Hash:
                if (lineStart) {
                    DirectiveLine();
                    continue;
                }
                Unexpected();
                break;
            case CharClass::Lead:
                if (FullWidthInCode())
                    continue;
                Name();
                break;
            case CharClass::Letter: Name(); break;
            case CharClass::Digit: Number(); break;
            case CharClass::Quote: QuotedString(); break;
            case CharClass::Apostrophe: CharacterCode(); break;
            case CharClass::OpenBrace:
                if (m_text[m_pos + 1] == '"')
                    LongString();
                else
                    Single(TokenKind::OpenBrace);
                break;
            case CharClass::Dollar:
                if (IsHexDigit(m_text[m_pos + 1]))
                    PrefixedInteger(1, IsHexDigit);
                else
                    Unexpected();
                break;
            case CharClass::Percent:
                if (IsBinaryDigit(m_text[m_pos + 1]) && !AfterOperand())
                    PrefixedInteger(1, IsBinaryDigit);
                else
                    Single(TokenKind::Operator);
                break;
            case CharClass::Comma:
                Single(TokenKind::Comma);
                SkipBlanks();
                break;
            case CharClass::Colon: Single(TokenKind::Colon); break;
            case CharClass::OpenParen: Single(TokenKind::OpenParen); break;
            case CharClass::CloseParen: Single(TokenKind::CloseParen); break;
            case CharClass::CloseBrace: Single(TokenKind::CloseBrace); break;
            case CharClass::Operator: Operator(); break;
            case CharClass::Other:
                if (m_pos >= m_size) {
                    Add(TokenKind::EndOfLine, m_pos, 0);
                    return std::move(m_out);
                }
                Unexpected();
                break;
            }
            lineStart = false;
        }
    }

private:
    char Peek(std::size_t ahead) const { return m_pos + ahead < m_size ? m_text[m_pos + ahead] : '\0'; }

    Token& Add(TokenKind kind, std::size_t start, std::size_t length) {
        Token& token = m_out.tokens.emplace_back();
        token.kind = kind;
        token.line = m_line;
        token.offset = static_cast<std::uint32_t>(start);
        token.length = static_cast<std::uint32_t>(length);
        return token;
    }

    Token& Add(TokenKind kind, std::size_t start, std::size_t length, std::string text) {
        Token& token = Add(kind, start, length);
        token.text = std::move(text);
        return token;
    }

    // A token whose text is the bytes it takes in the source. The token's
    // empty text is made anew where it lies: std::string's constructor from
    // iterators is built in this file and copies a name's few bytes in a loop
    // of its own, where append and assign are calls into the library that
    // end in memcpy. The iterators are not plain pointers, which the
    // constructor would hand to memcpy as well. The empty text is not
    // destroyed first: a string made by its default constructor, which
    // cannot throw, holds no memory to give back.
    void AddSpelled(TokenKind kind, std::size_t start, std::size_t length) {
        std::string& text = Add(kind, start, length).text;
        const auto first = std::make_move_iterator(m_text + start);
        new (&text) std::string(first, first + static_cast<std::ptrdiff_t>(length));
    }

    void Report(Problem problem, std::int32_t line, std::vector<std::string> names = {}) {
        m_out.problems.push_back(Diagnostic{line, problem, std::move(names)});
    }

    // A full-width space, letter, digit or symbol in code is a slip of the
    // keyboard's input mode. It is named once a line and then read as a
    // blank and the ASCII character it stands for: the two bytes keep their
    // place, and "＊main" still defines its label.
    bool FullWidthInCode() {
        if (m_pos + 1 >= m_size || !IsCp932LeadByte(static_cast<unsigned char>(m_text[m_pos])))
            return false;
        const char half = HalfWidthOf(Text(m_pos, 2));
        if (!half)
            return false;
        if (m_fullWidthLine != m_line) {
            if (half == ' ')
                Report(Problem::FullWidthSpace, m_line);
            else
                Report(Problem::FullWidthCharacter, m_line, {Text(m_pos, 2), std::string(1, half)});
            m_fullWidthLine = m_line;
        }
        char* text = Rewritable();
        text[m_pos] = ' ';
        text[m_pos + 1] = half;
        return true;
    }

    // The source is copied only once a slip in it is rewritten: most
    // scripts have none.
    char* Rewritable() {
        if (m_text != m_rewritten.data()) {
            m_rewritten.assign(m_text, m_size);
            m_text = m_rewritten.data();
        }
        return m_rewritten.data();
    }

    std::string Text(std::size_t from, std::size_t length) const { return std::string(m_text + from, length); }

    // Steps over one character, two bytes for a double-byte one.
    void Step() { m_pos += IsCp932LeadByte(static_cast<unsigned char>(m_text[m_pos])) && m_pos + 1 < m_size ? 2 : 1; }

    void SkipToLineEnd() {
        while (m_pos < m_size && m_text[m_pos] != '\n')
            Step();
    }

    void BlockComment() {
        const std::int32_t startLine = m_line;
        m_pos += 2;
        while (m_pos < m_size && !(m_text[m_pos] == '*' && Peek(1) == '/')) {
            if (m_text[m_pos] == '\n')
                ++m_line;
            Step();
        }
        // HSP 3 lets a comment run on to the end of the file.
        if (m_pos >= m_size)
            Report(Problem::CommentOpenAtEnd, startLine);
        else
            m_pos += 2;
    }

    // The directive keeps its comment-free text; its own words are lexed
    // again by the preprocessor. Quoted texts may hold ';'.
    void DirectiveLine() {
        // "##12 \"file.hsp\"" lines are the notes of a preprocessor run
        // before: they tell nothing the lines themselves do not.
        if (Peek(1) == '#') {
            SkipToLineEnd();
            return;
        }
        const std::size_t start = m_pos++;
        std::string text;
        bool quoted = false;
        while (m_pos < m_size && m_text[m_pos] != '\n') {
            const char c = m_text[m_pos];
            if (!quoted && (c == ';' || (c == '/' && Peek(1) == '/'))) {
                SkipToLineEnd();
                break;
            }
            if (!quoted && c == '/' && Peek(1) == '*') {
                BlockComment();
                continue;
            }
            if (c == '"')
                quoted = !quoted;
            const std::size_t from = m_pos;
            if (quoted && c == '\\' && Peek(1) != '\n' && m_pos + 1 < m_size)
                ++m_pos;
            Step();
            text.append(m_text + from, m_pos - from);
        }
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        m_out.index.directives.push_back(m_out.tokens.size());
        Add(TokenKind::Directive, start, m_pos - start, std::move(text));
    }

    void Unexpected() {
        const std::size_t start = m_pos;
        Step();
        Report(Problem::UnexpectedCharacter, m_line, {Text(start, m_pos - start)});
    }

    // Blanks mostly follow a name or a comma: skipped there too, they need no
    // turn of the loop of their own.
    void SkipBlanks() {
        while (ClassOf(m_text[m_pos]) == CharClass::Blank)
            ++m_pos;
    }

    // A token of the one byte here.
    void Single(TokenKind kind) {
        AddSpelled(kind, m_pos, 1);
        ++m_pos;
    }

    void Name() {
        const std::size_t start = m_pos;
        for (;;) {
            std::size_t pos = m_pos;
            while (IsNamePart(ClassOf(m_text[pos])))
                ++pos;
            m_pos = pos;
            if (ClassOf(m_text[pos]) != CharClass::Lead)
                break;
            if (!FullWidthInCode())
                Step();
        }
        AddSpelled(TokenKind::Word, start, m_pos - start);
        m_out.index.wordShapes[NameShape(std::string_view(m_text + start, m_pos - start))] = true;
        SkipBlanks();
    }

    // After a value '%' is the remainder operator; elsewhere, and after the
    // command that opens a statement, it starts a binary number.
    bool AfterOperand() const {
        const std::vector<Token>& t = m_out.tokens;
        if (t.empty())
            return false;
        const TokenKind kind = t.back().kind;
        if (kind == TokenKind::Word) {
            const TokenKind before = t.size() > 1 ? t[t.size() - 2].kind : TokenKind::EndOfLine;
            const bool opensStatement = before == TokenKind::EndOfLine || before == TokenKind::Colon ||
                                        before == TokenKind::OpenBrace || before == TokenKind::CloseBrace;
            return !opensStatement || t.back().End() == m_pos;
        }
        return kind == TokenKind::Integer || kind == TokenKind::Real || kind == TokenKind::String ||
               kind == TokenKind::CloseParen;
    }

    void Operator() {
        const std::size_t length = OperatorLength();
        AddSpelled(TokenKind::Operator, m_pos, length);
        m_pos += length;
    }

    // The bytes of the operator that starts here, the longest that fits
    // ("<<=" is not "<<" and "="). Decided by the first byte and the next
    // two, as an operator is met at every other token.
    std::size_t OperatorLength() const {
        const char c = m_text[m_pos];
        const char next = m_text[m_pos + 1];
        switch (c) {
        case '<':
        case '>':
            if (next == c)
                return Peek(2) == '=' ? 3 : 2;
            return next == '=' ? 2 : 1;
        case '=': return next == '=' ? 2 : 1;
        case '!': return next == '=' ? 2 : 1;
        case '&':
        case '|': return next == c || next == '=' ? 2 : 1;
        case '+':
        case '-': return next == c || next == '=' ? 2 : 1;
        case '*':
        case '/':
        case '\\':
        case '^': return next == '=' ? 2 : 1;
        default: return 1;
        }
    }

    // The text is the bytes between the quotes, escapes as written.
    void QuotedString() {
        const std::size_t start = m_pos;
        ++m_pos;
        while (m_pos < m_size && m_text[m_pos] != '"' && m_text[m_pos] != '\n' && m_text[m_pos] != '\r') {
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_size && m_text[m_pos + 1] != '\n' && m_text[m_pos + 1] != '\r')
                ++m_pos;
            Step();
        }
        std::string text = Text(start + 1, m_pos - start - 1);
        // HSP 3 ends a string left open at the end of its line.
        if (m_pos >= m_size || m_text[m_pos] != '"') {
            Report(Problem::StringOpenAtLineEnd, m_line);
            Add(TokenKind::String, start, m_pos - start, std::move(text));
            return;
        }
        ++m_pos;
        Add(TokenKind::String, start, m_pos - start, std::move(text));
    }

    // {"..."} may run over several lines.
    void LongString() {
        const std::size_t start = m_pos;
        const std::int32_t startLine = m_line;
        m_pos += 2;
        while (m_pos < m_size && !(m_text[m_pos] == '"' && Peek(1) == '}')) {
            if (m_text[m_pos] == '\n')
                ++m_line;
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_size)
                ++m_pos;
            Step();
        }
        Token& token = Add(TokenKind::String, start, 0, Text(start + 2, m_pos - start - 2));
        token.line = startLine;
        if (m_pos >= m_size) {
            Report(Problem::UnterminatedString, startLine);
        } else {
            m_pos += 2;
        }
        token.length = m_pos - start;
    }

    // Its value is worked out from its text where it is used (IntegerValue).
    void CharacterCode() {
        const std::size_t start = m_pos;
        ++m_pos;
        if (m_pos < m_size && m_text[m_pos] == '\\' && m_pos + 1 < m_size)
            m_pos += 2;
        else if (m_pos < m_size && m_text[m_pos] != '\'' && m_text[m_pos] != '\n')
            Step();
        if (m_pos >= m_size || m_text[m_pos] != '\'') {
            // More than one character: a text meant as a string. The rest up
            // to the closing quote goes with it, so that it is named once.
            Report(Problem::SingleQuotedString, m_line);
            while (m_pos < m_size && m_text[m_pos] != '\'' && m_text[m_pos] != '\n' && m_text[m_pos] != '\r')
                Step();
            if (m_pos < m_size && m_text[m_pos] == '\'')
                ++m_pos;
        } else {
            ++m_pos;
        }
        Add(TokenKind::Integer, start, m_pos - start, Text(start, m_pos - start));
    }

    void Number() {
        const char next = m_text[m_pos + 1];
        if (m_text[m_pos] == '0' && (next == 'x' || next == 'X') && IsHexDigit(Peek(2)))
            return PrefixedInteger(2, IsHexDigit);
        if (m_text[m_pos] == '0' && (next == 'b' || next == 'B') && IsBinaryDigit(Peek(2)))
            return PrefixedInteger(2, IsBinaryDigit);
        const std::size_t start = m_pos;
        SkipDigits(IsDigit);
        const char after = m_text[m_pos];
        // "a.1.2" indexes twice; only a number that stands alone has a fraction.
        if ((after == '.' || after == 'e' || after == 'E') && !AfterIndexDot(start)) {
            bool real = false;
            if (Peek(0) == '.' && IsDigit(Peek(1))) {
                real = true;
                ++m_pos;
                SkipDigits(IsDigit);
            }
            if ((Peek(0) == 'e' || Peek(0) == 'E') &&
                (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
                real = true;
                m_pos += 2;
                SkipDigits(IsDigit);
            }
            if (real) {
                Add(TokenKind::Real, start, m_pos - start, Text(start, m_pos - start));
                return;
            }
        }
        AddSpelled(TokenKind::Integer, start, m_pos - start);
    }

    // An integer whose digits follow a prefix of the given bytes ("$", "0x", "%", "0b").
    template <typename Accept>
    void PrefixedInteger(std::size_t prefix, Accept accept) {
        const std::size_t start = m_pos;
        m_pos += prefix;
        SkipDigits(accept);
        AddSpelled(TokenKind::Integer, start, m_pos - start);
    }

    // No digit is '\0', so the scan stops at the end.
    template <typename Accept>
    void SkipDigits(Accept accept) {
        while (accept(m_text[m_pos]))
            ++m_pos;
    }

    bool AfterIndexDot(std::size_t start) const {
        const std::vector<Token>& t = m_out.tokens;
        return !t.empty() && t.back().Is(TokenKind::Operator, ".") && t.back().End() == start;
    }

    const char* m_text;  // the source or its rewritten copy, with a '\0' after the last byte
    std::size_t m_size;
    std::string m_rewritten;
    std::size_t m_pos = 0;
    std::int32_t m_line = 1;
    std::int32_t m_fullWidthLine = 0;
    LexedSource m_out;
};

}  // namespace

LexedSource Lex(const std::string& source) { return Lexer(source).Run(); }

namespace {

// The first character's code after the opening quote: an escape, or the
// bytes of one character.
std::int64_t CharacterCodeValue(const std::string& text) {
    if (text.size() > 2 && text[1] == '\\') {
        static const std::string escapes = "ntr\\'\"";
        static const char values[] = {'\n', '\t', '\r', '\\', '\'', '"'};
        const std::size_t e = escapes.find(text[2]);
        return e == std::string::npos ? static_cast<unsigned char>(text[2]) : values[e];
    }
    if (text.size() < 2 || text[1] == '\'' || text[1] == '\n')
        return 0;
    const std::size_t bytes = IsCp932LeadByte(static_cast<unsigned char>(text[1])) && text.size() > 2 ? 2 : 1;
    std::int64_t code = 0;
    for (std::size_t i = 1; i <= bytes; ++i)
        code = code * 256 + static_cast<unsigned char>(text[i]);
    return code;
}

// The digits from the given byte in the base, up to the first that is none.
std::uint64_t DigitsValue(const std::string& text, std::size_t from, int base) {
    const auto b = static_cast<std::uint64_t>(base);
    std::uint64_t value = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = static_cast<char>(c | 0x20);
        const std::uint64_t digit = IsDigit(c)                      ? static_cast<std::uint64_t>(c - '0')
                                    : lower >= 'a' && lower <= 'f' ? static_cast<std::uint64_t>(lower - 'a' + 10)
                                                                    : b;
        if (digit >= b)
            break;
        if (value > (UINT64_MAX - digit) / b)
            return UINT64_MAX;
        value = value * b + digit;
    }
    return value;
}

}  // namespace

std::int64_t IntegerValue(const Token& token) {
    const std::string& t = token.text;
    if (t.empty())
        return 0;
    if (t[0] == '\'')
        return CharacterCodeValue(t);
    std::uint64_t value = 0;
    if (t[0] == '$')
        value = DigitsValue(t, 1, 16);
    else if (t[0] == '%')
        value = DigitsValue(t, 1, 2);
    else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        value = DigitsValue(t, 2, 16);
    else if (t.size() > 2 && t[0] == '0' && (t[1] == 'b' || t[1] == 'B'))
        value = DigitsValue(t, 2, 2);
    else
        value = DigitsValue(t, 0, 10);
    return static_cast<std::int64_t>(value);
}
