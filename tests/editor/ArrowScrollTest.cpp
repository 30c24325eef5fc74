/*
 * Checks the arithmetic that decides how far the editor scrolls to show a line, with no window
 * involved. PlanArrowScroll takes the facts of the latest step and the first visible line and says
 * whether to scroll, whether to repaint and by how many lines; PlanLineScroll does the same for a
 * given line. Both aim to leave the target four lines below the top.
 */
#include "ArrowScroll.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Describes a history that has a step, unlike the default LatestStepFacts{}; the tests vary only
// the target and the no-arrow flag.
LatestStepFacts Step(std::int32_t target, bool noArrow = false) { return {true, noArrow, 1, target, 3}; }

TEST(ArrowScroll, EmptyHistoryDoesNothingAtAll) {
    const ArrowScroll plan = PlanArrowScroll(LatestStepFacts{}, 7);
    EXPECT_FALSE(plan.scroll);
    EXPECT_FALSE(plan.repaint);
}

TEST(ArrowScroll, NoArrowStepRepaintsWithoutScrolling) {
    const ArrowScroll plan = PlanArrowScroll(Step(30, true), 7);
    EXPECT_FALSE(plan.scroll);
    EXPECT_TRUE(plan.repaint);
}

struct ScrollCase {
    std::int32_t target;
    std::int32_t firstVisible;
    std::int32_t lines;
};

// GoogleTest finds this by the type's namespace and prints a failing case in words instead of raw
// bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << "target " << c.target << " first " << c.firstVisible << " scrolls " << c.lines;
}

class ArrowScrollBy : public testing::TestWithParam<ScrollCase> {};

TEST_P(ArrowScrollBy, TargetMinusFourMinusFirstVisibleLine) {
    const ScrollCase c = GetParam();
    const ArrowScroll plan = PlanArrowScroll(Step(c.target), c.firstVisible);
    EXPECT_TRUE(plan.scroll);
    EXPECT_TRUE(plan.repaint);
    EXPECT_EQ(plan.lines, c.lines);
    const ArrowScroll line = PlanLineScroll(c.target, c.firstVisible);
    EXPECT_EQ(line.lines, c.lines) << "any line is brought into view as the arrow's";
    EXPECT_TRUE(line.scroll && line.repaint);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowScrollBy,
                         testing::Values(ScrollCase{2, 0, -2},     // near the top: the control stays at 0
                                         ScrollCase{0, 0, -4},     // the template's line 0
                                         ScrollCase{50, 0, 46},    // deep in a long script
                                         ScrollCase{50, 46, 0},    // already in place
                                         ScrollCase{23, 40, -21},  // back up
                                         ScrollCase{INT_MIN, INT_MAX, INT_MIN},  // saturates
                                         ScrollCase{INT_MAX, INT_MIN, INT_MAX}));

}  // namespace
