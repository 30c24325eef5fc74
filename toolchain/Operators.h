#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Value.h"

enum class BinaryOp : std::uint8_t { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Gt, Le, Ge };

// The operator a token spells in an expression, with how tightly it binds
// (higher binds tighter); "=" and "!" compare, as they do in HSP.
struct OperatorInfo {
    BinaryOp op;
    int precedence;
};

struct OperatorRow {
    std::string_view text;
    OperatorInfo info;
};

// Every binary operator of an expression; the checker and the parser both
// read them from here.
inline constexpr OperatorRow kBinaryOperators[] = {
    {"*", {BinaryOp::Mul, 6}},  {"/", {BinaryOp::Div, 6}},  {"\\", {BinaryOp::Mod, 6}}, {"%", {BinaryOp::Mod, 6}},
    {"+", {BinaryOp::Add, 5}},  {"-", {BinaryOp::Sub, 5}},  {"<<", {BinaryOp::Shl, 4}}, {">>", {BinaryOp::Shr, 4}},
    {"==", {BinaryOp::Eq, 3}},  {"=", {BinaryOp::Eq, 3}},   {"!=", {BinaryOp::Ne, 3}},  {"!", {BinaryOp::Ne, 3}},
    {"<", {BinaryOp::Lt, 3}},   {">", {BinaryOp::Gt, 3}},   {"<=", {BinaryOp::Le, 3}},  {">=", {BinaryOp::Ge, 3}},
    {"&", {BinaryOp::And, 2}},  {"&&", {BinaryOp::And, 2}}, {"|", {BinaryOp::Or, 2}},   {"||", {BinaryOp::Or, 2}},
    {"^", {BinaryOp::Xor, 2}},
};

struct CompoundRow {
    std::string_view text;
    BinaryOp op;
};

// The assignments that apply an operator to the variable, beside the plain "=".
inline constexpr CompoundRow kCompoundAssignments[] = {
    {"+=", BinaryOp::Add}, {"-=", BinaryOp::Sub}, {"*=", BinaryOp::Mul}, {"/=", BinaryOp::Div},
    {"\\=", BinaryOp::Mod}, {"&=", BinaryOp::And}, {"|=", BinaryOp::Or}, {"^=", BinaryOp::Xor},
    {"<<=", BinaryOp::Shl}, {">>=", BinaryOp::Shr},
};
std::optional<OperatorInfo> FindBinaryOperator(const std::string& text);

// The compound assignment "+=" and its friends, without the "=".
std::optional<BinaryOp> FindCompoundAssignment(const std::string& text);

// Applies an operator the way HSP does: the left operand's type decides the
// type of the calculation and of the result. Throws RuntimeError on a
// division by zero or an operator the type does not have.
Value Apply(BinaryOp op, const Value& left, const Value& right);

// The same for two ints, without a Value: false, and `out` untouched, on a
// division by zero, which Apply reports. Ints wrap around on overflow, as the
// 32-bit machine arithmetic of HSP does. Inline, for the interpreter's int
// path works it out for every operator of a loop.
inline bool ApplyInt(BinaryOp op, std::int32_t a, std::int32_t b, std::int32_t& out) {
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    switch (op) {
    case BinaryOp::Add: out = static_cast<std::int32_t>(ua + ub); return true;
    case BinaryOp::Sub: out = static_cast<std::int32_t>(ua - ub); return true;
    case BinaryOp::Mul: out = static_cast<std::int32_t>(ua * ub); return true;
    case BinaryOp::Div:
    case BinaryOp::Mod:
        if (b == 0)
            return false;
        if (a == INT32_MIN && b == -1)
            out = op == BinaryOp::Div ? a : 0;
        else
            out = op == BinaryOp::Div ? a / b : a % b;
        return true;
    case BinaryOp::And: out = a & b; return true;
    case BinaryOp::Or: out = a | b; return true;
    case BinaryOp::Xor: out = a ^ b; return true;
    case BinaryOp::Shl: out = static_cast<std::int32_t>(ua << (ub & 31)); return true;
    case BinaryOp::Shr: out = a >> (ub & 31); return true;
    case BinaryOp::Eq: out = a == b; return true;
    case BinaryOp::Ne: out = a != b; return true;
    case BinaryOp::Lt: out = a < b; return true;
    case BinaryOp::Gt: out = a > b; return true;
    case BinaryOp::Le: out = a <= b; return true;
    case BinaryOp::Ge: out = a >= b; return true;
    }
    return true;
}

// Unary minus: ints wrap around like the binary operators, so the negation
// of the smallest int is itself; a string has no minus.
Value Negate(const Value& v);
