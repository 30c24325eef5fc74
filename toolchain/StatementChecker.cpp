#include "StatementChecker.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>
#include <string_view>

#include "HspNames.h"
#include "NearestName.h"
#include "Names.h"

// A name is compared with a word of the language at every statement: a
// view compares the lengths before any byte.
using namespace std::string_view_literals;

namespace {

// A block that must be closed and the word that closes it.
// Views, which a key is compared with by its length first and without a
// call: every statement's word is.
struct BlockRow {
    std::string_view opener;
    std::string_view closer;
};

constexpr BlockRow kBlocks[] = {
    {"repeat", "loop"}, {"foreach", "loop"}, {"while", "wend"}, {"do", "until"}, {"for", "next"}, {"switch", "swend"},
};

constexpr const char* kBinaryOperators[] = {"+", "-", "*", "/", "\\", "%", "&", "|", "^", "=", "==", "!=",
                                            "!", "<", ">", "<=", ">=", "<<", ">>", "&&", "||"};
constexpr const char* kAssignments[] = {"=", "+=", "-=", "*=", "/=", "\\=", "&=", "|=", "^=", "<<=", ">>="};

// Commands whose first argument may be the word goto or gosub.
constexpr const char* kJumpCommands[] = {"button", "onexit", "onerror", "onkey", "onclick", "oncmd"};

template <std::size_t n>
bool In(const char* const (&table)[n], std::string_view text) {
    return !text.empty() && std::any_of(std::begin(table), std::end(table), [&](const char* entry) {
        return entry[0] == text[0] && text == std::string_view(entry);
    });
}

bool Adjacent(const Token& a, const Token& b) { return a.End() == b.offset; }

// Thrown inside one statement to stop checking it; the checker goes on with
// the next line.
struct StatementProblem {
    Diagnostic diagnostic;
};

// The name that FindHspName gave is one of HSP's own commands, which every
// script has; those of a plug-in come with its header.
bool IsHspCommand(const HspName* known) {
    return known && (known->kind == NameKind::Command || known->kind == NameKind::Statement) &&
           known->origin == NameOrigin::Hsp3;
}

// HSP's own commands and system variables from the table of names, the
// same for every script, so worked out once.
struct CommandNames {
    std::map<std::string, std::string> spellings;  // key -> spelling
    std::unordered_set<std::string> systemVariables;
};

const CommandNames& HspCommands() {
    static const CommandNames names = [] {
        CommandNames n;
        for (const HspName& name : HspNames()) {
            const bool command = name.kind == NameKind::Command || name.kind == NameKind::Statement;
            if (command && name.origin == NameOrigin::Hsp3) {
                n.spellings.emplace(name.key, name.spelling);
            }
            if (name.kind == NameKind::SystemVariable || name.kind == NameKind::SystemValue)
                n.systemVariables.insert(name.key);
        }
        return n;
    }();
    return names;
}

struct OpenBlock {
    std::string opener;  // "{" for a brace
    std::int32_t line;
    bool ifBrace = false;  // the brace of an if, which an else may follow
};

class Checker {
public:
    Checker(const std::vector<Token>& tokens, const Declarations& names)
        : m_t(tokens), m_end(PastTheEnd(tokens)), m_names(names) {}

    std::vector<Diagnostic> Run() {
        CollectLabels();
        while (m_i < m_t.size()) {
            try {
                Statement();
            } catch (const StatementProblem& problem) {
                m_out.push_back(problem.diagnostic);
                m_depth = 0;
                SkipRestOfLine();
            }
        }
        for (const OpenBlock& block : m_open) {
            if (block.opener == "{"sv)
                m_out.push_back(Diagnostic{block.line, Problem::BraceNeverClosed, {}});
            else
                m_out.push_back(Diagnostic{block.line, Problem::OpenerNeverClosed, {block.opener, CloserOf(block.opener)}});
        }
        for (const auto& [name, line] : m_labelUses)
            if (!m_labels.count(NameKey(name)))
                m_out.push_back(Diagnostic{line, Problem::UndefinedLabel, {name}});
        std::stable_sort(m_out.begin(), m_out.end(), [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
        return m_out;
    }

private:
    // Past the last token lies the end of the last line, so that every loop
    // that reads up to the end of a statement ends with the script.
    const Token& At(std::size_t ahead = 0) const { return m_i + ahead < m_t.size() ? m_t[m_i + ahead] : m_end; }
    const Token& Take() {
        const Token& t = At();
        ++m_i;
        return t;
    }

    static Token PastTheEnd(const std::vector<Token>& tokens) {
        Token end;
        end.line = tokens.back().line;
        return end;
    }

    [[noreturn]] void Fail(Problem problem, std::vector<std::string> names = {}, std::int32_t line = 0) const {
        throw StatementProblem{Diagnostic{line ? line : At().line, problem, std::move(names)}};
    }

    static bool EndsStatement(const Token& t) {
        return t.kind == TokenKind::EndOfLine || t.kind == TokenKind::Colon || t.kind == TokenKind::CloseBrace;
    }

    bool IsLabelMark(std::size_t at) const {
        return at + 1 < m_t.size() && m_t[at].Is(TokenKind::Operator, "*") && m_t[at + 1].kind == TokenKind::Word &&
               Adjacent(m_t[at], m_t[at + 1]);
    }

    static bool StartsStatement(const Token& previous) {
        return previous.kind == TokenKind::EndOfLine || previous.kind == TokenKind::Colon ||
               previous.kind == TokenKind::OpenBrace || previous.kind == TokenKind::CloseBrace;
    }

    // Labels may be used before the line that defines them.
    void CollectLabels() {
        for (std::size_t i = 0; i < m_t.size(); ++i) {
            if (!IsLabelMark(i) || (i > 0 && !StartsStatement(m_t[i - 1])))
                continue;
            const std::string& name = m_t[i + 1].text;
            if (name[0] == '@')
                continue;
            if (!m_labels.insert(NameKey(name)).second)
                m_out.push_back(Diagnostic{m_t[i].line, Problem::DuplicateLabel, {name}});
        }
    }

    // The braces on the rest of a faulty line still count, so that one
    // mistake is not reported again at the block's end.
    void SkipRestOfLine() {
        for (; m_i < m_t.size() && At().kind != TokenKind::EndOfLine; ++m_i) {
            // Whether it was an if's is not known: an else after it is let be.
            if (At().kind == TokenKind::OpenBrace)
                m_open.push_back({"{", At().line, true});
            else if (At().kind == TokenKind::CloseBrace && !m_open.empty() && m_open.back().opener == "{"sv)
                m_open.pop_back();
        }
    }

    static std::string CloserOf(const std::string& opener) {
        for (const BlockRow& row : kBlocks)
            if (opener == row.opener)
                return std::string(row.closer);
        return {};
    }

    void Statement() {
        const Token& t = At();
        if (t.kind == TokenKind::EndOfLine)
            m_ifOnLine = false;
        if (t.kind == TokenKind::EndOfLine || t.kind == TokenKind::Colon || t.kind == TokenKind::Directive) {
            ++m_i;
            return;
        }
        // What the statement before leaves for this one. An else goes on
        // after the if's "}", on its line or on a line below.
        const bool elseMayFollow = std::exchange(m_ifBraceClosed, false) || m_ifOnLine;
        const std::string waitingForBrace = std::exchange(m_waitingForBrace, {});
        switch (t.kind) {
        case TokenKind::OpenBrace:
            if (!waitingForBrace.empty())
                Fail(Problem::BraceOnLineAfterIf, {waitingForBrace});
            m_open.push_back({"{", t.line});
            ++m_i;
            return;
        case TokenKind::CloseBrace: CloseBrace(); return;
        case TokenKind::Word: break;
        case TokenKind::Operator:
            if (IsLabelMark(m_i)) {
                const std::string label = "*" + At(1).text;
                m_i += 2;
                EndOfStatement(label);
                return;
            }
            [[fallthrough]];
        default: Fail(Problem::SyntaxError, {t.text});
        }
        const std::string key = NameKey(t.text);
        ++m_i;
        // Most statements are commands and assignments: the words that shape
        // blocks and jumps are told apart by one look-up.
        const HspName* known = FindHspName(key);
        if (known && known->kind == NameKind::Statement && Shaping(t, key, elseMayFollow))
            return;
        if (IsHspCommand(known) || m_names.commands.count(key)) {
            const bool jumps = In(kJumpCommands, key);
            if (jumps && At().kind == TokenKind::Word && (NameKey(At().text) == "goto"sv || NameKey(At().text) == "gosub"sv))
                ++m_i;
            Arguments(t.text, jumps);
            return;
        }
        if (m_names.macros.count(key)) {
            // What a macro stands for is not known here: only its brackets are checked.
            SkipBalanced();
            return;
        }
        Assignment(t);
    }

    // The statements that shape blocks and jumps; false for a word that
    // stands like a command (return, end, stop …).
    bool Shaping(const Token& t, const std::string& key, bool elseMayFollow) {
        if (key == "if"sv) {
            Expression("if");
            if (At().kind == TokenKind::OpenBrace) {
                m_open.push_back({"{", At().line, true});
                ++m_i;
            } else if (At().kind == TokenKind::Colon) {
                m_ifOnLine = true;
            } else if (At().kind == TokenKind::EndOfLine) {
                m_waitingForBrace = t.text;
            } else {
                Fail(Problem::SyntaxError, {"if"});
            }
            return true;
        }
        if (key == "else"sv) {
            if (!elseMayFollow)
                Fail(Problem::ElseWithoutIf, {}, t.line);
            if (At().kind == TokenKind::OpenBrace) {
                m_open.push_back({"{", At().line});
                ++m_i;
            } else if (At().kind == TokenKind::EndOfLine) {
                m_waitingForBrace = t.text;
            }
            return true;
        }
        if ((key == "break"sv || key == "continue"sv) && !InLoop())
            Fail(Problem::JumpOutsideLoop, {t.text}, t.line);
        if (Opens(key)) {
            m_open.push_back({key, t.line});
            Arguments(t.text);
            return true;
        }
        if (Closes(key, t)) {
            Arguments(t.text);
            return true;
        }
        if (key == "goto"sv || key == "gosub"sv) {
            LabelArgument(t.text);
            EndOfStatement(t.text);
            return true;
        }
        if (key == "on"sv) {
            Expression("on");
            const std::string jump = At().kind == TokenKind::Word ? NameKey(At().text) : "";
            if (jump != "goto"sv && jump != "gosub"sv)
                Fail(Problem::SyntaxError, {"on"});
            ++m_i;
            Arguments(t.text, true);
            return true;
        }
        return false;
    }

    bool InLoop() const {
        return std::any_of(m_open.begin(), m_open.end(), [](const OpenBlock& block) {
            return block.opener != "{"sv && block.opener != "switch"sv;
        });
    }

    bool Opens(const std::string& key) const {
        return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](const BlockRow& row) { return key == row.opener; });
    }

    // Pops the block a closer ends; blocks left open inside it are reported.
    bool Closes(const std::string& key, const Token& word) {
        bool isCloser = false;
        for (const BlockRow& row : kBlocks)
            isCloser = isCloser || key == row.closer;
        if (!isCloser)
            return false;
        for (std::size_t j = m_open.size(); j-- > 0;) {
            if (m_open[j].opener == "{"sv)
                break;
            if (CloserOf(m_open[j].opener) == key) {
                for (std::size_t k = j + 1; k < m_open.size(); ++k)
                    m_out.push_back(Diagnostic{m_open[k].line, Problem::OpenerNeverClosed,
                                               {m_open[k].opener, CloserOf(m_open[k].opener)}});
                m_open.resize(j);
                return true;
            }
        }
        std::string openers;
        for (const BlockRow& row : kBlocks)
            if (key == row.closer)
                openers += (openers.empty() ? "" : "/") + std::string(row.opener);
        m_out.push_back(Diagnostic{word.line, Problem::CloserWithoutOpener, {openers, word.text}});
        return true;
    }

    void CloseBrace() {
        const Token& brace = Take();
        for (std::size_t j = m_open.size(); j-- > 0;) {
            if (m_open[j].opener != "{"sv)
                continue;
            for (std::size_t k = j + 1; k < m_open.size(); ++k)
                m_out.push_back(Diagnostic{m_open[k].line, Problem::OpenerNeverClosed,
                                           {m_open[k].opener, CloserOf(m_open[k].opener)}});
            m_ifBraceClosed = m_open[j].ifBrace;
            m_open.resize(j);
            return;
        }
        Fail(Problem::ExtraCloseBrace, {}, brace.line);
    }

    void EndOfStatement(std::string_view what) {
        if (At().kind == TokenKind::CloseParen)
            Fail(Problem::ExtraCloseParen);
        if (!EndsStatement(At()))
            Fail(Problem::SyntaxError, {std::string(what)});
    }

    void LabelArgument(std::string_view command) {
        if (IsLabelMark(m_i)) {
            UseLabel(m_i);
            m_i += 2;
        } else if (EndsStatement(At())) {
            Fail(Problem::LabelExpected, {std::string(command)});
        } else {
            NotABareLabel();
            Expression(command);  // a variable that holds a label
        }
    }

    // A label's name standing alone where a label goes lacks its "*".
    void NotABareLabel() const {
        if (At().kind == TokenKind::Word && (EndsStatement(At(1)) || At(1).kind == TokenKind::Comma) &&
            m_labels.count(NameKey(At().text)))
            Fail(Problem::LabelWithoutMark, {At().text});
    }

    void UseLabel(std::size_t at) {
        const Token& name = m_t[at + 1];
        if (name.text[0] != '@')
            m_labelUses.emplace_back(name.text, name.line);
    }

    // Arguments separated by commas; any of them may be left out. Those of
    // a jumping command may be labels.
    void Arguments(std::string_view command, bool labels = false) {
        while (!EndsStatement(At())) {
            if (At().kind == TokenKind::Comma) {
                ++m_i;
                continue;
            }
            if (labels)
                NotABareLabel();
            Expression(command);
            if (At().kind == TokenKind::Comma)
                ++m_i;
            else
                EndOfStatement(command);
        }
    }

    void Assignment(const Token& word) {
        Indexes();
        const Token& op = At();
        if (op.kind == TokenKind::Operator && (op.text == "++"sv || op.text == "--"sv || In(kAssignments, op.text))) {
            const std::string key = NameKey(word.text);
            if (HspCommands().systemVariables.count(key))
                Fail(Problem::AssignmentToSystemVariable, {word.text}, word.line);
            if (m_names.constants.count(key))
                Fail(Problem::AssignmentToConstant, {word.text}, word.line);
        }
        if (op.kind == TokenKind::Operator && (op.text == "++"sv || op.text == "--"sv)) {
            ++m_i;
            EndOfStatement(op.text);
            return;
        }
        if (op.kind == TokenKind::Operator && In(kAssignments, op.text)) {
            ++m_i;
            // "a = 1, 2, 3" fills a.0, a.1 and a.2.
            do {
                if (EndsStatement(At()) || At().kind == TokenKind::Comma)
                    Fail(Problem::MissingOperand, {op.text}, op.line);
                Expression(op.text);
            } while (At().kind == TokenKind::Comma && (++m_i, true));
            EndOfStatement(word.text);
            return;
        }
        Fail(Problem::UnknownCommand, {word.text, Nearest(word.text)}, word.line);
    }

    // The spelling of the command nearest to a word: HSP's own and the
    // script's, looked through in the order of their keys.
    std::string NearestCommand(const std::string& key) const {
        std::map<std::string, std::string> commands = HspCommands().spellings;
        commands.insert(m_names.commands.begin(), m_names.commands.end());
        std::vector<std::string> candidates;
        for (const auto& entry : commands)
            candidates.push_back(entry.first);
        return commands.at(NearestName(key, candidates));
    }

    // A script repeats its slips, so each word is looked up once.
    const std::string& Nearest(const std::string& word) {
        const std::string key = NameKey(word);
        auto known = m_nearest.find(key);
        if (known == m_nearest.end())
            known = m_nearest.emplace(key, NearestCommand(key)).first;
        return known->second;
    }

    // What may follow a name: array indexes as ".i.j" or "(i, j)".
    void Indexes() {
        if (At().kind == TokenKind::OpenParen) {
            ++m_i;
            CallArguments();
        }
        while (At().Is(TokenKind::Operator, ".")) {
            ++m_i;
            const Token& index = At();
            if (index.kind == TokenKind::Integer || index.kind == TokenKind::Word)
                ++m_i;
            else if (index.kind == TokenKind::OpenParen) {
                ++m_i;
                Expression("(");
                CloseParen();
            } else
                Fail(Problem::MissingOperand, {"."});
        }
    }

    void CloseParen() {
        if (At().kind != TokenKind::CloseParen)
            Fail(Problem::MissingCloseParen);
        ++m_i;
    }

    // After "(": arguments up to the matching ")".
    void CallArguments() {
        while (At().kind != TokenKind::CloseParen) {
            if (EndsStatement(At()))
                Fail(Problem::MissingCloseParen);
            if (At().kind == TokenKind::Comma) {
                ++m_i;
                continue;
            }
            Expression("(");
            if (At().kind == TokenKind::Comma)
                ++m_i;
            else if (At().kind != TokenKind::CloseParen)
                Fail(EndsStatement(At()) ? Problem::MissingCloseParen : Problem::SyntaxError, {At().text});
        }
        ++m_i;
    }

    // One operand and any number of "operator operand" after it. The caller
    // has checked that something stands here.
    void Expression(std::string_view after) {
        Operand(after);
        while (At().kind == TokenKind::Operator && In(kBinaryOperators, At().text)) {
            const Token& op = Take();
            Operand(op.text);
        }
    }

    // Nesting is bounded, so that no script can exhaust the stack of the
    // program that loaded the library.
    struct Nesting {
        explicit Nesting(Checker& checker) : m_checker(checker) {
            if (++m_checker.m_depth > kMaxNesting)
                m_checker.Fail(Problem::NestedTooDeeply);
        }
        ~Nesting() { --m_checker.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Checker& m_checker;
    };
    static constexpr int kMaxNesting = 200;

    void Operand(std::string_view after) {
        const Nesting nesting(*this);
        const Token& t = At();
        switch (t.kind) {
        case TokenKind::Integer:
        case TokenKind::Real:
        case TokenKind::String: ++m_i; return;
        case TokenKind::OpenParen:
            ++m_i;
            if (At().kind == TokenKind::CloseParen)
                Fail(Problem::SyntaxError, {"()"});
            Expression("(");
            CloseParen();
            return;
        case TokenKind::Word:
            ++m_i;
            Indexes();
            return;
        case TokenKind::Operator:
            // '!' before a value is its logical not, which the standard
            // header's "not" stands for.
            if (t.text == "-"sv || t.text == "!"sv) {
                ++m_i;
                Operand(t.text);
                return;
            }
            if (IsLabelMark(m_i)) {
                UseLabel(m_i);
                m_i += 2;
                return;
            }
            break;
        case TokenKind::CloseParen:
            if (after == "("sv || In(kBinaryOperators, after) || after == "-"sv)
                break;
            Fail(Problem::ExtraCloseParen);
        default: break;
        }
        const bool noValue = EndsStatement(t) || t.kind == TokenKind::Comma || t.kind == TokenKind::CloseParen ||
                             t.kind == TokenKind::Operator;
        if (noValue && (In(kBinaryOperators, after) || In(kAssignments, after) || after == "."sv))
            Fail(Problem::MissingOperand, {std::string(after)});
        // Where a command's or an if's value should be, the word itself is wrongly used.
        Fail(Problem::SyntaxError, {std::string(noValue ? after : std::string_view(t.text))});
    }

    // The words after a macro: anything, as long as the brackets pair up.
    void SkipBalanced() {
        int depth = 0;
        while (!(depth == 0 && EndsStatement(At()))) {
            const Token& t = Take();
            if (t.kind == TokenKind::OpenParen)
                ++depth;
            else if (t.kind == TokenKind::CloseParen && --depth < 0)
                Fail(Problem::ExtraCloseParen, {}, t.line);
            else if (t.kind == TokenKind::EndOfLine)
                Fail(Problem::MissingCloseParen, {}, t.line);
        }
    }

    const std::vector<Token>& m_t;
    const Token m_end;
    const Declarations& m_names;
    std::map<std::string, std::string> m_nearest;
    std::set<std::string> m_labels;
    bool m_ifBraceClosed = false;  // the statement before closed an if's brace
    bool m_ifOnLine = false;        // a one-line if stands earlier on this line
    std::string m_waitingForBrace;  // "if" or "else" that ended its line without its "{"
    std::vector<std::pair<std::string, std::int32_t>> m_labelUses;
    std::vector<OpenBlock> m_open;
    std::vector<Diagnostic> m_out;
    std::size_t m_i = 0;
    int m_depth = 0;
};

}  // namespace

std::vector<Diagnostic> CheckStatements(const std::vector<Token>& tokens, const Declarations& names) {
    if (tokens.empty())
        return {};
    return Checker(tokens, names).Run();
}
