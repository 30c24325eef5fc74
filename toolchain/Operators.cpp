/*
 * Evaluates binary operators and unary minus on run-time values, and looks up operator spellings
 * in the header's tables. Apply converts the right operand to the left one's type before
 * calculating, and doubles drop to the int path for bit operators and shifts. Failures leave as a
 * RuntimeError, and no state is kept between calls.
 */
#include "Operators.h"

#include <cmath>
#include <string_view>

#include "RuntimeError.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

template <typename T>
Value Compare(BinaryOp op, const T& a, const T& b) {
    switch (op) {
    case BinaryOp::Eq: return Value::Int(a == b);
    case BinaryOp::Ne: return Value::Int(a != b);
    case BinaryOp::Lt: return Value::Int(a < b);
    case BinaryOp::Gt: return Value::Int(a > b);
    case BinaryOp::Le: return Value::Int(a <= b);
    case BinaryOp::Ge: return Value::Int(a >= b);
    default: Fail(Fault::TypeMismatch);
    }
}

// Relies on the enum's order: the six comparisons come last, from Eq on, so an operator added
// after them would count as one.
bool IsComparison(BinaryOp op) { return op >= BinaryOp::Eq; }

Value IntOp(BinaryOp op, std::int32_t a, std::int32_t b) {
    std::int32_t result = 0;
    if (!ApplyInt(op, a, b, result))
        Fail(Fault::DivisionByZero);
    return Value::Int(result);
}

Value DoubleOp(BinaryOp op, double a, double b) {
    switch (op) {
    case BinaryOp::Add: return Value::Double(a + b);
    case BinaryOp::Sub: return Value::Double(a - b);
    case BinaryOp::Mul: return Value::Double(a * b);
    case BinaryOp::Div:
    case BinaryOp::Mod:
        // Tested here because floating-point division by zero would give an infinity or NaN
        // instead of an error.
        if (b == 0)
            Fail(Fault::DivisionByZero);
        // fmod keeps the dividend's sign: -7.5 and 2 give -1.5.
        return Value::Double(op == BinaryOp::Div ? a / b : std::fmod(a, b));
    default:
        if (IsComparison(op))
            return Compare(op, a, b);
        // Bit operators and shifts give an Int even from doubles; Div and Mod were handled above,
        // so this cannot fail.
        return IntOp(op, CutToInt(a), CutToInt(b));
    }
}

}  // namespace

std::optional<OperatorInfo> FindBinaryOperator(const std::string& text) {
    for (const OperatorRow& row : kBinaryOperators)
        if (text == row.text)
            return row.info;
    return std::nullopt;
}

std::optional<BinaryOp> FindCompoundAssignment(const std::string& text) {
    for (const CompoundRow& row : kCompoundAssignments)
        if (text == row.text)
            return row.op;
    return std::nullopt;
}

// Operand order matters: Int 7 / Double 2.0 gives 3, Double 7.0 / Int 2 gives 3.5.
Value Apply(BinaryOp op, const Value& left, const Value& right) {
    switch (left.type) {
    case ValueType::Int: return IntOp(op, left.i, ToInt(right));
    case ValueType::Double: return DoubleOp(op, left.d, ToDouble(right));
    case ValueType::Str:
        if (op == BinaryOp::Add)
            return Value::Str(left.s + ToStr(right));
        if (IsComparison(op))
            return Compare(op, left.s, ToStr(right));
        Fail(Fault::TypeMismatch);
    }
    return left;
}

Value Negate(const Value& v) {
    switch (v.type) {
    // Subtracts as unsigned because negating INT32_MIN as a signed int is undefined.
    case ValueType::Int: return Value::Int(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v.i)));
    case ValueType::Double: return Value::Double(-v.d);
    case ValueType::Str: break;
    }
    Fail(Fault::TypeMismatch);
}
