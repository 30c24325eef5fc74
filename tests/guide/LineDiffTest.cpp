/*
 * Checks DiffLines from two sides: the steps it returns must form a valid and shortest edit, and
 * it must return nothing when more changes are needed than the caller allows. A slow but plain
 * table supplies the longest common length to compare with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "LineDiff.h"

namespace {

std::size_t LongestCommon(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
    return table[a.size()][b.size()];
}

// Against the plain table of longest common subsequences: every step walks
// both sequences in order, the lines both have are equal, and there are as
// many of them as there can be.
TEST(LineDiff, IsAShortestEditOnRandomSequences) {
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::int32_t> a(random() % 14), b(random() % 14);
        const std::int32_t letters = 1 + static_cast<std::int32_t>(random() % 4);
        // The cast can give a negative number and % keeps its sign, so with letters = 3 the values
        // run from -2 to 2, still few enough for many equal lines.
        for (auto& x : a) x = static_cast<std::int32_t>(random()) % letters;
        for (auto& x : b) x = static_cast<std::int32_t>(random()) % letters;
        // Two sequences of at most 13 lines need at most 26 changes, so the limit of 100 cannot be
        // what stops the diff.
        const auto steps = DiffLines(a, b, 100);
        ASSERT_TRUE(steps);
        std::int32_t i = 0, j = 0;
        std::size_t both = 0;
        for (const DiffStep& step : *steps) {
            ASSERT_EQ(step.a, i);
            ASSERT_EQ(step.b, j);
            if (step.kind == DiffStep::Both) {
                ASSERT_EQ(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)]);
                ++both, ++i, ++j;
            } else if (step.kind == DiffStep::OnlyA) {
                ++i;
            } else {
                ++j;
            }
        }
        EXPECT_EQ(i, static_cast<std::int32_t>(a.size()));
        EXPECT_EQ(j, static_cast<std::int32_t>(b.size()));
        EXPECT_EQ(both, LongestCommon(a, b)) << "round " << round;
    }
}

TEST(LineDiff, GivesUpBeyondTheChangesAllowed) {
    // Nothing is equal here, so all 50 lines of a go and all 50 of b come: 100 changes, one over
    // the limit of 99.
    const std::vector<std::int32_t> a(50, 1), b(50, 2);
    EXPECT_FALSE(DiffLines(a, b, 99));
    EXPECT_TRUE(DiffLines(a, b, 100));
    EXPECT_TRUE(DiffLines(a, a, 0));
}

}  // namespace
