#pragma once
#include <optional>
#include <string>

#include "Value.h"

enum class BinaryOp : std::uint8_t { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Gt, Le, Ge };

// The operator a token spells in an expression, with how tightly it binds
// (higher binds tighter); "=" and "!" compare, as they do in HSP.
struct OperatorInfo {
    BinaryOp op;
    int precedence;
};
std::optional<OperatorInfo> FindBinaryOperator(const std::string& text);

// The compound assignment "+=" and its friends, without the "=".
std::optional<BinaryOp> FindCompoundAssignment(const std::string& text);

// Applies an operator the way HSP does: the left operand's type decides the
// type of the calculation and of the result. Throws RuntimeError on a
// division by zero or an operator the type does not have.
Value Apply(BinaryOp op, const Value& left, const Value& right);

// Unary minus: ints wrap around like the binary operators, so the negation
// of the smallest int is itself; a string has no minus.
Value Negate(const Value& v);
