#pragma once
// The writing half of the compiler's one pass: the parser reads, and what
// it has read is written here, so that neither holds the other's concerns.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Operators.h"
#include "Problem.h"
#include "Program.h"

// An expression as the parser leaves it: small and plain, so that a script
// of a million bytes makes no allocation for each of its operands. All the
// nodes of a program lie in one pool, the operands of a node side by side,
// and the texts of the literals and labels in one buffer.
struct ParsedExpr {
    ExprKind kind = ExprKind::Literal;
    bool omitted = false;
    BinaryOp op = BinaryOp::Add;
    VariableScope scope = VariableScope::Global;
    ValueType type = ValueType::Int;  // of a literal; a label's name is a text
    std::int32_t slot = 0;
    std::int32_t function = 0;
    std::int32_t depth = 1;
    std::uint32_t first = 0;  // the operands: nodes[first, first + count)
    std::uint32_t count = 0;
    std::int32_t i = 0;
    double d = 0;
    std::uint32_t text = 0;  // texts[text, text + size)
    std::uint32_t size = 0;
};

// An Instruction whose operands are nodes of the pool.
struct ParsedInstruction {
    Op op = Op::Nop;
    std::int32_t line = 0;
    std::int32_t target = -1;
    std::int32_t command = 0;
    LoopKind loop = LoopKind::Repeat;
    BinaryOp compound = BinaryOp::Add;
    bool isCompound = false;
    std::int32_t step = 0;
    std::uint32_t first = 0;  // the arguments: nodes[first, first + count)
    std::uint32_t count = 0;
    std::int32_t assignTo = -1;  // a node, for Op::Assign
    std::vector<std::int32_t> cases;
};

struct ParsedProgram {
    std::vector<ParsedInstruction> code;
    std::vector<ParsedExpr> nodes;
    std::string texts;
    std::vector<UserFunction> functions;
    std::vector<ModuleType> modules;
    std::vector<std::string> variableNames;  // by global slot
    std::vector<std::string> externals;
    std::string scriptName;
    std::vector<IncludedFile> includes;
    // What keeps the program from being run, at its line: every name of HSP
    // the run-time cannot carry out and every command nobody defines, or
    // else the one statement the parser could not read, where it stopped.
    std::vector<Diagnostic> problems;
    // Every call of a function or object of another library, at its line:
    // it compiles, and faults there.
    std::vector<Diagnostic> warnings;
};

// An argument left out.
inline ParsedExpr Omitted() {
    ParsedExpr e;
    e.omitted = true;
    return e;
}
inline ParsedExpr IntLiteral(std::int32_t v) {
    ParsedExpr e;
    e.i = v;
    return e;
}

// Writes the program as the parser reads it: instructions and their operands
// into the pool, literals worked out where they can be, jumps patched, loops
// and switches paired with their ends, labels resolved once the last
// statement is read. It reads no token: what it is told is read already.
class ProgramEmitter {
public:
    ProgramEmitter(std::size_t tokenCount, const std::string& scriptName);

    // The program so far, for what the parser records beside the code:
    // user commands, variable names, other libraries' names, problems.
    ParsedProgram& Out() { return m_out; }
    const ParsedProgram& Out() const { return m_out; }

    // The last instruction, then the labels resolved.
    ParsedProgram Finish(std::int32_t lastLine);

    // --- instructions -------------------------------------------------------

    std::int32_t Here() const { return static_cast<std::int32_t>(m_out.code.size()); }
    std::int32_t Emit(Op op, std::int32_t line) {
        ParsedInstruction& in = m_out.code.emplace_back();
        in.op = op;
        in.line = line;
        return Here() - 1;
    }
    ParsedInstruction& At(std::int32_t index) { return m_out.code[static_cast<std::size_t>(index)]; }
    void PatchToHere(std::int32_t index) { At(index).target = Here(); }

    // --- operands -----------------------------------------------------------

    // The nodes read so far for operands whose node is not complete yet
    // wait here; a complete node's operands go to the pool side by side.
    std::size_t Mark() const { return m_waiting.size(); }
    void Push(const ParsedExpr& e) { m_waiting.push_back(e); }
    std::size_t CountFrom(std::size_t mark) const { return m_waiting.size() - mark; }
    ParsedExpr& Waiting(std::size_t at) { return m_waiting[at]; }
    const ParsedExpr& Last() const { return m_waiting.back(); }
    void Resize(std::size_t size) { m_waiting.resize(size); }
    // The deepest of the waiting nodes from `mark` on.
    std::int32_t DepthFrom(std::size_t mark) const {
        std::int32_t depth = 0;
        for (std::size_t k = mark; k < m_waiting.size(); ++k)
            depth = std::max(depth, m_waiting[k].depth);
        return depth;
    }

    // The nodes waiting from `mark` on become the instruction's arguments,
    // or the node's operands.
    void GiveArguments(std::int32_t at, std::size_t mark) {
        ParsedInstruction& in = At(at);
        in.first = static_cast<std::uint32_t>(m_out.nodes.size());
        in.count = static_cast<std::uint32_t>(m_waiting.size() - mark);
        Take(mark);
    }
    void GiveOperands(ParsedExpr& e, std::size_t mark) {
        e.first = static_cast<std::uint32_t>(m_out.nodes.size());
        e.count = static_cast<std::uint32_t>(m_waiting.size() - mark);
        Take(mark);
    }
    void GiveTarget(std::int32_t at, const ParsedExpr& target) {
        At(at).assignTo = static_cast<std::int32_t>(m_out.nodes.size());
        m_out.nodes.push_back(target);
    }
    bool LacksFirstArgument(std::int32_t at) {
        const ParsedInstruction& in = At(at);
        return in.count == 0 || m_out.nodes[in.first].omitted;
    }

    // --- values -------------------------------------------------------------

    ParsedExpr Literal(const Value& v);
    // A string literal as written, its escapes worked out.
    ParsedExpr StringLiteral(const std::string& written);
    // A binary operator's node, worked out when both operands are literals
    // and doing so cannot fault; `both` has its operator and depth.
    ParsedExpr Binary(ParsedExpr both, const ParsedExpr& left, const ParsedExpr& right);
    // A negation or logical not; a negated literal is worked out likewise.
    ParsedExpr Unary(ParsedExpr e, const ParsedExpr& inner);
    // The value of an expression of literals, for #const; nothing for
    // another, and RuntimeError for one that faults.
    std::optional<Value> Fold(const ParsedExpr& e) const;

    // --- labels -------------------------------------------------------------

    // *name defines the label at the next instruction; *@ a nameless one.
    void DefineLabel(const std::string& name);
    // *name as a value, resolved at the end.
    ParsedExpr LabelValue(const std::string& name);
    // Only statements that name a label are looked through at the end.
    struct StatementMark {
        std::int32_t start;
        std::size_t labelsNamed;
    };
    StatementMark StartStatement() const { return {Here(), m_labelsNamed}; }
    void EndStatement(const StatementMark& mark) {
        if (m_labelsNamed != mark.labelsNamed)
            m_labelledStatements.emplace_back(mark.start, Here());
    }

    // --- loops and switches -------------------------------------------------

    void OpenLoop(std::int32_t line, LoopKind kind, std::size_t args);
    // Whether the innermost open loop is one of the kinds.
    bool InLoopOf(std::initializer_list<LoopKind> kinds) const;
    // The innermost loop's tail, with the arguments waiting from `args` on.
    void CloseLoop(std::int32_t line, std::size_t args);
    void OpenSwitch(std::int32_t at) { m_switches.push_back({at, {}}); }
    bool InSwitch() const { return !m_switches.empty(); }
    void AddCase(std::int32_t at) { At(m_switches.back().at).cases.push_back(at); }
    void AddSwitchBreak(std::int32_t line) { m_switches.back().breaks.push_back(Emit(Op::Jump, line)); }
    void CloseSwitch(std::int32_t line);
    // Where the innermost loop or switch left open begins.
    std::optional<std::int32_t> OpenLoopLine() const;
    std::optional<std::int32_t> OpenSwitchLine() const;

private:
    struct Loop {
        LoopKind kind;
        std::int32_t head;
    };
    struct Switch {
        std::int32_t at;
        std::vector<std::int32_t> breaks;
    };

    // Mostly one to three nodes: a plain loop, not a range insert.
    void Take(std::size_t mark) {
        for (std::size_t k = mark; k < m_waiting.size(); ++k)
            m_out.nodes.push_back(m_waiting[k]);
        m_waiting.resize(mark);
    }
    void SetText(ParsedExpr& e, const std::string& text);
    Value ValueOf(const ParsedExpr& e) const;
    void GiveBackText(const ParsedExpr& literal);
    void ResolveLabels();
    void ResolveLabels(ParsedExpr& e);

    ParsedProgram m_out;
    std::vector<ParsedExpr> m_waiting;
    std::unordered_map<std::string, std::int32_t> m_labels;
    std::vector<std::int32_t> m_nameless;  // where each *@ stands, in order
    std::size_t m_labelsNamed = 0;         // label values read so far
    std::vector<std::pair<std::int32_t, std::int32_t>> m_labelledStatements;  // their instructions
    std::vector<Loop> m_loops;
    std::vector<Switch> m_switches;
};

// The same program as the run-time program holds it, each node owning its
// operands.
Program ToProgram(const ParsedProgram& parsed);

// The text of a string literal with HSP's escapes worked out.
std::string Unescape(const std::string& written);
