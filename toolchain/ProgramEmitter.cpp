/*
 * Builds a compiled program in flat pools and then copies it into the tree form the run-time
 * holds. Operands pass from the waiting list into the node pool, where a parent finds them by
 * first index and count, while the bytes of texts and label names gather in one shared buffer.
 * Jumps, loops, switches and labels refer to instructions by index, since references into the
 * growing vectors do not last. Finish has to come after the last statement, because only then is
 * every label known, and ToProgram works on its result.
 */
#include "ProgramEmitter.h"

#include <string_view>

#include "Cp932Text.h"
#include "RuntimeError.h"

using namespace std::string_view_literals;

namespace {

// Appends to what `out` already holds, so a caller can unescape straight into the shared text
// buffer.
void AppendUnescaped(std::string& out, const std::string& written) {
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        // The second byte of a double-byte character can be 0x5C, the same as a backslash. Copying
        // both bytes together keeps it from being read as an escape.
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < written.size()) {
            out += c;
            out += written[++i];
            continue;
        }
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 >= written.size()) {
            out += c;
            continue;
        }
        switch (written[++i]) {
        case 'n': out += "\r\n"; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += written[i]; break;
        }
    }
}

Value ValueIn(const ParsedProgram& p, const ParsedExpr& e) {
    Value v;
    v.type = e.type;
    v.i = e.i;
    v.d = e.d;
    // Labels carry the type Str too, so this is also how a label's name gets into its node's
    // literal.
    if (e.type == ValueType::Str)
        v.s.assign(p.texts, e.text, e.size);
    return v;
}

// Copies a node and, by recursion, everything below it; the recursion goes as deep as the
// expression is nested.
Expr ToExpr(const ParsedProgram& p, const ParsedExpr& n) {
    Expr e;
    e.kind = n.kind;
    e.omitted = n.omitted;
    e.op = n.op;
    e.scope = n.scope;
    e.slot = n.slot;
    e.function = n.function;
    e.depth = n.depth;
    e.literal = ValueIn(p, n);
    e.args.reserve(n.count);
    for (std::uint32_t k = 0; k < n.count; ++k)
        e.args.push_back(ToExpr(p, p.nodes[n.first + k]));
    return e;
}

// Literals are worked out at once, unless doing so would fault; the fault
// then happens when the line runs, as it should.
std::optional<Value> ApplySafely(BinaryOp op, const Value& left, const Value& right) {
    try {
        return Apply(op, left, right);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}
std::optional<Value> NegateSafely(const Value& value) {
    try {
        return Negate(value);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

ProgramEmitter::ProgramEmitter(std::size_t tokenCount, const std::string& scriptName) {
    m_out.scriptName = scriptName;
    // About one instruction for every few tokens.
    m_out.code.reserve(tokenCount / 4 + 1);
    // A node for about every token, less the separators.
    m_out.nodes.reserve(tokenCount / 2 + 1);
}

ParsedProgram ProgramEmitter::Finish(std::int32_t lastLine) {
    // A label after the last statement holds the index one past the code. This End takes that
    // index, so such a label still leads to an instruction.
    Emit(Op::End, lastLine);
    ResolveLabels();
    // Moves the program out, so the emitter is spent after this call.
    return std::move(m_out);
}

// --- values ------------------------------------------------------------------

ParsedExpr ProgramEmitter::Literal(const Value& v) {
    ParsedExpr e;
    e.type = v.type;
    e.i = v.i;
    e.d = v.d;
    if (v.type == ValueType::Str)
        SetText(e, v.s);
    return e;
}

// The size is measured from how far the buffer grew, not from the source text: a\tb is four bytes
// as written but three once unescaped.
ParsedExpr ProgramEmitter::StringLiteral(const std::string& written) {
    ParsedExpr e;
    e.type = ValueType::Str;
    e.text = static_cast<std::uint32_t>(m_out.texts.size());
    AppendUnescaped(m_out.texts, written);
    e.size = static_cast<std::uint32_t>(m_out.texts.size() - e.text);
    return e;
}

void ProgramEmitter::SetText(ParsedExpr& e, const std::string& text) {
    // The offset must be taken before the text is appended, as it is the buffer's old end.
    e.text = static_cast<std::uint32_t>(m_out.texts.size());
    e.size = static_cast<std::uint32_t>(text.size());
    m_out.texts += text;
}

Value ProgramEmitter::ValueOf(const ParsedExpr& e) const { return ValueIn(m_out, e); }

// A literal folded into another is gone, and so is its text when it is the
// last in the buffer: a long chain of texts folded into one keeps a single
// copy of them, not one for every step.
void ProgramEmitter::GiveBackText(const ParsedExpr& literal) {
    if (literal.type == ValueType::Str && literal.text + std::size_t{literal.size} == m_out.texts.size())
        m_out.texts.resize(literal.text);
}

ParsedExpr ProgramEmitter::Binary(ParsedExpr both, const ParsedExpr& left, const ParsedExpr& right) {
    if (left.kind == ExprKind::Literal && right.kind == ExprKind::Literal)
        if (const auto folded = ApplySafely(both.op, ValueOf(left), ValueOf(right))) {
            // The right text goes first because it lies last. For "ab" + "cd" at offsets 0 and 2,
            // cutting the right one leaves "ab" at the end, which can then be cut too; in the
            // other order "ab" would stay behind. The folded value already has its own copy.
            GiveBackText(right);
            GiveBackText(left);
            return Literal(*folded);
        }
    // Reached also when folding two literals faulted; the operation then stays in the program as a
    // node. Fold and ResolveLabels count on the two operands being neighbours.
    both.first = static_cast<std::uint32_t>(m_out.nodes.size());
    both.count = 2;
    m_out.nodes.push_back(left);
    m_out.nodes.push_back(right);
    return both;
}

ParsedExpr ProgramEmitter::Unary(ParsedExpr e, const ParsedExpr& inner) {
    // Only negation is folded; a logical not keeps its node even over a literal.
    if (e.kind == ExprKind::Negate && inner.kind == ExprKind::Literal)
        if (const auto folded = NegateSafely(ValueOf(inner))) {
            GiveBackText(inner);
            return Literal(*folded);
        }
    e.first = static_cast<std::uint32_t>(m_out.nodes.size());
    e.count = 1;
    m_out.nodes.push_back(inner);
    return e;
}

// Literals were mostly folded while being read, so an operator still standing over literals alone
// is one whose folding faulted. Here Negate and Apply are called without a catch, and working it
// out again passes that RuntimeError to the caller.
std::optional<Value> ProgramEmitter::Fold(const ParsedExpr& e) const {
    switch (e.kind) {
    case ExprKind::Literal: return ValueOf(e);
    case ExprKind::Negate: {
        const auto v = Fold(m_out.nodes[e.first]);
        if (!v)
            return std::nullopt;
        return Negate(*v);
    }
    case ExprKind::Binary: {
        // Both sides are worked out before either is tested, so a fault on the right is thrown
        // even if the left is no constant.
        const auto a = Fold(m_out.nodes[e.first]), b = Fold(m_out.nodes[e.first + 1]);
        if (!a || !b)
            return std::nullopt;
        return Apply(e.op, *a, *b);
    }
    default: return std::nullopt;
    }
}

// --- labels ------------------------------------------------------------------

void ProgramEmitter::DefineLabel(const std::string& name) {
    // Nameless labels are kept by order of appearance, as many may exist; a named label defined
    // twice keeps the later place.
    if (name == "@"sv)
        m_nameless.push_back(Here());
    else
        m_labels[name] = Here();
}

ParsedExpr ProgramEmitter::LabelValue(const std::string& name) {
    ParsedExpr label;
    label.kind = ExprKind::Label;
    // EndStatement compares this count with the one at the statement's start to tell whether a
    // label was named in between.
    ++m_labelsNamed;
    label.type = ValueType::Str;
    // The slot counts nameless labels defined so far: after two of them, *@b gets 1 and *@f gets
    // 2, the index the next one will take. Before the first, *@b gets -1.
    SetText(label, name);
    // *@b is the nameless label *@ above, *@f the one below.
    if (name == "@b"sv || name == "@back"sv)
        label.slot = static_cast<std::int32_t>(m_nameless.size()) - 1;
    else if (name == "@f"sv || name == "@forward"sv)
        label.slot = static_cast<std::int32_t>(m_nameless.size());
    else
        label.slot = -1;
    return label;
}

// Only the instructions of statements that named a label are looked
// through: the others are most of a program.
void ProgramEmitter::ResolveLabels() {
    // Ranges may overlap when one statement encloses another. Sorted by start, with `done` as the
    // furthest end reached, each instruction is visited once: for 2-9, 4-6 and 8-12 the loop takes
    // 2 to 8, nothing, then 9 to 11.
    std::sort(m_labelledStatements.begin(), m_labelledStatements.end());
    std::int32_t done = 0;
    for (const auto& [from, to] : m_labelledStatements) {
        for (std::int32_t i = std::max(from, done); i < to; ++i) {
            const ParsedInstruction& in = At(i);
            if (in.assignTo >= 0)
                ResolveLabels(m_out.nodes[static_cast<std::size_t>(in.assignTo)]);
            for (std::uint32_t k = 0; k < in.count; ++k)
                ResolveLabels(m_out.nodes[in.first + k]);
        }
        done = std::max(done, to);
    }
}

void ProgramEmitter::ResolveLabels(ParsedExpr& e) {
    if (e.kind == ExprKind::Label && m_out.texts[e.text] == '@') {
        // Fails for *@b with nothing above (slot -1) and for *@f with nothing below (slot equal to
        // the count); both resolve to -1.
        const bool exists = e.slot >= 0 && static_cast<std::size_t>(e.slot) < m_nameless.size();
        e.function = exists ? m_nameless[static_cast<std::size_t>(e.slot)] : -1;
    } else if (e.kind == ExprKind::Label) {
        const auto found = m_labels.find(m_out.texts.substr(e.text, e.size));
        e.function = found == m_labels.end() ? -1 : found->second;
    }
    // Labels can also stand inside arguments and indices, so the operands of every kind of node
    // are searched.
    for (std::uint32_t k = 0; k < e.count; ++k)
        ResolveLabels(m_out.nodes[e.first + k]);
}

// --- loops and switches ------------------------------------------------------

void ProgramEmitter::OpenLoop(std::int32_t line, LoopKind kind, std::size_t args) {
    const std::int32_t at = Emit(Op::LoopHead, line);
    At(at).loop = kind;
    GiveArguments(at, args);
    m_loops.push_back({kind, at});
}

// Looks at the innermost loop alone: a repeat around an open while does not count. With no loop
// open the answer is false.
bool ProgramEmitter::InLoopOf(std::initializer_list<LoopKind> kinds) const {
    bool fits = false;
    if (!m_loops.empty())
        for (LoopKind k : kinds)
            fits = fits || m_loops.back().kind == k;
    return fits;
}

// The head jumps past its tail, the tail back to its head.
void ProgramEmitter::CloseLoop(std::int32_t line, std::size_t args) {
    // Needs an open loop, as back() on an empty vector is undefined. The head is kept as an index
    // because the Emit below may move the instructions.
    const std::int32_t head = m_loops.back().head;
    m_loops.pop_back();
    const std::int32_t tail = Emit(Op::LoopTail, line);
    At(tail).loop = At(head).loop;
    At(tail).target = head;
    GiveArguments(tail, args);
    At(head).target = tail;
}

void ProgramEmitter::CloseSwitch(std::int32_t line) {
    // A copy, since pop_back destroys the entry whose breaks are still to be patched.
    const Switch open = m_switches.back();
    m_switches.pop_back();
    // The Nop gives the switch and its breaks an instruction to land on, whatever follows.
    const std::int32_t end = Emit(Op::Nop, line);
    At(open.at).target = end;
    for (std::int32_t b : open.breaks)
        At(b).target = end;
}

std::optional<std::int32_t> ProgramEmitter::OpenLoopLine() const {
    if (m_loops.empty())
        return std::nullopt;
    return m_out.code[static_cast<std::size_t>(m_loops.back().head)].line;
}

std::optional<std::int32_t> ProgramEmitter::OpenSwitchLine() const {
    if (m_switches.empty())
        return std::nullopt;
    return m_out.code[static_cast<std::size_t>(m_switches.back().at)].line;
}

// --- the program as the run-time holds it ------------------------------------

std::string Unescape(const std::string& written) {
    std::string out;
    AppendUnescaped(out, written);
    return out;
}

// Leaves the parsed program untouched. Its problems and warnings are not carried over, so they
// must be read from there.
Program ToProgram(const ParsedProgram& parsed) {
    Program p;
    p.code.reserve(parsed.code.size());
    for (const ParsedInstruction& from : parsed.code) {
        Instruction& in = p.code.emplace_back();
        in.op = from.op;
        in.line = from.line;
        in.target = from.target;
        in.command = from.command;
        in.loop = from.loop;
        in.compound = from.compound;
        in.isCompound = from.isCompound;
        in.step = from.step;
        in.args.reserve(from.count);
        for (std::uint32_t k = 0; k < from.count; ++k)
            in.args.push_back(ToExpr(parsed, parsed.nodes[from.first + k]));
        in.cases = from.cases;
        // For other instructions assignTo is -1 and the target stays a default Expr.
        if (from.assignTo >= 0)
            in.assignTo = ToExpr(parsed, parsed.nodes[static_cast<std::size_t>(from.assignTo)]);
    }
    p.functions = parsed.functions;
    p.modules = parsed.modules;
    p.variableNames = parsed.variableNames;
    p.externals = parsed.externals;
    p.scriptName = parsed.scriptName;
    p.includes = parsed.includes;
    return p;
}
