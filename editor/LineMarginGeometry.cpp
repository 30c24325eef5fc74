/*
 * Counts a number's decimal digits, from which the margin's column width is worked out.
 */
#include "LineMarginGeometry.h"

#include <iterator>

std::int32_t DigitCount(std::int64_t number) {
    // Compared with the powers of ten rather than divided down, which would
    // make each digit wait for the division before it.
    constexpr std::int64_t kPowers[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000,
                                        100000000000000,
                                        1000000000000000,
                                        10000000000000000,
                                        100000000000000000,
                                        1000000000000000000};
    // Starting at 1 gives zero and negative numbers one digit; kPowers[digits] is the smallest
    // number with one digit more.
    std::int32_t digits = 1;
    // For 1000 the loop passes 10, 100 and 1000, then stops at 10000 with 4. The size test comes
    // first, so a 19-digit number ends the loop before it reads past the table.
    while (digits < static_cast<std::int32_t>(std::size(kPowers)) && number >= kPowers[digits])
        ++digits;
    return digits;
}
