#include "ScriptStyles.h"

#include <algorithm>
#include <cstddef>

#include "Cp932Text.h"
#include "HspNames.h"
#include "Lexer.h"
#include "Names.h"

namespace {

// Bytes no token of the lexer covers: blanks, comments, and what the lexer
// read past or rewrote. They are told apart once the tokens are laid.
constexpr auto kGap = static_cast<ScriptStyle>(255);

using Styles = std::vector<ScriptStyle>;

void Paint(Styles& styles, std::size_t from, std::size_t length, ScriptStyle style) {
    const std::size_t end = std::min(styles.size(), from + length);
    std::fill(styles.begin() + static_cast<std::ptrdiff_t>(std::min(from, end)),
              styles.begin() + static_cast<std::ptrdiff_t>(end), style);
}

// A '*' right before a name opens a label where a statement starts, after
// a comma, a bracket or a command (goto *x, button "a", *x); elsewhere it
// multiplies.
bool OpensLabel(const std::vector<Token>& tokens, std::size_t at) {
    const Token& star = tokens[at];
    if (!star.Is(TokenKind::Operator, "*") || at + 1 >= tokens.size())
        return false;
    const Token& name = tokens[at + 1];
    if (name.kind != TokenKind::Word || name.offset != star.End())
        return false;
    if (at == 0)
        return true;
    const Token& before = tokens[at - 1];
    switch (before.kind) {
    case TokenKind::EndOfLine:
    case TokenKind::Directive:
    case TokenKind::Colon:
    case TokenKind::Comma:
    case TokenKind::OpenParen:
    case TokenKind::OpenBrace:
    case TokenKind::CloseBrace: return true;
    case TokenKind::Word: return StyleOfName(before.text) == ScriptStyle::Command;
    default: return false;
    }
}

// A directive's token runs to the end of its line, comment and all; its
// text is the code without the comment. Where that code stands as written,
// the comment after it is left to be found among the gaps.
std::size_t DirectiveCodeLength(const std::string& source, const Token& token) {
    const std::size_t code = 1 + token.text.size();
    if (code <= token.length && source.compare(token.offset + 1, token.text.size(), token.text) == 0)
        return code;
    return token.length;
}

void LayTokens(const std::string& source, Styles& styles) {
    const std::vector<Token> tokens = Lex(source).tokens;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        switch (token.kind) {
        case TokenKind::Word: Paint(styles, token.offset, token.length, StyleOfName(token.text)); break;
        case TokenKind::Integer:
        case TokenKind::Real: Paint(styles, token.offset, token.length, ScriptStyle::Number); break;
        case TokenKind::String: Paint(styles, token.offset, token.length, ScriptStyle::String); break;
        case TokenKind::Directive:
            Paint(styles, token.offset, DirectiveCodeLength(source, token), ScriptStyle::Preprocessor);
            break;
        case TokenKind::EndOfLine: break;
        case TokenKind::Operator:
            if (OpensLabel(tokens, i)) {
                Paint(styles, token.offset, tokens[i + 1].End() - token.offset, ScriptStyle::Label);
                ++i;
                break;
            }
            [[fallthrough]];
        default: Paint(styles, token.offset, token.length, ScriptStyle::Default); break;
        }
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The gaps hold blanks and comments; anything else there the lexer read as
// a slip (a full-width character, rewritten to the one it stands for) or
// could not read. A double-byte character in code that no name holds is
// such a slip, whatever the lexer made of its second byte.
void FillGaps(const std::string& source, Styles& styles) {
    const std::size_t n = source.size();
    std::size_t i = 0;
    const auto lineEnd = [&](std::size_t from) {
        while (from < n && source[from] != '\n')
            from += IsCp932LeadByte(static_cast<unsigned char>(source[from])) && from + 1 < n ? 2 : 1;
        return std::min(from, n);
    };
    while (i < n) {
        if (styles[i] != kGap) {
            i += IsCp932LeadByte(static_cast<unsigned char>(source[i])) && i + 1 < n && styles[i + 1] == styles[i] ? 2 : 1;
            continue;
        }
        const char c = source[i];
        const char next = i + 1 < n ? source[i + 1] : '\0';
        if (c == ';' || (c == '/' && next == '/')) {
            const std::size_t end = lineEnd(i);
            Paint(styles, i, end - i, ScriptStyle::Comment);
            i = end;
        } else if (c == '/' && next == '*') {
            const std::size_t close = source.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            Paint(styles, i, end - i, ScriptStyle::Comment);
            i = end;
        } else if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < n) {
            Paint(styles, i, 2, ScriptStyle::Slip);
            i += 2;
        } else {
            styles[i] = IsBlank(c) ? ScriptStyle::Default : ScriptStyle::Slip;
            ++i;
        }
    }
}

}  // namespace

ScriptStyle StyleOfName(const std::string& name) {
    const HspName* known = FindHspName(NameKey(name));
    if (!known)
        return ScriptStyle::Unknown;
    if (known->origin == NameOrigin::E3d)
        return ScriptStyle::E3dCommand;
    switch (known->kind) {
    case NameKind::Statement:
    case NameKind::Command: return ScriptStyle::Command;
    case NameKind::Function: return ScriptStyle::Function;
    case NameKind::SystemVariable:
    case NameKind::SystemValue: return ScriptStyle::SystemVariable;
    }
    return ScriptStyle::Unknown;
}

std::vector<ScriptStyle> StyleScript(const std::string& cp932) {
    Styles styles(cp932.size(), kGap);
    LayTokens(cp932, styles);
    FillGaps(cp932, styles);
    return styles;
}
