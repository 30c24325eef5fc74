#include "TabStops.h"

#include <gtest/gtest.h>

namespace {

TEST(TabStops, EightAverageCharactersInSpaces) {
    EXPECT_EQ(TabWidthInSpaces(7, 7), 8);   // a font whose space is an average character
    EXPECT_EQ(TabWidthInSpaces(7, 3), 19);  // 56 pixels of 3-pixel spaces, rounded
    EXPECT_EQ(TabWidthInSpaces(6, 4), 12);
    EXPECT_EQ(TabWidthInSpaces(0, 4), 1);   // never less than one space
    EXPECT_EQ(TabWidthInSpaces(7, 0), 8);   // no space width measured
}

}  // namespace
