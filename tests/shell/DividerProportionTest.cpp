#include "DividerProportion.h"

#include <gtest/gtest.h>

namespace {

TEST(DividerPosition, KeepsTheShareAtEveryWidth) {
    const struct {
        DividerProportion proportion;
        std::int32_t width;
        std::int32_t position;
    } cases[] = {
        {{1, 2}, 960, 480},      // the start: half and half
        {{1, 2}, 1280, 640},     // maximised from the middle: still the middle
        {{1, 2}, 1279, 639},     // an odd width: the left pane gets the smaller half
        {{1, 2}, 1, 0},
        {{1, 2}, 0, 0},
        {{320, 960}, 1280, 427}, // a third, rounded to the nearest pixel
        {{320, 960}, 960, 320},  // back at the width it was set in: exactly where the user put it
        {{320, 960}, 480, 160},
        {{959, 960}, 100, 100},
        {{0, 960}, 1280, 0},
        {{700, 1000}, 2000000000, 1400000000},  // no overflow in between
    };
    for (const auto& c : cases)
        EXPECT_EQ(DividerPosition(c.proportion, c.width), c.position)
            << c.proportion.position << "/" << c.proportion.width << " of " << c.width;
}

}  // namespace
