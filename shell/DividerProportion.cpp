/*
 * Scales the stored share in 64 bits, rounding to the nearest position.
 */
#include "DividerProportion.h"

std::int32_t DividerPosition(const DividerProportion& proportion, std::int32_t width) {
    const std::int64_t scaled = std::int64_t{proportion.position} * width;
    // Half of 5: (10 + 2 - 1) / 4 = 2.
    return static_cast<std::int32_t>((2 * scaled + proportion.width - 1) / (2 * std::int64_t{proportion.width}));
}
