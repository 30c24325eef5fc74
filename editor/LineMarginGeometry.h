#pragma once
#include <cstdint>

// Where the margin's parts stand across its width. The numbers stand
// right-aligned in a column as wide as the script's longest number, and the
// arrow right of that column, so that no number ever lies under an arrow.
// The width follows the script's line count, not the lines shown, so that
// it stays put while the text scrolls.
struct MarginGeometry {
    std::int32_t numbersRight = 0;  // where every number ends
    std::int32_t arrowLeft = 0;     // the left edge of every arrow
    std::int32_t width = 0;         // the whole margin
};

// `digitWidth` is the advance of the font's widest digit; `textLeft` where
// the longest number begins.
MarginGeometry LineMarginGeometry(std::int32_t lineCount, std::int32_t digitWidth, std::int32_t textLeft);

// The decimal digits of a line number; 1 for anything below 10.
std::int32_t DigitCount(std::int64_t number);
