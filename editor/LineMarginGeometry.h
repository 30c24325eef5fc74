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

// The decimal digits of a line number; 1 for anything below 10.
std::int32_t DigitCount(std::int64_t number);

// `digitWidth` is the advance of the font's widest digit; `textLeft` where
// the longest number begins. Inline: made out of line, its answer comes back
// through memory in halves that the caller reads as one, and waits for.
inline MarginGeometry LineMarginGeometry(std::int32_t lineCount, std::int32_t digitWidth, std::int32_t textLeft) {
    // Clear space between the end of the numbers and the arrow, and between
    // the arrow's tip and the editor's text.
    constexpr std::int32_t kGapBeforeArrow = 3;
    constexpr std::int32_t kGapAfterArrow = 2;
    // The arrow's extent from its left edge to its tip, both included.
    constexpr std::int32_t kArrowWidth = 16;
    MarginGeometry geometry;
    geometry.numbersRight = textLeft + DigitCount(lineCount) * digitWidth;
    geometry.arrowLeft = geometry.numbersRight + kGapBeforeArrow;
    geometry.width = geometry.arrowLeft + kArrowWidth + kGapAfterArrow;
    return geometry;
}
