#include "Macros.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <string_view>

#include "Directives.h"
#include "Lexer.h"
#include "Names.h"
#include "StandardHeader.h"

// A name is compared with a word of the language at every statement: a
// view compares the lengths before any byte.
using namespace std::string_view_literals;

namespace {

// Macros may use macros; a chain deeper than this is one that never ends.
constexpr int kMaxDepth = 32;
// Macros that each use another twice grow a script without bound; past this
// many tokens put in, texts, worked-out arguments and uses left as written
// alike (or four for each of the script's own, if more), none are.
constexpr std::size_t kMaxExpandedTokens = 1 << 20;

struct Macro {
    std::vector<Token> body;
    int parameters = 0;
    std::vector<std::vector<Token>> defaults;  // by parameter; empty: none
    bool ctype = false;
};

bool Adjacent(const Token& a, const Token& b) { return a.End() == b.offset; }

// %1 … %9 as the lexer reads them: one binary number "%1", or "%" before
// a digit.
int ParameterAt(const std::vector<Token>& t, std::size_t i, std::size_t& width) {
    const Token& a = t[i];
    if (a.kind == TokenKind::Integer && a.text.size() == 2 && a.text[0] == '%' && a.text[1] >= '1' && a.text[1] <= '9') {
        width = 1;
        return a.text[1] - '0';
    }
    if (a.Is(TokenKind::Operator, "%") && i + 1 < t.size() && t[i + 1].kind == TokenKind::Integer &&
        Adjacent(a, t[i + 1]) && t[i + 1].text.size() == 1 && t[i + 1].text[0] >= '1' && t[i + 1].text[0] <= '9') {
        width = 2;
        return t[i + 1].text[0] - '0';
    }
    return 0;
}

std::string DirectiveWord(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    std::string word;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            break;
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return word;
}

bool EndsStatement(const Token& t) {
    return t.kind == TokenKind::EndOfLine || t.kind == TokenKind::Colon || t.kind == TokenKind::CloseBrace ||
           t.kind == TokenKind::Directive;
}

// The text a token was written as, for a '#' line rebuilt from tokens.
std::string Spelling(const Token& t) {
    switch (t.kind) {
    case TokenKind::String: return "\"" + t.text + "\"";
    case TokenKind::Comma: return ",";
    case TokenKind::Colon: return ":";
    case TokenKind::OpenParen: return "(";
    case TokenKind::CloseParen: return ")";
    case TokenKind::OpenBrace: return "{";
    case TokenKind::CloseBrace: return "}";
    case TokenKind::EndOfLine: return "";
    default: return t.text;
    }
}

class Expander {
public:
    explicit Expander(const std::vector<std::string>& headerDefines) {
        for (const StandardMacro& m : StandardMacros()) {
            Macro macro;
            macro.body = Lex(m.text).tokens;
            macro.body.pop_back();
            Remember(m.name, std::move(macro));
        }
        for (const std::string& text : headerDefines)
            Define(text);
    }

    // Most scripts use no macro at all: when no word has the shape of any
    // name a macro has or may get, only the '#' lines are read.
    ExpandedSource Run(std::vector<Token> in, const TokenIndex& index) {
        if (!MayUseMacros(in, index))
            return Directives(std::move(in), index);
        return Run(std::move(in));
    }

    // Most scripts use few macros: their tokens are handed on as they are
    // until the first use, and only from there copied into a new list.
    ExpandedSource Run(std::vector<Token> in) {
        m_mostExpanded = std::max(kMaxExpandedTokens, 4 * in.size());
        bool copying = false;
        for (std::size_t i = 0; i < in.size();) {
            Token& t = in[i];
            if (t.kind == TokenKind::Directive) {
                Directive(t);
                if (copying)
                    m_out.tokens.push_back(std::move(t));
                ++i;
                continue;
            }
            const Macro* macro = t.kind == TokenKind::Word ? Find(t.text) : nullptr;
            if (macro) {
                if (!copying) {
                    m_out.tokens.reserve(in.size() + in.size() / 8);
                    m_out.tokens.insert(m_out.tokens.end(), std::make_move_iterator(in.begin()),
                                        std::make_move_iterator(in.begin() + static_cast<std::ptrdiff_t>(i)));
                    copying = true;
                }
                i = Use(in, i, std::string(m_key), *macro, m_out.tokens, 0);
                continue;
            }
            if (copying)
                m_out.tokens.push_back(std::move(t));
            ++i;
        }
        if (!copying)
            m_out.tokens = std::move(in);
        return std::move(m_out);
    }

private:
    bool MayUseMacros(const std::vector<Token>& in, const TokenIndex& index) const {
        for (const auto& [key, macro] : m_macros)
            if (index.wordShapes[NameShape(key)])
                return true;
        // Every word of a #define line, as any of them may be the name it defines.
        for (const std::size_t at : index.directives) {
            if (!IsDirective(DirectiveWord(in[at].text), ::Directive::Define))
                continue;
            for (const Token& word : Lex(in[at].text).tokens)
                if (word.kind == TokenKind::Word && index.wordShapes[NameShape(word.text)])
                    return true;
        }
        return false;
    }

    ExpandedSource Directives(std::vector<Token> in, const TokenIndex& index) {
        for (const std::size_t at : index.directives)
            Directive(in[at]);
        m_out.tokens = std::move(in);
        return std::move(m_out);
    }

    // The macro a word names, if any; its key is left in m_key. Most words
    // are none, which the first letters of the names tell at once.
    const Macro* Find(const std::string& word) {
        const auto first = static_cast<unsigned char>(word[0]);
        const unsigned char lower = first >= 'A' && first <= 'Z' ? first - 'A' + 'a' : first;
        if (!m_firsts[lower])
            return nullptr;
        m_key = NameKey(word);
        const auto found = m_macros.find(m_key);
        return found == m_macros.end() ? nullptr : &found->second;
    }

    void Remember(const std::string& name, Macro macro) {
        m_firsts[static_cast<unsigned char>(name[0])] = true;
        m_macros[name] = std::move(macro);
    }

    void Directive(Token& t) {
        const DirectiveRow* row = FindDirective(DirectiveWord(t.text));
        const auto is = [&](::Directive directive) { return row && row->directive == directive; };
        if (is(::Directive::Define)) {
            Define(t.text, t.line);
        } else if (is(::Directive::Module) || is(::Directive::Global)) {
            EndModule();
            m_inModule = is(::Directive::Module);
        } else if (is(::Directive::Undef)) {
            const std::vector<Token> words = Lex(t.text).tokens;
            if (words.size() > 1 && words[1].kind == TokenKind::Word)
                m_macros.erase(NameKey(words[1].text));
        } else if ((is(::Directive::Const) || is(::Directive::Enum)) && !m_macros.empty()) {
            std::vector<Token> words = Lex(t.text).tokens;
            std::vector<Token> expanded;
            for (std::size_t i = 0; i < words.size();) {
                const auto macro = words[i].kind == TokenKind::Word ? m_macros.find(NameKey(words[i].text)) : m_macros.end();
                if (i > 0 && macro != m_macros.end())
                    i = Use(words, i, macro->first, macro->second, expanded, 0);
                else
                    expanded.push_back(words[i++]);
            }
            std::string text;
            for (const Token& w : expanded)
                text += Spelling(w) + " ";
            t.text = text;
        }
    }

    // #define [global] [ctype] name[(%1[=default], …)] text
    void Define(const std::string& text, std::int32_t line = 0) {
        std::vector<Token> words = Lex(text).tokens;
        if (!words.empty() && words.back().kind == TokenKind::EndOfLine)
            words.pop_back();
        std::size_t at = 1;
        Macro macro;
        bool global = false;
        for (; at + 1 < words.size() && words[at].kind == TokenKind::Word && words[at + 1].kind == TokenKind::Word; ++at) {
            const std::string key = NameKey(words[at].text);
            if (key == "ctype"sv)
                macro.ctype = true;
            else if (key == "global"sv)
                global = true;
            else
                break;
        }
        if (at >= words.size() || words[at].kind != TokenKind::Word)
            return;
        const std::string name = NameKey(words[at].text);
        ++at;
        if (at < words.size() && words[at].kind == TokenKind::OpenParen && Adjacent(words[at - 1], words[at])) {
            ++at;
            while (at < words.size() && words[at].kind != TokenKind::CloseParen) {
                std::size_t width = 0;
                const int n = ParameterAt(words, at, width);
                if (n != macro.parameters + 1) {
                    // A header's own mistakes are not the script's (its lines are 0 here).
                    if (line > 0)
                        m_out.problems.push_back(Diagnostic{line, Problem::SyntaxError, {"#define " + words[at].text}});
                    return;
                }
                at += width;
                macro.parameters = n;
                macro.defaults.emplace_back();
                if (at < words.size() && words[at].Is(TokenKind::Operator, "=")) {
                    int depth = 0;
                    for (++at; at < words.size(); ++at) {
                        const Token& w = words[at];
                        if (depth == 0 && (w.kind == TokenKind::Comma || w.kind == TokenKind::CloseParen))
                            break;
                        depth += w.kind == TokenKind::OpenParen ? 1 : w.kind == TokenKind::CloseParen ? -1 : 0;
                        macro.defaults.back().push_back(w);
                    }
                }
                if (at < words.size() && words[at].kind == TokenKind::Comma)
                    ++at;
            }
            ++at;
        }
        if (at < words.size())
            macro.body.assign(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
        if (m_inModule && !global) {
            const auto before = m_macros.find(name);
            m_moduleMacros.emplace_back(name, before == m_macros.end() ? std::nullopt : std::optional<Macro>(before->second));
        }
        Remember(name, std::move(macro));
    }

    // A module's own macros hold up to its end, and give their names back
    // to what they hid.
    void EndModule() {
        for (auto local = m_moduleMacros.rbegin(); local != m_moduleMacros.rend(); ++local) {
            if (local->second)
                m_macros[local->first] = std::move(*local->second);
            else
                m_macros.erase(local->first);
        }
        m_moduleMacros.clear();
    }

    // Takes the arguments of the use at in[i] and appends what it stands
    // for; answers the index after the use.
    std::size_t Use(std::vector<Token>& in, std::size_t i, const std::string& name, const Macro& macro,
                    std::vector<Token>& out, int depth) {
        const Token use = in[i];
        // Past the limit nothing is put in any more, not even arguments
        // taken apart: the rest of the script is handed on as written.
        if (m_tooLarge) {
            out.push_back(use);
            return i + 1;
        }
        std::size_t next = i + 1;
        std::vector<std::vector<Token>> args;
        if (macro.parameters > 0) {
            if (macro.ctype) {
                if (next >= in.size() || in[next].kind != TokenKind::OpenParen) {
                    out.push_back(use);
                    return next;
                }
                next = Arguments(in, next + 1, true, args);
            } else {
                next = Arguments(in, next, false, args);
            }
            if (static_cast<int>(args.size()) > macro.parameters) {
                m_out.problems.push_back(Diagnostic{use.line, Problem::MacroArguments, {use.text}});
                args.resize(static_cast<std::size_t>(macro.parameters));
            }
        }
        // A macro inside its own text, or too deep a chain, stays as written.
        if (depth >= kMaxDepth || m_active.count(name)) {
            m_expanded += next - i;
            if (OverLimit(use)) {
                out.push_back(use);
                return next;
            }
            out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i), in.begin() + static_cast<std::ptrdiff_t>(next));
            return next;
        }
        // The arguments are worked out first, so that sq(sq(2)) is the square
        // of a square.
        for (std::vector<Token>& arg : args) {
            std::vector<Token> expanded;
            ExpandInto(arg, expanded, depth + 1);
            arg = std::move(expanded);
            // Worked-out arguments count as much as texts: one that holds
            // the macro again doubles at every level without a longer text.
            m_expanded += arg.size();
            if (OverLimit(use)) {
                out.push_back(use);
                return next;
            }
        }

        std::vector<Token> body;
        body.reserve(macro.body.size());
        const std::size_t base = macro.body.empty() ? 0 : macro.body.front().offset;
        for (std::size_t b = 0; b < macro.body.size();) {
            std::size_t width = 0;
            const int n = macro.parameters > 0 ? ParameterAt(macro.body, b, width) : 0;
            if (n > 0 && n <= macro.parameters) {
                const auto k = static_cast<std::size_t>(n - 1);
                const bool given = k < args.size() && !args[k].empty();
                const std::vector<Token>& put = given ? args[k] : macro.defaults[k];
                // A text may name its parameter many times over a long argument.
                if (m_expanded + body.size() + put.size() > m_mostExpanded) {
                    m_expanded += body.size() + put.size();
                    OverLimit(use);
                    out.push_back(use);
                    return next;
                }
                for (Token a : put) {
                    a.line = use.line;
                    if (!given)
                        a.offset = use.offset;
                    body.push_back(std::move(a));
                }
                b += width;
                continue;
            }
            Token t = macro.body[b++];
            t.line = use.line;
            t.offset = static_cast<std::uint32_t>(use.offset + (t.offset - base));
            body.push_back(std::move(t));
        }
        m_expanded += body.size();
        if (OverLimit(use)) {
            out.push_back(use);
            return next;
        }
        m_active.insert(name);
        ExpandInto(body, out, depth + 1);
        m_active.erase(name);
        return next;
    }

    // Every use of a macro in `in` put in, the other tokens moved over.
    void ExpandInto(std::vector<Token>& in, std::vector<Token>& out, int depth) {
        for (std::size_t i = 0; i < in.size();) {
            const auto macro = in[i].kind == TokenKind::Word ? m_macros.find(NameKey(in[i].text)) : m_macros.end();
            if (macro != m_macros.end())
                i = Use(in, i, macro->first, macro->second, out, depth);
            else
                out.push_back(std::move(in[i++]));
        }
    }

    // Told once, at the use that went past the limit.
    bool OverLimit(const Token& use) {
        if (m_expanded <= m_mostExpanded)
            return false;
        if (!m_tooLarge)
            m_out.problems.push_back(Diagnostic{use.line, Problem::MacroTooLarge, {use.text}});
        m_tooLarge = true;
        return true;
    }

    // Arguments split at the commas outside brackets: up to the closing ')'
    // of a ctype macro, or to the end of the statement.
    static std::size_t Arguments(const std::vector<Token>& in, std::size_t at, bool bracketed,
                                 std::vector<std::vector<Token>>& args) {
        int depth = 0;
        args.emplace_back();
        for (; at < in.size(); ++at) {
            const Token& t = in[at];
            // A line end ends the use even inside brackets left open, so
            // the line end itself is never taken into an argument.
            if (t.kind == TokenKind::EndOfLine)
                return at;
            if (depth == 0 && (bracketed ? t.kind == TokenKind::CloseParen : EndsStatement(t)))
                return bracketed ? at + 1 : at;
            if (depth == 0 && t.kind == TokenKind::Comma) {
                args.emplace_back();
                continue;
            }
            depth += t.kind == TokenKind::OpenParen ? 1 : t.kind == TokenKind::CloseParen ? -1 : 0;
            args.back().push_back(t);
        }
        return at;
    }

    std::unordered_map<std::string, Macro> m_macros;
    bool m_inModule = false;
    std::vector<std::pair<std::string, std::optional<Macro>>> m_moduleMacros;  // the open module's own, and what they hid
    std::bitset<256> m_firsts;  // the first bytes of the names, lower case
    std::string m_key;
    std::unordered_set<std::string> m_active;
    std::size_t m_expanded = 0;  // tokens of macro texts put in so far
    std::size_t m_mostExpanded = kMaxExpandedTokens;
    bool m_tooLarge = false;
    ExpandedSource m_out;
};

}  // namespace

ExpandedSource ExpandMacros(std::vector<Token> tokens, const std::vector<std::string>& headerDefines) {
    return Expander(headerDefines).Run(std::move(tokens));
}

ExpandedSource ExpandMacros(std::vector<Token> tokens, const std::vector<std::string>& headerDefines, const TokenIndex& index) {
    return Expander(headerDefines).Run(std::move(tokens), index);
}
