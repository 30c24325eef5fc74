/*
 * Checks the array kRoutingTable and the MatchRoute lookup over it. The first two tests look at
 * all rows, for one row per step and for an order in which no keyword hides a later one. The other
 * two look up chosen page names and compare the row and number found.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "RoutingTable.h"

TEST(RoutingTable, EveryStepButTheUnusedOneHasExactlyOneRow) {
    std::set<std::int32_t> types;
    // A second row for the same type makes insert report false, and the message names its keyword.
    for (const RouteRow& row : kRoutingTable)
        EXPECT_TRUE(types.insert(static_cast<std::int32_t>(row.type)).second) << row.keyword;
    // The numbers 0 to 46 without 23 are 46 values, which ties this count to the two checks below.
    EXPECT_EQ(types.size(), 46u);
    EXPECT_EQ(types.count(23), 0u);
    EXPECT_EQ(*types.rbegin(), 46);
}

TEST(RoutingTable, NoKeywordBeginsWithAnEarlierOne) {
    // Only earlier rows are tried as prefixes. A keyword may begin with a later row's keyword, but
    // one that begins with an earlier row's keyword fails, as "index2" would below "index".
    for (std::size_t i = 0; i < std::size(kRoutingTable); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(kRoutingTable[i].keyword.substr(0, kRoutingTable[j].keyword.size()), kRoutingTable[j].keyword)
                << kRoutingTable[i].keyword << " after " << kRoutingTable[j].keyword;
}

TEST(RoutingTable, PageNamesFindTheirRowAndNumber) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // What follows the keyword is read as a number: "addition-3" keeps its sign, "index" has
    // nothing left and gives 0, and "sounds" leaves an "s" without digits, which gives 0 as well.
    const struct {
        const char* pageName;
        StepType type;
        std::int32_t number;
    } cases[] = {
        {"index", StepType::index, 0},
        {"index2", StepType::index, 2},
        {"sound", StepType::sound, 0},
        {"ground", StepType::ground, 0},
        {"modify_qua_file2", StepType::modify_qua_file, 2},
        {"modify_movable_range", StepType::modify_movable_range, 0},
        {"delete_movable_range", StepType::delete_movable_range, 0},
        {"movable_range", StepType::movable_range, 0},
        {"disp_ground", StepType::disp_ground, 0},
        {"template", StepType::template_, 0},
        {"addition12", StepType::addition, 12},
        {"addition-3", StepType::addition, -3},
        {"addition 4", StepType::addition, 4},
        {"addition4x", StepType::addition, 4},
        {"addition99999999999", StepType::addition, kMax},
        {"additional", StepType::addition, 0},
        {"sounds", StepType::sound, 0},
        {"modify_random_move0", StepType::modify_random_move, 0},
        {"change_camera", StepType::change_camera, 0},
        {"change_move_camera1", StepType::change_move_camera, 1},
    };
    for (const auto& c : cases) {
        const std::optional<RouteMatch> match = MatchRoute(c.pageName);
        // Ends the test when nothing matched, before the empty optional would be dereferenced.
        ASSERT_TRUE(match) << c.pageName;
        EXPECT_EQ(match->row->type, c.type) << c.pageName;
        EXPECT_EQ(match->number, c.number) << c.pageName;
    }
    // Includes the empty name, a name one letter short of a keyword and names with a character
    // before it: the lookup accepts a keyword just at the start and in full.
    for (const char* unmatched : {"", "Index", "about:blank", "style", "inde", "_index", " index"})
        EXPECT_FALSE(MatchRoute(unmatched)) << unmatched;
}

// It shows the range removal page, and records the removal it asks for.
TEST(RoutingTable, TheRangeChangeIsRecordedAsARemoval) {
    // row points at an element of the table, so the reference outlives the temporary match it was
    // taken from.
    const RouteRow& modify = *MatchRoute("modify_movable_range")->row;
    EXPECT_EQ(modify.mode, 2);
    EXPECT_EQ(modify.lineCount, 18);
}
