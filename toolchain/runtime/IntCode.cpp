/*
 * Builds and runs the quick form of script expressions that may come out as ints. CompileInt walks
 * an Expr and puts nodes into m_intNodes, operands before their operator, and CompileOperator
 * picks from tables a function made for the operator and the kinds of its operands. Running a tree
 * means calling the root's run, which calls its operands and passes back a value with an ok flag.
 * A variable's type is known only at run time, so ok may be false, and the caller then works the
 * expression out the general way. No node calls a script function or builtin, so this second try
 * repeats no effect.
 */
#include <array>
#include <iterator>
#include <utility>

#include "Interpreter.h"

// The int code of an expression: a tree of nodes, each a function that works
// out its operands and answers an int or gives up. Made once per run.

bool Interpreter::IsIntSystemValue(std::int32_t id) {
    // These must be ids that SystemInt answers: its default is 0, so an id added here alone would
    // read as 0.
    switch (static_cast<SystemValueId>(id)) {
    case SystemValueId::Cnt:
    case SystemValueId::Stat:
    case SystemValueId::Looplev:
    case SystemValueId::Sublev:
    case SystemValueId::Strsize: return true;
    default: return false;
    }
}

bool Interpreter::IsSimpleGlobal(const Expr& e) const {
    // A name without indices that no dupptr can redirect, so element 0 in m_globals may be read
    // and written directly.
    return e.scope == VariableScope::Global && e.args.empty() && !MayBeView(e);
}

// The kinds of int code node, one function for each; an operator's chosen
// by the table so that its switch is worked out at compile time.
struct IntNodes {
    using Node = Interpreter::IntNode;
    using Result = Interpreter::IntResult;
    using Run = Result (*)(Interpreter&, const Node&);

    static Result Number(Interpreter&, const Node& n) { return {n.number, true}; }
    static Result Global(Interpreter& in, const Node& n) {
        const Variable& v = in.m_globals[static_cast<std::size_t>(n.number)];
        // The number is read whatever the type; ok tells whether it counts.
        return {v.At(0).i, v.Type() == ValueType::Int};
    }
    // A parameter or local of the running user command, by its name alone.
    static Result Local(Interpreter& in, const Node& n) {
        // A parameter bound to a variable reads through the alias, at the bound element or, for a
        // whole array, at element 0. Otherwise the slot holds the value itself.
        const Interpreter::Slot& slot = *in.LocalSlot(n.number);
        const Value& v = slot.alias ? slot.alias->At(slot.aliasOffset.value_or(0)) : slot.own.At(0);
        return {v.i, v.type == ValueType::Int};
    }
    static Result Cnt(Interpreter& in, const Node&) { return {in.m_loops.empty() ? 0 : in.m_loops.back().cnt, true}; }
    static Result Operand(Interpreter& in, const Node& n) {
        Result r{0, false};
        // Indexed variables, members, possible views and the system values other than cnt end
        // here; EvalInt checks their indices and may raise a fault.
        r.ok = in.EvalInt(*n.operand, r.value);
        return r;
    }
    static Result Negate(Interpreter& in, const Node& n) {
        const Result r = n.left->run(in, *n.left);
        // Unsigned, so that negating -2147483648 wraps to itself instead of overflowing.
        return {static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(r.value)), r.ok};
    }
    static Result Not(Interpreter& in, const Node& n) {
        const Result r = n.left->run(in, *n.left);
        return {r.value == 0, r.ok};
    }
    // An operand by its own function; the commonest leaves are called by
    // name instead, so that the compiler folds them into their operator.
    static Result Call(Interpreter& in, const Node& n) { return n.run(in, n); }
    template <BinaryOp op, Run Left, Run Right>
    static Result Apply(Interpreter& in, const Node& n) {
        const Result left = Left(in, *n.left);
        // Once the left side has given up, the right is not worked out.
        if (!left.ok)
            return left;
        const Result right = Right(in, *n.right);
        Result r{0, right.ok};
        // ApplyInt may refuse a pair of ints too, and then the general path settles the result or
        // the fault.
        r.ok = r.ok && ApplyInt(op, left.value, right.value, r.value);
        return r;
    }
    // The right operand a number written in the script.
    template <BinaryOp op, Run Left>
    static Result ApplyNumber(Interpreter& in, const Node& n) {
        const Result left = Left(in, *n.left);
        Result r{0, left.ok};
        r.ok = r.ok && ApplyInt(op, left.value, n.number, r.value);
        return r;
    }
    template <Run Left>
    static Result DivideByNumber(Interpreter& in, const Node& n) {
        const Result left = Left(in, *n.left);
        // CompileOperator fills the divisor whenever it picks this function, so it is there to
        // use.
        return {n.divisor->Quotient(left.value), left.ok};
    }
    template <Run Left>
    static Result RemainderByNumber(Interpreter& in, const Node& n) {
        const Result left = Left(in, *n.left);
        return {n.divisor->Remainder(left.value), left.ok};
    }
};

namespace {

// The operators' nodes by the kind of each operand node: the leaves called
// by name, then any other node.
constexpr IntNodes::Run kLeaves[] = {&IntNodes::Cnt, &IntNodes::Global, &IntNodes::Local};
// One more than the leaves, for Call.
constexpr std::size_t kOperandKinds = std::size(kLeaves) + 1;

// The position in kLeaves is the index into the tables below, so they must list Cnt, Global, Local
// and Call in this same order. A node that is no leaf gets the last index, 3.
std::size_t OperandKind(const IntNodes::Node& operand) {
    std::size_t kind = 0;
    while (kind < std::size(kLeaves) && kLeaves[kind] != operand.run)
        ++kind;
    return kind;
}

// Ge must stay the last BinaryOp, or an operator after it would lie outside the tables.
constexpr std::size_t kOperators = static_cast<std::size_t>(BinaryOp::Ge) + 1;
using Operators = std::make_index_sequence<kOperators>;
using ByOperator = std::array<IntNodes::Run, kOperators>;
template <typename T>
using ByOperand = std::array<T, kOperandKinds>;

// Element i is the function for operator number i, so that the operator itself serves as the
// index.
template <IntNodes::Run Left, IntNodes::Run Right, std::size_t... op>
constexpr ByOperator ApplyNodes(std::index_sequence<op...>) {
    return {&IntNodes::Apply<static_cast<BinaryOp>(op), Left, Right>...};
}
template <IntNodes::Run Left>
constexpr ByOperand<ByOperator> ApplyNodesOn() {
    return {ApplyNodes<Left, &IntNodes::Cnt>(Operators()), ApplyNodes<Left, &IntNodes::Global>(Operators()),
            ApplyNodes<Left, &IntNodes::Local>(Operators()), ApplyNodes<Left, &IntNodes::Call>(Operators())};
}
template <IntNodes::Run Left, std::size_t... op>
constexpr ByOperator ApplyNumberNodes(std::index_sequence<op...>) {
    return {&IntNodes::ApplyNumber<static_cast<BinaryOp>(op), Left>...};
}

// By the left operand, then the right.
constexpr ByOperand<ByOperand<ByOperator>> kApply = {ApplyNodesOn<&IntNodes::Cnt>(), ApplyNodesOn<&IntNodes::Global>(),
                                                     ApplyNodesOn<&IntNodes::Local>(), ApplyNodesOn<&IntNodes::Call>()};
// With a number on the right, by the left operand.
constexpr ByOperand<ByOperator> kApplyNumber = {
    ApplyNumberNodes<&IntNodes::Cnt>(Operators()), ApplyNumberNodes<&IntNodes::Global>(Operators()),
    ApplyNumberNodes<&IntNodes::Local>(Operators()), ApplyNumberNodes<&IntNodes::Call>(Operators())};
constexpr ByOperand<IntNodes::Run> kDivide = {&IntNodes::DivideByNumber<&IntNodes::Cnt>, &IntNodes::DivideByNumber<&IntNodes::Global>,
                                              &IntNodes::DivideByNumber<&IntNodes::Local>, &IntNodes::DivideByNumber<&IntNodes::Call>};
constexpr ByOperand<IntNodes::Run> kRemainder = {
    &IntNodes::RemainderByNumber<&IntNodes::Cnt>, &IntNodes::RemainderByNumber<&IntNodes::Global>,
    &IntNodes::RemainderByNumber<&IntNodes::Local>, &IntNodes::RemainderByNumber<&IntNodes::Call>};

}  // namespace

// Null means that the expression cannot be an int or needs a call, as with a string literal or a
// function; nodes already made for its other parts stay in m_intNodes for the caller to drop.
// Nodes point to one another, so m_intNodes must keep its elements in place as it grows, and
// `operand` points into e, which must outlive the node.
const Interpreter::IntNode* Interpreter::CompileInt(const Expr& e) {
    IntNode node;
    switch (e.kind) {
    case ExprKind::Literal:
        if (e.literal.type != ValueType::Int)
            return nullptr;
        node.run = &IntNodes::Number;
        node.number = e.literal.i;
        break;
    case ExprKind::Variable:
        // A plain name can be read directly; an index, a member or a possible view needs the
        // checks of LocateWith.
        if (e.args.empty() && e.scope != VariableScope::Member && !MayBeView(e)) {
            node.run = e.scope == VariableScope::Global ? &IntNodes::Global : &IntNodes::Local;
            node.number = e.slot;
        } else {
            node.run = &IntNodes::Operand;
            node.operand = &e;
        }
        break;
    case ExprKind::SystemValue:
        if (!IsIntSystemValue(e.function))
            return nullptr;
        node.run = static_cast<SystemValueId>(e.function) == SystemValueId::Cnt ? &IntNodes::Cnt : &IntNodes::Operand;
        node.operand = &e;
        break;
    case ExprKind::Negate:
    case ExprKind::Not:
        node.run = e.kind == ExprKind::Negate ? &IntNodes::Negate : &IntNodes::Not;
        if (!(node.left = CompileInt(e.args[0])))
            return nullptr;
        break;
    case ExprKind::Binary: {
        const IntNode* left = CompileInt(e.args[0]);
        return left ? CompileOperator(e.op, left, e.args[1]) : nullptr;
    }
    case ExprKind::Builtin:
    case ExprKind::UserFunction:
    case ExprKind::External:
    case ExprKind::Label: return nullptr;
    }
    return &m_intNodes.emplace_back(node);
}

// Tries the forms from the most special to the most general. For cnt + a on a global a, the left
// kind is 0 and the right 1, so kApply[0][1] at Add gives Apply with Cnt and Global called by
// name. For a / 7 the left kind is 1 and, if 7 suits ConstantDivisor, kDivide[1] is taken; a
// literal that does not suit goes to kApplyNumber.
const Interpreter::IntNode* Interpreter::CompileOperator(BinaryOp op, const IntNode* left, const Expr& right) {
    IntNode node;
    node.left = left;
    const auto at = static_cast<std::size_t>(op);
    const std::size_t leftKind = OperandKind(*left);
    const bool byNumber = right.kind == ExprKind::Literal && right.literal.type == ValueType::Int;
    if (byNumber && (op == BinaryOp::Div || op == BinaryOp::Mod) && ConstantDivisor::Suits(right.literal.i)) {
        node.run = op == BinaryOp::Div ? kDivide[leftKind] : kRemainder[leftKind];
        node.divisor.emplace(right.literal.i);
    } else if (byNumber) {
        node.run = kApplyNumber[leftKind][at];
        node.number = right.literal.i;
    } else if ((node.right = CompileInt(right))) {
        node.run = kApply[leftKind][OperandKind(*node.right)][at];
    } else {
        return nullptr;
    }
    return &m_intNodes.emplace_back(node);
}

