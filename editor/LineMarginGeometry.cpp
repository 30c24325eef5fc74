#include "LineMarginGeometry.h"

namespace {

// Clear space between the end of the numbers and the arrow, and between the
// arrow's tip and the editor's text.
constexpr std::int32_t kGapBeforeArrow = 3;
constexpr std::int32_t kGapAfterArrow = 2;
// The arrow's extent from its left edge to its tip, both included.
constexpr std::int32_t kArrowWidth = 16;

}  // namespace

std::int32_t DigitCount(std::int64_t number) {
    std::int32_t digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

MarginGeometry LineMarginGeometry(std::int32_t lineCount, std::int32_t digitWidth, std::int32_t textLeft) {
    MarginGeometry geometry;
    geometry.numbersRight = textLeft + DigitCount(lineCount) * digitWidth;
    geometry.arrowLeft = geometry.numbersRight + kGapBeforeArrow;
    geometry.width = geometry.arrowLeft + kArrowWidth + kGapAfterArrow;
    return geometry;
}
