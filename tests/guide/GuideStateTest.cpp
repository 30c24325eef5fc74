#include <gtest/gtest.h>

#include "GuideState.h"

TEST(GuideState, StartsReset) {
    GuideState s;
    EXPECT_EQ(s.HistorySize(), 0u);
}
