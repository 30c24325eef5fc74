#pragma once
#include <cstdint>
#include <string>
#include <string_view>

enum class TokenKind : std::uint8_t {
    Word,        // a name: command, variable, function, macro; may hold '@'
    Integer,     // decimal, $hex, 0x hex, %binary, 0b binary or a 'c' character code
    Real,        // a number with a fraction or exponent
    String,      // the text between the quotes, escapes kept as written
    Operator,    // + - * / \ % & | ^ = == != ! < > <= >= << >> && || . and the
                 // assignments += -= *= /= \= &= |= ^= <<= >>= ++ --
    Comma,
    Colon,
    OpenParen,
    CloseParen,
    OpenBrace,
    CloseBrace,
    EndOfLine,
    Directive,   // a whole '#' line, the text after the '#'
};

// A script has hundreds of thousands of tokens, each read by every pass, so
// a token is kept small: offsets in 32 bits.
struct Token {
    TokenKind kind = TokenKind::EndOfLine;
    std::int32_t line = 0;    // 1-based line where the token begins
    std::uint32_t offset = 0; // byte offset in the source
    std::uint32_t length = 0; // bytes the token takes in the source
    std::string text;         // as written (strings: without their quotes); the value of a number
                              // is read from it where it is used (IntegerValue), as few tokens
                              // are numbers and every pass reads every token

    bool Is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    std::size_t End() const { return std::size_t{offset} + length; }
};
