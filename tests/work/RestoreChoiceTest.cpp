// Which recovery file a start brings back: the newest that may hold work no
// other file holds, never a blank one left by a window nobody used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RestoreChoice.h"

namespace {

using H = RecoveryHolds;

// The number beside each state is its age mark, larger being newer. Unsaved and unreadable files
// compete by that number alone; a saved document is taken when neither is there, even if it is
// newer, as 8 against 6 shows.
TEST(RestoreChoice, TheNewestWorkNoOtherFileHoldsComesBack) {
    const struct {
        const char* what;
        std::vector<RecoveryCandidate> found;
        int takeOver;  // -1: none
        // Indexes into `found` of the blank files, newest first: blanks marked 3 and 9 give {1,
        // 0}. Readable work and unreadable files stay out of it.
        std::vector<std::size_t> discard;
    } cases[] = {
        {"nothing found", {}, -1, {}},
        {"one work", {{H::Unsaved, 5}}, 0, {}},
        {"an unused window closed after the real one", {{H::Unsaved, 5}, {H::Blank, 9}}, 0, {1}},
        {"blank files alone", {{H::Blank, 3}, {H::Blank, 9}}, -1, {1, 0}},
        {"the newer of two works", {{H::Unsaved, 5}, {H::Unsaved, 7}}, 1, {}},
        {"unsaved work before a newer saved document", {{H::Saved, 9}, {H::Unsaved, 5}}, 1, {}},
        {"the newest saved document when nothing is unsaved", {{H::Saved, 2}, {H::Saved, 6}, {H::Blank, 8}}, 1, {2}},
        {"an unreadable file newer than the work is told", {{H::Unsaved, 5}, {H::Unreadable, 6}}, 1, {}},
        {"an unreadable file older than the work waits", {{H::Unreadable, 4}, {H::Unsaved, 6}}, 1, {}},
        {"an unreadable file before a saved document", {{H::Saved, 8}, {H::Unreadable, 6}}, 1, {}},
        {"the order found does not matter", {{H::Blank, 1}, {H::Unsaved, 3}, {H::Saved, 4}, {H::Unsaved, 2}}, 1, {0}},
    };
    for (const auto& c : cases) {
        const RestorePlan plan = ChooseRestore(c.found);
        // Index 0 is a real choice, so "none" needs a value of its own, and the optional is read
        // only when it is set.
        EXPECT_EQ(plan.takeOver ? int(*plan.takeOver) : -1, c.takeOver) << c.what;
        EXPECT_EQ(plan.discard, c.discard) << c.what;
    }
}

}  // namespace
