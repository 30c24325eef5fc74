#pragma once
#include <cstdint>

// An int division by a number the script wrote, turned once into a
// multiplication, for a division by a number not known beforehand takes
// many times as long. Quotient and remainder are those of the ints' / and \:
// towards zero, the remainder with the dividend's sign. Only for divisors
// of a magnitude of two or more; 0 is a fault and 1 and -1 need no division.
//
// The multiplier is 2^64 / |divisor| rounded up; its product with any 32-bit
// magnitude has the quotient in its upper 64 bits and, multiplied by the
// divisor, the remainder in the upper 64 bits of the lower half's product.
class ConstantDivisor {
public:
    static constexpr bool Suits(std::int32_t divisor) { return divisor < -1 || divisor > 1; }

    explicit constexpr ConstantDivisor(std::int32_t divisor)
        : m_magnitude(Magnitude(divisor)), m_multiplier(~std::uint64_t{0} / m_magnitude + 1), m_negative(divisor < 0) {}

    std::int32_t Quotient(std::int32_t dividend) const {
        const auto q = static_cast<std::uint32_t>((Wide{m_multiplier} * Magnitude(dividend)) >> 64);
        return Signed(q, (dividend < 0) != m_negative);
    }
    std::int32_t Remainder(std::int32_t dividend) const {
        const std::uint64_t fraction = m_multiplier * Magnitude(dividend);
        const auto r = static_cast<std::uint32_t>((Wide{fraction} * m_magnitude) >> 64);
        return Signed(r, dividend < 0);
    }

private:
    using Wide = unsigned __int128;

    static constexpr std::uint32_t Magnitude(std::int32_t v) {
        return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    }
    // The magnitudes here are below 2^31, so the negation cannot overflow.
    static constexpr std::int32_t Signed(std::uint32_t magnitude, bool negative) {
        const auto v = static_cast<std::int32_t>(magnitude);
        return negative ? -v : v;
    }

    std::uint32_t m_magnitude;
    std::uint64_t m_multiplier;
    bool m_negative;
};
