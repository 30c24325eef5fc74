#include "StatementChecker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <unordered_set>
#include <utility>
#include <string_view>

#include "ControlWords.h"
#include "HspNames.h"
#include "NearestName.h"
#include "Operators.h"
#include "Names.h"

// Tokens are compared with the language's marks: a view compares the
// lengths before any byte.
using namespace std::string_view_literals;

namespace {

// How a word shapes blocks and jumps: only the name table's statements do.
Shape ShapeOf(const HspName* known, std::string_view key) {
    if (!known || known->kind != NameKind::Statement)
        return Shape::None;
    const ControlWord* row = FindControlWord(key);
    return row ? row->shape : Shape::None;
}

// Commands whose first argument may be the word goto or gosub.
constexpr const char* kJumpCommands[] = {"button", "onexit", "onerror", "onkey", "onclick", "oncmd"};

template <std::size_t n>
bool In(const char* const (&table)[n], std::string_view text) {
    return !text.empty() && std::any_of(std::begin(table), std::end(table), [&](const char* entry) {
        return entry[0] == text[0] && text == std::string_view(entry);
    });
}

// What an operator's spelling may stand for. Nearly every other token of an
// expression is an operator, so a spelling is packed into a number with its
// length, and the operator tables are spread once over slots that a multiply
// tells apart.
enum OperatorRole : std::uint8_t { kBinary = 1, kAssignment = 2 };

class OperatorRoles {
public:
    OperatorRoles() {
        std::vector<Slot> rows;
        auto add = [&](std::string_view op, std::uint8_t role) {
            const std::uint32_t packed = Packed(op);
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const Slot& r) { return r.packed == packed; });
            if (row == rows.end())
                rows.push_back({packed, role});
            else
                row->role |= role;
        };
        for (const OperatorRow& op : kBinaryOperators)
            add(op.text, kBinary);
        add("=", kAssignment);
        for (const CompoundRow& op : kCompoundAssignments)
            add(op.text, kAssignment);
        // Some odd multiplier near 2^32 over the golden ratio, which mixes
        // the bytes into the top bits, gives each spelling a slot of its own.
        for (m_multiplier = 0x9E3779B1u; !Spread(rows); m_multiplier += 2) {
        }
    }

    std::uint8_t Of(std::string_view text) const {
        const std::uint32_t packed = Packed(text);
        const Slot& slot = m_slots[SlotOf(packed)];
        return slot.packed == packed ? slot.role : 0;
    }

private:
    struct Slot {
        std::uint32_t packed = 0;  // 0: empty, and the packing of every text that no slot holds
        std::uint8_t role = 0;
    };
    static constexpr int kSlotBits = 8;

    // None of the operators is longer than three bytes; 0 for a text that
    // is, which no row holds.
    static std::uint32_t Packed(std::string_view text) {
        const std::size_t size = text.size();
        if (size == 0 || size > 3)
            return 0;
        auto byte = [&](std::size_t i) { return i < size ? std::uint32_t{static_cast<unsigned char>(text[i])} : 0; };
        return static_cast<std::uint32_t>(size) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }

    std::size_t SlotOf(std::uint32_t packed) const { return (packed * m_multiplier) >> (32 - kSlotBits); }

    bool Spread(const std::vector<Slot>& rows) {
        m_slots.fill(Slot{});
        for (const Slot& row : rows) {
            Slot& slot = m_slots[SlotOf(row.packed)];
            if (slot.packed != 0)
                return false;
            slot = row;
        }
        return true;
    }

    std::uint32_t m_multiplier = 0;
    std::array<Slot, std::size_t{1} << kSlotBits> m_slots{};
};

const OperatorRoles& Operators() {
    static const OperatorRoles roles;
    return roles;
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

// What a word's spelling is to the checker, from the tables of names. A
// script spells the same few hundred words again and again: each spelling
// is keyed and looked up once.
struct WordInfo {
    std::string key;
    const HspName* known = nullptr;  // what FindHspName gave
    bool command = false;            // HSP's own or the script's
    bool macro = false;
    bool jumpCommand = false;  // its first argument may be goto or gosub
    Shape shape = Shape::None;
    bool label = false;        // a label of the script
    bool systemVariable = false;
    bool constant = false;
};

// The spellings a script uses and what each is, kept open-addressed: most
// statements begin with a word, so a spelling is found with a mask and,
// as its hash is kept, nearly always one comparison of its bytes.
class Spellings {
public:
    Spellings() : m_slots(kFirstSlots) {}

    // The word kept for the spelling, and whether it is new: then it is yet to be described.
    std::pair<WordInfo*, bool> Find(std::string_view text) {
        const std::size_t hash = HashSpelling(text);
        std::size_t at = hash & (m_slots.size() - 1);
        for (; m_slots[at].word; at = (at + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[at];
            if (slot.hash == hash && slot.text == text)
                return {slot.word, false};
        }
        m_words.emplace_back();
        m_slots[at] = Slot{text, hash, &m_words.back()};
        if (2 * m_words.size() > m_slots.size())
            Grow();
        return {&m_words.back(), true};
    }

private:
    struct Slot {
        std::string_view text;
        std::size_t hash = 0;
        WordInfo* word = nullptr;  // nullptr: empty
    };
    static constexpr std::size_t kFirstSlots = 256;

    void Grow() {
        std::vector<Slot> slots(2 * m_slots.size());
        for (const Slot& slot : m_slots) {
            if (!slot.word)
                continue;
            std::size_t at = slot.hash & (slots.size() - 1);
            while (slots[at].word)
                at = (at + 1) & (slots.size() - 1);
            slots[at] = slot;
        }
        m_slots.swap(slots);
    }

    std::vector<Slot> m_slots;
    std::deque<WordInfo> m_words;  // stays where it is as words are added
};

struct OpenBlock {
    std::string_view opener;  // "{" for a brace; the key of its word, which the checker keeps, otherwise
    std::int32_t line;
    bool ifBrace = false;  // the brace of an if, which an else may follow
};

class Checker {
public:
    Checker(const std::vector<Token>& tokens, const Declarations& names)
        : m_first(tokens.data()), m_stop(tokens.data() + tokens.size()), m_end(PastTheEnd(tokens)), m_names(names),
          m_at(m_first) {}

    std::vector<Diagnostic> Run() {
        CollectLabels();
        while (m_at != m_stop) {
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
                m_out.push_back(NeverClosed(block));
        }
        for (const Token* name : m_labelUses)
            if (!m_labels.count(NameKey(name->text)))
                m_out.push_back(Diagnostic{name->line, Problem::UndefinedLabel, {name->text}});
        std::stable_sort(m_out.begin(), m_out.end(), [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
        return m_out;
    }

private:
    // Past the last token lies the end of the last line, so that every loop
    // that reads up to the end of a statement ends with the script.
    const Token& At() const { return m_at != m_stop ? *m_at : m_end; }
    const Token& Next() const { return m_at != m_stop && m_at + 1 != m_stop ? m_at[1] : m_end; }
    const Token& Take() {
        const Token& t = At();
        if (m_at != m_stop)
            ++m_at;
        return t;
    }

    bool IsBinary(std::string_view text) const { return (m_operators.Of(text) & kBinary) != 0; }
    bool IsAssignment(std::string_view text) const { return (m_operators.Of(text) & kAssignment) != 0; }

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

    bool IsLabelMark(const Token* at) const {
        return at != m_stop && at + 1 != m_stop && at->Is(TokenKind::Operator, "*") && at[1].kind == TokenKind::Word &&
               Adjacent(at[0], at[1]);
    }

    static bool StartsStatement(const Token& previous) {
        return previous.kind == TokenKind::EndOfLine || previous.kind == TokenKind::Colon ||
               previous.kind == TokenKind::OpenBrace || previous.kind == TokenKind::CloseBrace;
    }

    // Labels may be used before the line that defines them.
    void CollectLabels() {
        for (const Token* t = m_first; t != m_stop; ++t) {
            // Most tokens are no operator: told at once by their kind.
            if (t->kind != TokenKind::Operator || !IsLabelMark(t) || (t != m_first && !StartsStatement(t[-1])))
                continue;
            const std::string& name = t[1].text;
            if (name[0] == '@')
                continue;
            if (!m_labels.insert(NameKey(name)).second)
                m_out.push_back(Diagnostic{t->line, Problem::DuplicateLabel, {name}});
        }
    }

    // The braces on the rest of a faulty line still count, so that one
    // mistake is not reported again at the block's end.
    void SkipRestOfLine() {
        for (; m_at != m_stop && m_at->kind != TokenKind::EndOfLine; ++m_at) {
            // Whether it was an if's is not known: an else after it is let be.
            if (At().kind == TokenKind::OpenBrace)
                m_open.push_back({"{", At().line, true});
            else if (At().kind == TokenKind::CloseBrace && !m_open.empty() && m_open.back().opener == "{"sv)
                m_open.pop_back();
        }
    }

    static std::string_view CloserOf(std::string_view opener) {
        const ControlWord* row = FindControlWord(opener);
        return row ? row->closer : std::string_view{};
    }

    static Diagnostic NeverClosed(const OpenBlock& block) {
        return Diagnostic{block.line, Problem::OpenerNeverClosed,
                          {std::string(block.opener), std::string(CloserOf(block.opener))}};
    }

    void Statement() {
        const Token& t = At();
        if (t.kind == TokenKind::EndOfLine)
            m_ifOnLine = false;
        if (t.kind == TokenKind::EndOfLine || t.kind == TokenKind::Colon || t.kind == TokenKind::Directive) {
            ++m_at;
            return;
        }
        // What the statement before leaves for this one. An else goes on
        // after the if's "}", on its line or on a line below.
        const bool elseMayFollow = std::exchange(m_ifBraceClosed, false) || m_ifOnLine;
        const std::string_view waitingForBrace = std::exchange(m_waitingForBrace, {});
        switch (t.kind) {
        case TokenKind::OpenBrace:
            if (!waitingForBrace.empty())
                Fail(Problem::BraceOnLineAfterIf, {std::string(waitingForBrace)});
            m_open.push_back({"{", t.line});
            ++m_at;
            return;
        case TokenKind::CloseBrace: CloseBrace(); return;
        case TokenKind::Word: break;
        case TokenKind::Operator:
            if (IsLabelMark(m_at)) {
                const Token& name = Next();
                m_at += 2;
                if (!EndsStatement(At()))
                    EndOfStatement("*" + name.text);
                return;
            }
            [[fallthrough]];
        default: Fail(Problem::SyntaxError, {t.text});
        }
        const WordInfo& word = Word(t);
        ++m_at;
        // Most statements are commands and assignments: the words that shape
        // blocks and jumps are told apart by one look-up.
        if (word.known && word.known->kind == NameKind::Statement && Shaping(t, word, elseMayFollow))
            return;
        if (word.command) {
            if (word.jumpCommand && IsJump(At()))
                ++m_at;
            Arguments(t.text, word.jumpCommand);
            return;
        }
        if (word.macro) {
            // What a macro stands for is not known here: only its brackets are checked.
            SkipBalanced();
            return;
        }
        // obj->"Method" arguments: a COM object's method, named by a text or a word.
        if (At().Is(TokenKind::Operator, "-") && Next().Is(TokenKind::Operator, ">") && Adjacent(At(), Next())) {
            m_at += 2;
            if (At().kind != TokenKind::String && At().kind != TokenKind::Word)
                Fail(Problem::SyntaxError, {"->"});
            ++m_at;
            Arguments(t.text);
            return;
        }
        Assignment(t, word);
    }

    // "if a : {" opens the if's block as "if a {" does.
    void SkipColonBeforeBrace() {
        if (At().kind == TokenKind::Colon && Next().kind == TokenKind::OpenBrace)
            ++m_at;
    }

    // The statements that shape blocks and jumps; false for a word that
    // stands like a command (return, end, stop …).
    bool Shaping(const Token& t, const WordInfo& word, bool elseMayFollow) {
        switch (word.shape) {
        case Shape::If:
            Expression("if");
            SkipColonBeforeBrace();
            if (At().kind == TokenKind::OpenBrace) {
                m_open.push_back({"{", At().line, true});
                ++m_at;
            } else if (At().kind == TokenKind::Colon) {
                m_ifOnLine = true;
            } else if (At().kind == TokenKind::EndOfLine) {
                m_waitingForBrace = t.text;
            } else {
                Fail(Problem::SyntaxError, {"if"});
            }
            return true;
        case Shape::Else:
            if (!elseMayFollow)
                Fail(Problem::ElseWithoutIf, {}, t.line);
            SkipColonBeforeBrace();
            if (At().kind == TokenKind::OpenBrace) {
                m_open.push_back({"{", At().line});
                ++m_at;
            } else if (At().kind == TokenKind::EndOfLine) {
                m_waitingForBrace = t.text;
            }
            return true;
        case Shape::LoopJump:
            if (!InLoop())
                Fail(Problem::JumpOutsideLoop, {t.text}, t.line);
            return false;
        case Shape::Opener:
            m_open.push_back({word.key, t.line});
            Arguments(t.text);
            return true;
        case Shape::Closer:
            Closes(word.key, t);
            Arguments(t.text);
            return true;
        case Shape::Jump:
            LabelArgument(t.text);
            EndOfStatement(t.text);
            return true;
        case Shape::On:
            Expression("on");
            if (!IsJump(At()))
                Fail(Problem::SyntaxError, {"on"});
            ++m_at;
            Arguments(t.text, true);
            return true;
        case Shape::None: break;
        }
        return false;
    }

    bool InLoop() const {
        return std::any_of(m_open.begin(), m_open.end(), [](const OpenBlock& block) {
            return block.opener != "{"sv && block.opener != "switch"sv;
        });
    }

    bool IsJump(const Token& t) { return t.kind == TokenKind::Word && Word(t).shape == Shape::Jump; }

    // Only once the labels are collected.
    const WordInfo& Word(const Token& t) {
        const auto [word, added] = m_words.Find(t.text);
        if (added)
            *word = Describe(t.text);
        return *word;
    }

    WordInfo Describe(const std::string& text) const {
        WordInfo word;
        word.key = NameKey(text);
        word.known = FindHspName(word.key);
        word.command = IsHspCommand(word.known) || m_names.commands.count(word.key);
        word.macro = m_names.macros.count(word.key) > 0;
        word.jumpCommand = In(kJumpCommands, word.key);
        word.shape = ShapeOf(word.known, word.key);
        word.label = m_labels.count(word.key) > 0;
        word.systemVariable = HspCommands().systemVariables.count(word.key) > 0;
        word.constant = m_names.constants.count(word.key) > 0;
        return word;
    }

    // Pops the block the closer ends; blocks left open inside it are reported.
    void Closes(std::string_view key, const Token& word) {
        for (std::size_t j = m_open.size(); j-- > 0;) {
            if (m_open[j].opener == "{"sv)
                break;
            if (CloserOf(m_open[j].opener) == key) {
                for (std::size_t k = j + 1; k < m_open.size(); ++k)
                    m_out.push_back(NeverClosed(m_open[k]));
                m_open.resize(j);
                return;
            }
        }
        std::string openers;
        for (const ControlWord& row : kControlWords)
            if (key == row.closer)
                openers += (openers.empty() ? "" : "/") + std::string(row.word);
        m_out.push_back(Diagnostic{word.line, Problem::CloserWithoutOpener, {openers, word.text}});
    }

    void CloseBrace() {
        const Token& brace = Take();
        for (std::size_t j = m_open.size(); j-- > 0;) {
            if (m_open[j].opener != "{"sv)
                continue;
            for (std::size_t k = j + 1; k < m_open.size(); ++k)
                m_out.push_back(NeverClosed(m_open[k]));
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
        if (IsLabelMark(m_at)) {
            UseLabel(m_at);
            m_at += 2;
        } else if (EndsStatement(At())) {
            Fail(Problem::LabelExpected, {std::string(command)});
        } else {
            NotABareLabel();
            Expression(command);  // a variable that holds a label
        }
    }

    // A label's name standing alone where a label goes lacks its "*".
    void NotABareLabel() {
        if (At().kind == TokenKind::Word && (EndsStatement(Next()) || Next().kind == TokenKind::Comma) && Word(At()).label)
            Fail(Problem::LabelWithoutMark, {At().text});
    }

    void UseLabel(const Token* at) {
        const Token& name = at[1];
        if (name.text[0] != '@')
            m_labelUses.push_back(&name);
    }

    // Arguments separated by commas; any of them may be left out. Those of
    // a jumping command may be labels.
    void Arguments(std::string_view command, bool labels = false) {
        while (!EndsStatement(At())) {
            if (At().kind == TokenKind::Comma) {
                ++m_at;
                continue;
            }
            if (labels)
                NotABareLabel();
            Expression(command);
            if (At().kind == TokenKind::Comma)
                ++m_at;
            else
                EndOfStatement(command);
        }
    }

    void Assignment(const Token& word, const WordInfo& info) {
        Indexes();
        const Token& op = At();
        if (op.kind == TokenKind::Operator && (op.text == "++"sv || op.text == "--"sv || IsAssignment(op.text))) {
            if (info.systemVariable)
                Fail(Problem::AssignmentToSystemVariable, {word.text}, word.line);
            if (info.constant)
                Fail(Problem::AssignmentToConstant, {word.text}, word.line);
        }
        if (op.kind == TokenKind::Operator && (op.text == "++"sv || op.text == "--"sv)) {
            ++m_at;
            EndOfStatement(op.text);
            return;
        }
        if (op.kind == TokenKind::Operator && IsAssignment(op.text)) {
            ++m_at;
            // "a = 1, 2, 3" fills a.0, a.1 and a.2.
            do {
                if (EndsStatement(At()) || At().kind == TokenKind::Comma)
                    Fail(Problem::MissingOperand, {op.text}, op.line);
                Expression(op.text);
            } while (At().kind == TokenKind::Comma && (++m_at, true));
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
            ++m_at;
            CallArguments();
        }
        while (At().Is(TokenKind::Operator, ".")) {
            ++m_at;
            const Token& index = At();
            if (index.kind == TokenKind::Integer)
                ++m_at;
            else if (index.kind == TokenKind::Word) {
                // "a.f(x)": a function's value, or an array's element, as the index.
                ++m_at;
                if (At().kind == TokenKind::OpenParen) {
                    ++m_at;
                    CallArguments();
                }
            } else if (index.kind == TokenKind::OpenParen) {
                ++m_at;
                Expression("(");
                CloseParen();
            } else
                Fail(Problem::MissingOperand, {"."});
        }
    }

    void CloseParen() {
        if (At().kind != TokenKind::CloseParen)
            Fail(Problem::MissingCloseParen);
        ++m_at;
    }

    // After "(": arguments up to the matching ")".
    void CallArguments() {
        while (At().kind != TokenKind::CloseParen) {
            if (EndsStatement(At()))
                Fail(Problem::MissingCloseParen);
            if (At().kind == TokenKind::Comma) {
                ++m_at;
                continue;
            }
            Expression("(");
            if (At().kind == TokenKind::Comma)
                ++m_at;
            else if (At().kind != TokenKind::CloseParen)
                Fail(EndsStatement(At()) ? Problem::MissingCloseParen : Problem::SyntaxError, {At().text});
        }
        ++m_at;
    }

    // One operand and any number of "operator operand" after it. The caller
    // has checked that something stands here.
    void Expression(std::string_view after) {
        Operand(after);
        while (At().kind == TokenKind::Operator && IsBinary(At().text)) {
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
        case TokenKind::String: ++m_at; return;
        case TokenKind::OpenParen:
            ++m_at;
            if (At().kind == TokenKind::CloseParen)
                Fail(Problem::SyntaxError, {"()"});
            Expression("(");
            CloseParen();
            return;
        case TokenKind::Word:
            ++m_at;
            Indexes();
            return;
        case TokenKind::Operator:
            // '!' before a value is its logical not, which the standard
            // header's "not" stands for.
            if (t.text == "-"sv || t.text == "!"sv) {
                ++m_at;
                Operand(t.text);
                return;
            }
            if (IsLabelMark(m_at)) {
                UseLabel(m_at);
                m_at += 2;
                return;
            }
            break;
        case TokenKind::CloseParen:
            if (after == "("sv || IsBinary(after) || after == "-"sv)
                break;
            Fail(Problem::ExtraCloseParen);
        default: break;
        }
        const bool noValue = EndsStatement(t) || t.kind == TokenKind::Comma || t.kind == TokenKind::CloseParen ||
                             t.kind == TokenKind::Operator;
        if (noValue && (IsBinary(after) || IsAssignment(after) || after == "."sv))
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

    const Token* const m_first;
    const Token* const m_stop;
    const Token m_end;
    const Declarations& m_names;
    const OperatorRoles& m_operators = Operators();
    std::map<std::string, std::string> m_nearest;
    std::unordered_set<std::string> m_labels;
    Spellings m_words;
    bool m_ifBraceClosed = false;  // the statement before closed an if's brace
    bool m_ifOnLine = false;        // a one-line if stands earlier on this line
    std::string_view m_waitingForBrace;  // "if" or "else" that ended its line without its "{"
    std::vector<const Token*> m_labelUses;
    std::vector<OpenBlock> m_open;
    std::vector<Diagnostic> m_out;
    const Token* m_at;  // never past m_stop
    int m_depth = 0;
};

}  // namespace

std::vector<Diagnostic> CheckStatements(const std::vector<Token>& tokens, const Declarations& names) {
    if (tokens.empty())
        return {};
    return Checker(tokens, names).Run();
}
