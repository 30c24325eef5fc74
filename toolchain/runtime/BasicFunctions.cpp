/*
 * Implements the built-in number and text functions of scripts and hands them out as one table of
 * names and handlers. Each handler reads its arguments by position, some with a default, and
 * returns a fresh Value. Only rnd uses the Machine, whose seed carries its state from one call to
 * the next. Text lengths and positions count bytes.
 */
#include <algorithm>
#include <cmath>

#include "Machine.h"
#include "RuntimeError.h"
#include "TextSearch.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

// The same sequence on every run unless the script calls randomize.
Value Rnd(Machine& m, Arguments& a) {
    const std::int32_t n = a.Int(0, 100);
    if (n < 1)
        Fail(Fault::BadParameter);
    // The unsigned product wraps around, as the generator needs. Bits 16 to 30 give 0 to 32767
    // before the remainder, so a larger n never yields more than 32767.
    m.seed = m.seed * 214013u + 2531011u;
    return Value::Int(static_cast<std::int32_t>((m.seed >> 16) & 0x7FFF) % n);
}

Value Int(Machine&, Arguments& a) { return Value::Int(ToInt(a.Get(0))); }
Value Double(Machine&, Arguments& a) { return Value::Double(ToDouble(a.Get(0))); }
Value Str(Machine&, Arguments& a) { return Value::Str(ToStr(a.Get(0))); }
Value Strlen(Machine&, Arguments& a) { return Value::Int(static_cast<std::int32_t>(ToStr(a.Get(0)).size())); }
// The smallest int has no positive counterpart and stays as it is.
Value Abs(Machine&, Arguments& a) {
    const std::int32_t v = ToInt(a.Get(0));
    // Negated in 64 bits, as negating -2147483648 in an int would overflow.
    return Value::Int(v < 0 ? WrapToInt(-std::int64_t{v}) : v);
}
Value Absf(Machine&, Arguments& a) { return Value::Double(std::fabs(a.Real(0))); }
Value Sin(Machine&, Arguments& a) { return Value::Double(std::sin(a.Real(0))); }
Value Cos(Machine&, Arguments& a) { return Value::Double(std::cos(a.Real(0))); }
Value Tan(Machine&, Arguments& a) { return Value::Double(std::tan(a.Real(0))); }
Value Atan(Machine&, Arguments& a) { return Value::Double(std::atan2(a.Real(0), a.Real(1, 1.0))); }
Value Sqrt(Machine&, Arguments& a) { return Value::Double(std::sqrt(a.Real(0))); }
Value Powf(Machine&, Arguments& a) { return Value::Double(std::pow(a.Real(0), a.Real(1))); }
Value Expf(Machine&, Arguments& a) { return Value::Double(std::exp(a.Real(0))); }
Value Logf(Machine&, Arguments& a) { return Value::Double(std::log(a.Real(0))); }
Value Limit(Machine&, Arguments& a) {
    const std::int32_t v = a.Int(0), low = a.Int(1, INT32_MIN), high = a.Int(2, INT32_MAX);
    // The lower bound is applied last and wins when the bounds cross: 5 with low 10 and high 3
    // gives 10.
    return Value::Int(std::max(low, std::min(v, high)));
}
Value Limitf(Machine&, Arguments& a) {
    const double v = a.Real(0), low = a.Real(1, -HUGE_VAL), high = a.Real(2, HUGE_VAL);
    // A NaN v gives low: comparisons with it are false, so std::max keeps its first argument.
    return Value::Double(std::max(low, std::min(v, high)));
}
Value Length(Machine&, Arguments& a) { return Value::Int(static_cast<std::int32_t>(a.Length(0))); }
// A negative start takes the count of bytes from the right end.
Value Strmid(Machine&, Arguments& a) {
    const std::string s = a.Text(0);
    const std::int32_t start = a.Int(1), count = a.Int(2);
    // A negative start counts as 0 here, so it fails only on an empty text.
    if (count <= 0 || static_cast<std::size_t>(std::max(start, 0)) >= s.size())
        return Value::Str("");
    const std::size_t length = std::min(s.size(), static_cast<std::size_t>(count));
    // For "abcdef", start -1 and count 2 give substr(4), "ef"; the capped length keeps the
    // subtraction from wrapping.
    return Value::Str(start < 0 ? s.substr(s.size() - length) : s.substr(static_cast<std::size_t>(start), length));
}
Value Instr(Machine&, Arguments& a) {
    const std::string s = a.Text(0), wanted = a.Text(2);
    const std::int32_t start = a.Int(1);
    if (start < 0 || static_cast<std::size_t>(start) > s.size())
        return Value::Int(-1);
    const std::size_t at = FindText(s, wanted, static_cast<std::size_t>(start));
    // The position is relative to start: "c" in "abcabc" from 1 is found at 2 and gives 1.
    return Value::Int(at == std::string::npos ? -1 : static_cast<std::int32_t>(at - static_cast<std::size_t>(start)));
}

}  // namespace

const std::vector<FunctionRow>& BasicFunctions() {
    static const std::vector<FunctionRow> rows = {
        {"rnd", Rnd},       {"int", Int},       {"double", Double}, {"str", Str},       {"strlen", Strlen},
        {"abs", Abs},       {"absf", Absf},     {"sin", Sin},       {"cos", Cos},       {"tan", Tan},
        {"atan", Atan},     {"sqrt", Sqrt},     {"powf", Powf},     {"expf", Expf},     {"logf", Logf},
        {"limit", Limit},   {"limitf", Limitf}, {"length", Length}, {"strmid", Strmid}, {"instr", Instr},
    };
    return rows;
}
