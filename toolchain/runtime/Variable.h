#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "Value.h"

// An HSP variable: an array of up to four dimensions whose elements share
// one type. A variable nobody declared is a single int 0.
class Variable {
public:
    Variable() : m_elements(1) {}

    // dim, ddim and sdim: a fresh array, every element zero or empty. False,
    // and the variable as it was, when the array would be too large.
    bool Dimension(ValueType type, const std::vector<std::int32_t>& sizes);

    ValueType Type() const { return m_type; }
    std::size_t Length() const { return static_cast<std::size_t>(m_sizes[0]); }
    std::size_t Count() const { return m_elements.size(); }

    // The element's place, or nothing when an index lies outside the array.
    std::optional<std::size_t> Offset(const std::vector<std::int32_t>& indices) const;
    // As Offset, but a one-dimensional array grows to take the index.
    std::optional<std::size_t> OffsetForWrite(const std::vector<std::int32_t>& indices);

    const Value& At(std::size_t offset) const { return m_elements[offset]; }
    // Stores a value. A value of another type turns the whole variable into
    // a single element of that type when it goes to the first element; false
    // when it would go elsewhere.
    bool Store(std::size_t offset, const Value& value);

private:
    ValueType m_type = ValueType::Int;
    std::array<std::int32_t, 4> m_sizes{1, 0, 0, 0};
    std::vector<Value> m_elements;
};
