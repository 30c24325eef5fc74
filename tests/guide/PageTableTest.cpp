/*
 * Checks the real page table as data, without a router: which step types it holds, how page names
 * find their row and number, and how many lines each row records. A lookup takes the row whose
 * keyword the page name begins with and reads the number from what follows. Because of that, the
 * order of the rows matters as well as their content, and two tests depend on it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "GuidePageTable.h"

TEST(PageTable, EveryStepButTheUnusedOneHasExactlyOneRow) {
    std::set<std::int32_t> types;
    for (const PageRow& row : GuidePageTable())
        EXPECT_TRUE(types.insert(static_cast<std::int32_t>(row.type)).second) << row.keyword;
    // The values 0 to 46 are 47 numbers; without 23 they are 46, with 46 still the largest.
    EXPECT_EQ(types.size(), 46u);
    EXPECT_EQ(types.count(23), 0u);
    EXPECT_EQ(*types.rbegin(), 46);
}

TEST(PageTable, NoKeywordBeginsWithAnEarlierOne) {
    // Row i comes after row j. If an earlier keyword were the beginning of a later one, a search
    // that stops at the first fit would never get to the later row. The other order is allowed: a
    // longer keyword may stand before a shorter one. A keyword listed twice fails too, since it
    // begins with itself.
    const PageRow* rows = GuidePageTable().begin();
    for (std::size_t i = 0; i < GuidePageTable().size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(rows[i].keyword.substr(0, rows[j].keyword.size()), rows[j].keyword)
                << rows[i].keyword << " after " << rows[j].keyword;
}

TEST(PageTable, PageNamesFindTheirRowAndNumber) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The number is read as far as it goes: a sign and a leading space are accepted, "4x" gives 4,
    // and text without digits, as in "additional", gives 0. A value too large, such as
    // 99999999999, becomes the largest std::int32_t. The keyword must stand at the very start and
    // in the same case, so "_index" and "Index" find no row.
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
        const std::optional<RouteMatch> match = GuidePageTable().Match(c.pageName);
        // The match is optional, so it has to be checked before it is dereferenced.
        ASSERT_TRUE(match) << c.pageName;
        EXPECT_EQ(match->row->type, c.type) << c.pageName;
        EXPECT_EQ(match->number, c.number) << c.pageName;
    }
    for (const char* unmatched : {"", "Index", "about:blank", "style", "inde", "_index", " index"})
        EXPECT_FALSE(GuidePageTable().Match(unmatched)) << unmatched;
}

// It shows the range removal page, and records the removal it asks for.
TEST(PageTable, TheRangeChangeIsRecordedAsARemoval) {
    const PageRow& modify = *GuidePageTable().Match("modify_movable_range")->row;
    EXPECT_EQ(modify.mode, 2);
    EXPECT_EQ(modify.lineCount, 18);
}

// The lines each page's arrow covers, as users' editors have them: the
// counts come from the block table now, and must stay these.
TEST(PageTable, EveryRowRecordsTheLinesItsArrowCovers) {
    const struct {
        const char* keyword;
        std::int32_t lineCount;
    } cases[] = {
        {"index", 0}, {"template", 45}, {"add_character", 8}, {"disp_character", 4}, {"addition", 0},
        {"deletion", 0}, {"modification", 0}, {"sound", 0}, {"change_camera", 0}, {"modify_character_pos", 3},
        {"modify_character_file", 1}, {"modify_qua_file", 1}, {"change_move_camera", 6},
        {"change_normal_camera", 4}, {"modify_camera_pos", 1}, {"modify_camera_deg", 1}, {"delete_character", 8},
        {"erase_character", 4}, {"delete_animation", 6}, {"delete_pose", 2}, {"animation_character", 6},
        {"pose_character", 2}, {"progress_character", 1}, {"conflict_character", 1}, {"operate_character", 8},
        {"delete_operate", 8}, {"delete_conflict", 18}, {"random_move", 4}, {"delete_random_move", 4},
        {"play_sound_file", 4}, {"modify_sound_file", 4}, {"delete_sound_file", 4}, {"modify_operate", 8},
        {"ground", 0}, {"add_ground", 2}, {"disp_ground", 4}, {"intersect_ground", 10}, {"modify_ground_file", 1},
        {"delete_disp_ground", 4}, {"delete_ground", 2}, {"delete_intersect_ground", 10}, {"movable_range", 18},
        {"delete_movable_range", 18}, {"modify_movable_range", 18}, {"modify_conflict", 18},
        {"modify_random_move", 4},
    };
    // The cases are compared with the rows by position, so a row added to the table needs its case
    // at the same place. Unequal sizes stop the test before the loop could read past the end of
    // the table.
    ASSERT_EQ(std::size(cases), GuidePageTable().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(GuidePageTable().begin()[i].keyword, cases[i].keyword);
        EXPECT_EQ(GuidePageTable().begin()[i].lineCount, cases[i].lineCount) << cases[i].keyword;
    }
}
