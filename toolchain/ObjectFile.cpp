#include "ObjectFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "HspNames.h"

namespace {

// How deeply a read expression may nest: what the compiler itself writes.
constexpr std::int32_t kMaxDepth = 256;

// Writes into a buffer of its own that grows by doubling. A field goes in
// with one copy of its bytes: stores of single chars may alias the buffer's
// own size and pointer, so that each would reload both.
class Writer {
public:
    explicit Writer(std::size_t expected) : m_out(std::max<std::size_t>(expected, 64), '\0') {}

    void U8(std::uint8_t v) {
        Room(1);
        m_out[m_size++] = static_cast<char>(v);
    }
    void U32(std::uint32_t v) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        Put(bytes, sizeof bytes);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // Seven bits a byte, the high bit set on all but the last: the numbers
    // of instructions and expressions are mostly small.
    // All five bytes are copied at once, a copy of a known size that needs
    // no call, and only the number's own are kept: the rest is written over.
    void Var(std::uint32_t v) {
        unsigned char bytes[5] = {};
        std::size_t n = 0;
        for (; v >= 0x80; v >>= 7)
            bytes[n++] = static_cast<unsigned char>(v | 0x80);
        bytes[n++] = static_cast<unsigned char>(v);
        Room(sizeof bytes);
        std::memcpy(m_out.data() + m_size, bytes, sizeof bytes);
        m_size += n;
    }
    // -1 and the other small negative numbers in one byte too.
    void VarI32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        Var((u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
    }
    void Text(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        Put(text.data(), text.size());
    }
    void Count(std::size_t n) { U32(static_cast<std::uint32_t>(n)); }

    // A run of fields of at most a known size: room for all of them is made
    // once, and they go in through a pointer of the run's own, kept in a
    // register while the run lasts.
    class Fields {
    public:
        Fields(Writer& w, std::size_t most) : m_w(w) {
            w.Room(most);
            m_at = w.m_out.data() + w.m_size;
        }
        ~Fields() { m_w.m_size = static_cast<std::size_t>(m_at - m_w.m_out.data()); }
        Fields(const Fields&) = delete;
        Fields& operator=(const Fields&) = delete;

        void U8(std::uint8_t v) { *m_at++ = static_cast<char>(v); }
        void Var(std::uint32_t v) {
            for (; v >= 0x80; v >>= 7)
                *m_at++ = static_cast<char>(v | 0x80);
            *m_at++ = static_cast<char>(v);
        }
        void VarI32(std::int32_t v) {
            const auto u = static_cast<std::uint32_t>(v);
            Var((u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
        }
        void F64(double d) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            for (int k = 0; k < 8; ++k)
                *m_at++ = static_cast<char>(bits >> (8 * k));
        }

    private:
        Writer& m_w;
        char* m_at;
    };
    // Kind, omitted, a type, scope or operator, a real or a number of five
    // bytes, and the size of a text or the count of operands.
    static constexpr std::size_t kMostNodeBytes = 3 + 8 + 5;
    // Op, line, target, command, loop, compound, isCompound, step and the
    // count of arguments.
    static constexpr std::size_t kMostInstructionBytes = 1 + 3 * 5 + 3 + 5 + 5;

    // A node of either form of the program; the tree tells its literal and
    // its operands.
    template <typename Tree, typename Node>
    void Expression(const Tree& tree, const Node& e) {
        const auto operands = tree.Operands(e);
        const bool hasText = e.kind == ExprKind::Label || (e.kind == ExprKind::Literal && tree.Type(e) == ValueType::Str);
        std::string_view text;
        {
            Fields f(*this, kMostNodeBytes);
            f.U8(static_cast<std::uint8_t>(e.kind));
            f.U8(e.omitted ? 1 : 0);
            switch (e.kind) {
            case ExprKind::Literal: {
                const ValueType type = tree.Type(e);
                f.U8(static_cast<std::uint8_t>(type));
                if (type == ValueType::Int)
                    f.VarI32(tree.Int(e));
                else if (type == ValueType::Double)
                    f.F64(tree.Double(e));
                else
                    text = tree.Text(e);
                break;
            }
            case ExprKind::Variable:
                f.U8(static_cast<std::uint8_t>(e.scope));
                f.VarI32(e.slot);
                break;
            case ExprKind::Label:
                f.VarI32(e.function);
                text = tree.Text(e);
                break;
            case ExprKind::Binary: f.U8(static_cast<std::uint8_t>(e.op)); break;
            case ExprKind::SystemValue:
            case ExprKind::Builtin:
            case ExprKind::UserFunction:
            case ExprKind::External: f.VarI32(e.function); break;
            case ExprKind::Negate:
            case ExprKind::Not: break;
            }
            // The count follows the text where there is one.
            f.Var(static_cast<std::uint32_t>(hasText ? text.size() : operands.size()));
        }
        if (hasText) {
            if (!text.empty())
                Put(text.data(), text.size());
            Var(static_cast<std::uint32_t>(operands.size()));
        }
        for (const auto& a : operands)
            Expression(tree, a);
    }
    std::string Take() {
        m_out.resize(m_size);
        return std::move(m_out);
    }

private:
    void Put(const void* bytes, std::size_t n) {
        Room(n);
        std::memcpy(m_out.data() + m_size, bytes, n);
        m_size += n;
    }
    void Room(std::size_t n) {
        if (m_out.size() - m_size < n)
            m_out.resize(std::max(m_out.size() * 2, m_size + n));
    }

    std::string m_out;
    std::size_t m_size = 0;  // bytes written
};

// The expressions of a Program: each node holds its literal and operands.
struct OwnedTree {
    static ValueType Type(const Expr& e) { return e.literal.type; }
    static std::int32_t Int(const Expr& e) { return e.literal.i; }
    static double Double(const Expr& e) { return e.literal.d; }
    static std::string_view Text(const Expr& e) { return e.literal.s; }
    static const std::vector<Expr>& Operands(const Expr& e) { return e.args; }
    static const std::vector<Expr>& Arguments(const Instruction& in) { return in.args; }
    static const Expr& AssignTo(const Instruction& in) { return in.assignTo; }
};

// Nodes side by side in a pool.
struct Span {
    const ParsedExpr* from;
    std::uint32_t count;
    const ParsedExpr* begin() const { return from; }
    const ParsedExpr* end() const { return from + count; }
    std::size_t size() const { return count; }
};

// The expressions as the parser leaves them, in one pool.
struct PooledTree {
    const ParsedProgram& p;
    static ValueType Type(const ParsedExpr& e) { return e.type; }
    static std::int32_t Int(const ParsedExpr& e) { return e.i; }
    static double Double(const ParsedExpr& e) { return e.d; }
    std::string_view Text(const ParsedExpr& e) const { return std::string_view(p.texts).substr(e.text, e.size); }
    Span Operands(const ParsedExpr& e) const { return {p.nodes.data() + e.first, e.count}; }
    Span Arguments(const ParsedInstruction& in) const { return {p.nodes.data() + in.first, in.count}; }
    const ParsedExpr& AssignTo(const ParsedInstruction& in) const {
        return p.nodes[static_cast<std::size_t>(in.assignTo)];
    }
};

// Both forms of a program have the same fields but for their expressions,
// which the tree reads.
template <typename Tree, typename Code>
std::string Write(const Code& p, const std::string& runtime, const Tree& tree) {
    // About what an instruction with a few operands takes.
    Writer w(64 + p.code.size() * 32);
    for (char c : kObjectMagic)
        w.U8(static_cast<std::uint8_t>(c));
    w.U32(kObjectVersion);
    w.Text(runtime);
    w.Text(p.scriptName);
    w.Count(p.includes.size());
    for (const IncludedFile& file : p.includes) {
        w.Text(file.name);
        w.I32(file.firstLine);
    }
    w.Count(p.variableNames.size());
    for (const std::string& name : p.variableNames)
        w.Text(name);
    w.Count(p.externals.size());
    for (const std::string& name : p.externals)
        w.Text(name);
    w.Count(p.functions.size());
    for (const UserFunction& f : p.functions) {
        w.Text(f.name);
        w.I32(f.entry);
        w.Count(f.params.size());
        for (ParamType type : f.params)
            w.U8(static_cast<std::uint8_t>(type));
        w.I32(f.module);
    }
    w.Count(p.modules.size());
    for (const ModuleType& m : p.modules) {
        w.Text(m.name);
        w.I32(m.members);
        w.I32(m.init);
        w.I32(m.term);
    }
    w.Count(p.code.size());
    for (const auto& in : p.code) {
        const auto args = tree.Arguments(in);
        {
            Writer::Fields f(w, Writer::kMostInstructionBytes);
            f.U8(static_cast<std::uint8_t>(in.op));
            f.VarI32(in.line);
            f.VarI32(in.target);
            f.VarI32(in.command);
            f.U8(static_cast<std::uint8_t>(in.loop));
            f.U8(static_cast<std::uint8_t>(in.compound));
            f.U8(in.isCompound ? 1 : 0);
            f.VarI32(in.step);
            if (in.op != Op::Assign)
                f.Var(static_cast<std::uint32_t>(args.size()));
        }
        // An assignment's target comes before the count of its values.
        if (in.op == Op::Assign) {
            w.Expression(tree, tree.AssignTo(in));
            w.Var(static_cast<std::uint32_t>(args.size()));
        }
        for (const auto& a : args)
            w.Expression(tree, a);
        if (in.op == Op::Switch) {
            w.Var(static_cast<std::uint32_t>(in.cases.size()));
            for (std::int32_t c : in.cases)
                w.VarI32(c);
        }
    }
    return w.Take();
}

// Reads forward through the bytes; every read past their end, and every
// value outside what its field may hold, makes the whole file refused.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_s(bytes) {}

    bool ok = true;

    std::uint8_t U8() {
        if (!Has(1))
            return 0;
        return static_cast<std::uint8_t>(m_s[m_at++]);
    }
    std::uint32_t U32() {
        if (!Has(4))
            return 0;
        std::uint32_t v = 0;
        for (int i = 4; i-- > 0;)
            v = (v << 8) | static_cast<unsigned char>(m_s[m_at + static_cast<std::size_t>(i)]);
        m_at += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A number longer than five bytes, or one beyond 32 bits, is damage.
    std::uint32_t Var() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t byte = U8();
            if (shift == 28 && byte > 0x0F)
                return Refuse(), 0;
            v |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return v;
        }
        return v;
    }
    std::int32_t VarI32() {
        const std::uint32_t u = Var();
        return static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1)));
    }
    double F64() {
        const std::uint64_t low = U32();
        const std::uint64_t bits = low | (std::uint64_t{U32()} << 32);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string Text() { return TextOf(U32()); }
    std::string VarText() { return TextOf(Var()); }
    std::string TextOf(std::uint32_t n) {
        if (!Has(n))
            return {};
        std::string text = m_s.substr(m_at, n);
        m_at += n;
        return text;
    }
    // A count of items that each take at least the given bytes, so that a
    // damaged count never makes a huge allocation.
    std::size_t Count(std::size_t leastBytesEach) { return Fitting(U32(), leastBytesEach); }
    std::size_t VarCount(std::size_t leastBytesEach) { return Fitting(Var(), leastBytesEach); }
    std::size_t Fitting(std::uint32_t n, std::size_t leastBytesEach) {
        if (!ok || (leastBytesEach > 0 && n > (m_s.size() - m_at) / leastBytesEach))
            return Refuse(), 0;
        return n;
    }
    template <typename Enum>
    Enum Kind(Enum last) {
        const std::uint8_t v = U8();
        if (v > static_cast<std::uint8_t>(last))
            Refuse();
        return static_cast<Enum>(v);
    }
    void Refuse() { ok = false; }
    bool AtEnd() const { return m_at == m_s.size(); }

    Expr Expression(std::int32_t level) {
        Expr e;
        if (level > kMaxDepth)
            return Refuse(), e;
        e.kind = Kind(ExprKind::External);
        e.omitted = U8() != 0;
        switch (e.kind) {
        case ExprKind::Literal: {
            const ValueType type = Kind(ValueType::Str);
            if (type == ValueType::Int)
                e.literal = Value::Int(VarI32());
            else if (type == ValueType::Double)
                e.literal = Value::Double(F64());
            else
                e.literal = Value::Str(VarText());
            break;
        }
        case ExprKind::Variable:
            e.scope = Kind(VariableScope::Member);
            e.slot = VarI32();
            break;
        case ExprKind::Label:
            e.function = VarI32();
            e.literal = Value::Str(VarText());
            break;
        case ExprKind::Binary: e.op = Kind(BinaryOp::Ge); break;
        case ExprKind::SystemValue:
        case ExprKind::Builtin:
        case ExprKind::UserFunction:
        case ExprKind::External: e.function = VarI32(); break;
        case ExprKind::Negate:
        case ExprKind::Not: break;
        }
        e.args = Expressions(level + 1);
        for (const Expr& a : e.args)
            e.depth = std::max(e.depth, a.depth + 1);
        return e;
    }
    std::vector<Expr> Expressions(std::int32_t level) {
        // Its kind, whether it is left out and the count of its operands.
        std::vector<Expr> list(VarCount(3));
        for (Expr& e : list) {
            if (!ok)
                break;
            e = Expression(level);
        }
        return list;
    }

private:
    bool Has(std::size_t n) {
        if (ok && n <= m_s.size() - m_at)
            return true;
        ok = false;
        return false;
    }

    const std::string& m_s;
    std::size_t m_at = 0;
};

// What the interpreter takes for granted of every program it runs: the
// compiler never writes anything else, so a file that breaks it is foreign.
class Checker {
public:
    explicit Checker(const Program& p) : m_p(p) {
        for (const ModuleType& m : p.modules)
            m_mostMembers = std::max<std::size_t>(m_mostMembers, static_cast<std::size_t>(std::max(m.members, 0)));
    }

    bool Sound() const {
        for (const Instruction& in : m_p.code)
            if (!Sound(in))
                return false;
        // A command of a module takes the module variable's element first,
        // and a module's #modinit and #modterm are its own.
        for (const UserFunction& f : m_p.functions)
            if (f.module != -1 && (!Index(f.module, m_p.modules.size()) || f.params.empty() || f.params[0] != ParamType::Var))
                return false;
        const auto own = [&](std::int32_t function, std::size_t module) {
            return function == -1 ||
                   (Index(function, m_p.functions.size()) && m_p.functions[static_cast<std::size_t>(function)].module == static_cast<std::int32_t>(module));
        };
        for (std::size_t m = 0; m < m_p.modules.size(); ++m)
            if (m_p.modules[m].members < 0 || m_p.modules[m].members > kMostMembers || !own(m_p.modules[m].init, m) ||
                !own(m_p.modules[m].term, m))
                return false;
        // The included files' lines follow the script's and one another's.
        std::int32_t before = 0;
        for (const IncludedFile& file : m_p.includes) {
            if (file.firstLine <= before)
                return false;
            before = file.firstLine;
        }
        return true;
    }

private:
    // Far more variables than any #module line names, and few enough for
    // every instance to hold its own.
    static constexpr std::int32_t kMostMembers = 1 << 16;

    bool Sound(const Expr& e) const {
        bool ok = true;
        switch (e.kind) {
        case ExprKind::Variable:
            ok = e.scope == VariableScope::Local ||
                 (e.scope == VariableScope::Member ? Index(e.slot, m_mostMembers) : Index(e.slot, m_p.variableNames.size()));
            break;
        case ExprKind::SystemValue: ok = Index(e.function, static_cast<std::size_t>(SystemValueIdCount())); break;
        case ExprKind::Builtin: ok = Index(e.function, static_cast<std::size_t>(FunctionIdCount())); break;
        case ExprKind::UserFunction: ok = Index(e.function, m_p.functions.size()); break;
        case ExprKind::External: ok = Index(e.function, m_p.externals.size()); break;
        case ExprKind::Negate:
        case ExprKind::Not: ok = !e.args.empty(); break;
        case ExprKind::Binary: ok = e.args.size() == 2; break;
        case ExprKind::Literal:
        case ExprKind::Label: break;
        }
        for (const Expr& a : e.args)
            ok = ok && Sound(a);
        return ok;
    }

    static bool Index(std::int32_t i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

    // A loop's head and tail name each other: the interpreter goes on after
    // the tail when the loop ends.
    bool IsTailOf(std::int32_t tail, const Instruction& head) const {
        if (!Index(tail, m_p.code.size()))
            return false;
        const Instruction& t = m_p.code[static_cast<std::size_t>(tail)];
        return t.op == Op::LoopTail && t.loop == head.loop && Index(t.target, m_p.code.size()) &&
               &m_p.code[static_cast<std::size_t>(t.target)] == &head;
    }

    static bool IsVariable(const std::vector<Expr>& args, std::size_t i) {
        return i < args.size() && args[i].kind == ExprKind::Variable;
    }

    bool Sound(const Instruction& in) const {
        if (!Sound(in.assignTo))
            return false;
        for (const Expr& a : in.args)
            if (!Sound(a))
                return false;
        for (std::int32_t c : in.cases)
            if (!Index(c, m_p.code.size()))
                return false;
        switch (in.op) {
        case Op::Assign:
            return in.assignTo.kind == ExprKind::Variable && (in.step != 0 || !in.args.empty());
        case Op::Command: return Index(in.command, static_cast<std::size_t>(CommandIdCount()));
        case Op::Call: return Index(in.command, m_p.functions.size());
        case Op::External: return Index(in.command, m_p.externals.size());
        case Op::JumpIfFalse:
        case Op::Goto:
        case Op::Gosub:
        case Op::OnGoto:
        case Op::OnGosub:
        case Op::OnExit:
        case Op::Switch: return !in.args.empty();
        case Op::LoopHead:
            if (!IsTailOf(in.target, in))
                return false;
            switch (in.loop) {
            case LoopKind::Foreach: return IsVariable(in.args, 0);
            case LoopKind::While: return !in.args.empty();
            case LoopKind::For: return in.args.size() >= 4 && IsVariable(in.args, 0);
            case LoopKind::Repeat:
            case LoopKind::Do: return true;
            }
            return false;
        case Op::LoopTail: {
            if (!Index(in.target, m_p.code.size()))
                return false;
            const Instruction& head = m_p.code[static_cast<std::size_t>(in.target)];
            return head.op == Op::LoopHead && head.loop == in.loop && (in.loop != LoopKind::Do || !in.args.empty());
        }
        case Op::Nop:
        case Op::Jump:
        case Op::Return:
        case Op::EndOfFunction:
        case Op::Break:
        case Op::Continue:
        case Op::Case:
        case Op::End:
        case Op::Stop: return true;
        }
        return false;
    }

    const Program& m_p;
    std::size_t m_mostMembers = 0;
};

}  // namespace

std::string WriteObject(const ObjectCode& object) { return Write(object.program, object.runtime, OwnedTree{}); }

std::string WriteObject(const ParsedProgram& program, const std::string& runtime) {
    return Write(program, runtime, PooledTree{program});
}

std::optional<ObjectCode> ReadObject(const std::string& bytes) {
    if (bytes.size() < 8 || bytes.compare(0, sizeof kObjectMagic, kObjectMagic, sizeof kObjectMagic) != 0)
        return std::nullopt;
    Reader r(bytes);
    for (std::size_t i = 0; i < sizeof kObjectMagic; ++i)
        r.U8();
    if (r.U32() != kObjectVersion)
        return std::nullopt;
    ObjectCode object;
    Program& p = object.program;
    object.runtime = r.Text();
    p.scriptName = r.Text();
    p.includes.resize(r.Count(8));
    for (IncludedFile& file : p.includes) {
        file.name = r.Text();
        file.firstLine = r.I32();
    }
    p.variableNames.resize(r.Count(4));
    for (std::string& name : p.variableNames)
        name = r.Text();
    p.externals.resize(r.Count(4));
    for (std::string& name : p.externals)
        name = r.Text();
    p.functions.resize(r.Count(12));
    for (UserFunction& f : p.functions) {
        f.name = r.Text();
        f.entry = r.I32();
        f.params.resize(r.Count(1));
        for (ParamType& type : f.params)
            type = r.Kind(ParamType::Local);
        f.module = r.I32();
    }
    p.modules.resize(r.Count(16));
    for (ModuleType& m : p.modules) {
        m.name = r.Text();
        m.members = r.I32();
        m.init = r.I32();
        m.term = r.I32();
    }
    // Nine fields of a byte at least, the count of its arguments among them.
    p.code.resize(r.Count(9));
    for (Instruction& in : p.code) {
        if (!r.ok)
            break;
        in.op = r.Kind(Op::External);
        in.line = r.VarI32();
        in.target = r.VarI32();
        in.command = r.VarI32();
        in.loop = r.Kind(LoopKind::For);
        in.compound = r.Kind(BinaryOp::Ge);
        in.isCompound = r.U8() != 0;
        in.step = r.VarI32();
        if (in.op == Op::Assign)
            in.assignTo = r.Expression(1);
        in.args = r.Expressions(1);
        if (in.op == Op::Switch) {
            in.cases.resize(r.VarCount(1));
            for (std::int32_t& c : in.cases)
                c = r.VarI32();
        }
    }
    if (!r.ok || !r.AtEnd() || !Checker(p).Sound())
        return std::nullopt;
    return object;
}
