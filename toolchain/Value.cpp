#include "Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

std::int32_t CutToInt(double d) {
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(d))
        return 0;
    if (d >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

namespace {

std::int32_t LeadingInt(const std::string& s) {
    std::size_t at = 0;
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t'))
        ++at;
    // Hex digits wrap into the int, so "$FFFFFFFF" gives -1, whereas a decimal text that large
    // saturates.
    if (at < s.size() && (s[at] == '$' || (s[at] == '0' && at + 1 < s.size() && (s[at + 1] == 'x' || s[at + 1] == 'X'))))
        return static_cast<std::int32_t>(std::strtoul(s.c_str() + at + (s[at] == '$' ? 1 : 2), nullptr, 16));
    return CutToInt(std::strtod(s.c_str() + at, nullptr));
}

}  // namespace

Value Value::Zero(ValueType type) {
    Value v;
    v.type = type;
    return v;
}

std::int32_t ToInt(const Value& v) {
    switch (v.type) {
    case ValueType::Int: return v.i;
    case ValueType::Double: return CutToInt(v.d);
    case ValueType::Str: return LeadingInt(v.s);
    }
    return 0;
}

double ToDouble(const Value& v) {
    switch (v.type) {
    case ValueType::Int: return v.i;
    case ValueType::Double: return v.d;
    case ValueType::Str: return std::strtod(v.s.c_str(), nullptr);
    }
    return 0;
}

std::string ToStr(const Value& v) {
    switch (v.type) {
    case ValueType::Int: return std::to_string(v.i);
    case ValueType::Double: {
        // The largest real has 309 digits before the point, which fits with sign, decimals and
        // terminator.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%f", v.d);
        return buffer;
    }
    case ValueType::Str: return v.s;
    }
    return {};
}
