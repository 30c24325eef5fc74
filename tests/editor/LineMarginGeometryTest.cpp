/*
 * Pins down how the margin's columns follow from the number of decimal digits to be shown: the
 * numbers' column grows with the digits, while the gap and the arrow's room stay fixed.
 */
#include "LineMarginGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DigitCount, CountsTheDecimalDigits) {
    const struct {
        std::int64_t number;
        std::int32_t digits;
    } cases[] = {{0, 1}, {1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {9999, 4}, {10000, 5},
                 {99999, 5}, {100000, 6}, {INT_MAX, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(DigitCount(c.number), c.digits) << c.number;
}

// With 8-pixel digits a script of one-digit numbers gets the classic strip:
// 30 pixels, the arrow from 12 to its tip at 27.
TEST(LineMarginGeometry, OneDigitIsTheClassicStrip) {
    // One digit starting at x 1 ends at 1 + 8 = 9, the arrow begins 3 pixels on at 12, and its 18
    // pixels of room make 30.
    const MarginGeometry geometry = LineMarginGeometry(9, 8, 1);
    EXPECT_EQ(geometry.numbersRight, 9);
    EXPECT_EQ(geometry.arrowLeft, 12);
    EXPECT_EQ(geometry.width, 30);
}

TEST(LineMarginGeometry, EachDigitWidensTheStripByOneDigit) {
    for (const std::int32_t digitWidth : {6, 7, 9}) {
        const MarginGeometry one = LineMarginGeometry(1, digitWidth, 1);
        const MarginGeometry five = LineMarginGeometry(10000, digitWidth, 1);
        EXPECT_EQ(five.numbersRight - one.numbersRight, 4 * digitWidth);
        EXPECT_EQ(five.arrowLeft - five.numbersRight, one.arrowLeft - one.numbersRight);
        EXPECT_EQ(five.width - five.arrowLeft, one.width - one.arrowLeft) << "the arrow keeps its room";
        // 9999 has four digits and 10000 five, so the strip widens exactly at that boundary.
        EXPECT_EQ(LineMarginGeometry(9999, digitWidth, 1).width, five.width - digitWidth);
    }
}

}  // namespace
