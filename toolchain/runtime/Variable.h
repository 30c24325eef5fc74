#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Value.h"

// An HSP variable: an array of up to four dimensions whose elements share
// one type. A variable nobody declared is a single int 0.
class Variable {
public:
    static constexpr std::size_t kDefaultStringSize = 64;

    Variable() : m_elements(1) {}

    // Back to a single int 0, as a variable nobody declared, keeping the
    // memory it had for the next use.
    void Reset();

    // dim, ddim and sdim: a fresh array, every element zero or empty. False,
    // and the variable as it was, when the array would be too large.
    bool Dimension(ValueType type, const std::vector<std::int32_t>& sizes,
                   std::size_t stringSize = kDefaultStringSize);

    ValueType Type() const { return m_type; }
    // A module variable, made by newmod: its elements are the numbers of
    // module instances, 0 for an element without one, until the variable
    // is dimensioned anew.
    bool HoldsModules() const { return m_modules; }
    void HoldModules() { m_modules = true; }
    std::size_t Length() const { return static_cast<std::size_t>(m_sizes[0]); }
    // The size of a dimension, from 0; 0 for a dimension the array lacks.
    std::int32_t Size(std::size_t dimension) const { return m_sizes[dimension]; }
    std::size_t Count() const { return m_elements.size(); }

    // The element's place, or nothing when an index lies outside the array.
    std::optional<std::size_t> Offset(const std::vector<std::int32_t>& indices) const {
        return Found(Find(indices.data(), indices.size()));
    }
    // As Offset, but a one-dimensional array grows to take the index.
    std::optional<std::size_t> OffsetForWrite(const std::vector<std::int32_t>& indices) {
        return Found(FindForWrite(indices.data(), indices.size()));
    }
    // The same for the interpreter's every access, kOutside for nothing: an
    // optional returned from here costs more than the search itself.
    static constexpr std::size_t kOutside = static_cast<std::size_t>(-1);
    std::size_t Find(const std::int32_t* indices, std::size_t count) const;
    std::size_t FindForWrite(const std::int32_t* indices, std::size_t count);

    const Value& At(std::size_t offset) const { return m_elements[offset]; }
    // Stores a value. A value of another type turns the whole variable into
    // a single element of that type when it goes to the first element; false
    // when it would go elsewhere.
    bool Store(std::size_t offset, const Value& value);
    bool Store(std::size_t offset, Value&& value);
    bool StoreInt(std::size_t offset, std::int32_t value) {
        if (m_type != ValueType::Int)
            return Store(offset, Value::Int(value));
        m_elements[offset].i = value;
        return true;
    }
    // A string element made longer in place, as storing the element joined
    // with the text would; false when the element holds no string.
    bool Append(std::size_t offset, const std::string& text);

    // The memory peek and poke see, from an element on: the rest of an int
    // or real array, four or eight bytes an element, little-endian; or the
    // buffer of one string, its text ending at the first zero byte. A
    // string's buffer holds at least what sdim asked for.
    std::size_t BlockSize(std::size_t offset) const;
    std::uint8_t Byte(std::size_t offset, std::size_t at) const;
    // Nothing happens past the block's end.
    void SetByte(std::size_t offset, std::size_t at, std::uint8_t byte);
    std::string Block(std::size_t offset) const;
    // A string's buffer grows to take the bytes; an array takes only what fits.
    void SetBlock(std::size_t offset, const std::string& bytes);

private:
    static std::optional<std::size_t> Found(std::size_t offset) {
        return offset == kOutside ? std::nullopt : std::optional<std::size_t>(offset);
    }
    // A string element's bytes after the zero that ends its text; mostly
    // none, so kept apart from the text itself.
    std::string& Tail(std::size_t offset);
    std::size_t TailSize(std::size_t offset) const;

    std::size_t m_stringSize = kDefaultStringSize;
    std::vector<std::string> m_tails;  // by element, once a string's buffer holds bytes past its text
    ValueType m_type = ValueType::Int;
    bool m_modules = false;
    std::array<std::int32_t, 4> m_sizes{1, 0, 0, 0};
    std::vector<Value> m_elements;
};
