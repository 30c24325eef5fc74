#pragma once
#include <cstdint>
#include <string>

// The three kinds of value an HSP variable or expression holds.
enum class ValueType : std::uint8_t { Int, Double, Str };

struct Value {
    ValueType type = ValueType::Int;
    std::int32_t i = 0;
    double d = 0;
    std::string s;

    static Value Int(std::int32_t v) { Value x; x.i = v; return x; }
    static Value Double(double v) { Value x; x.type = ValueType::Double; x.d = v; return x; }
    static Value Str(std::string v) { Value x; x.type = ValueType::Str; x.s = std::move(v); return x; }
    static Value Zero(ValueType type);
};

// HSP's own conversions: a text gives its leading number, a real is cut
// towards zero, a real is written with six decimals.
std::int32_t ToInt(const Value& v);
// A real cut towards zero; outside the range of an int it saturates and
// NaN gives 0, so that no conversion of a script's number is undefined.
std::int32_t CutToInt(double d);
// A calculation's int result wrapped around at 32 bits, as HSP's ints are.
constexpr std::int32_t WrapToInt(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
double ToDouble(const Value& v);
std::string ToStr(const Value& v);
