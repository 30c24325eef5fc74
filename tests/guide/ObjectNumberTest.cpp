/*
 * Checks, from one table of texts and expected values, how a page's object number is read from
 * text, including signs, stray characters and values too large for 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ObjectNumber.h"

TEST(ObjectNumber, ReadAsStrtolReadsButClamped) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Leading white space and one sign are accepted, then decimal digits up to the first other
    // character; without digits the result is 0. The text is a std::string so that the last case
    // can hold a NUL.
    const struct {
        std::string text;
        std::int32_t number;
    } cases[] = {
        {"", 0},
        {"2", 2},
        {"12", 12},
        {"007", 7},
        {" 3", 3},
        {"\t\n\v\f\r7", 7},
        {"+5", 5},
        {"-1", -1},
        {"12abc", 12},
        {"1 2", 1},
        {"abc", 0},
        {"_3", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"0x10", 0},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"4294967296", kMax},   // would wrap to 0 in 32 bits
        {"4294967297", kMax},   // would wrap to 1
        {std::string(5000, '9'), kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"-" + std::string(5000, '9'), kMin},
        {"000000000000000000000000000042", 42},
        {std::string("5\0" "9", 3), 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseObjectNumber(c.text), c.number) << '"' << c.text << '"';
}
