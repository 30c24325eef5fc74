/*
 * Checks which camera block a step's code stands for, and compares BlockOrder with a plain list
 * over 20000 random operations. After each operation every pasted block's counted flag, and the
 * number of counted blocks before it, must match the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BlockOrder.h"
#include "ScriptBlocks.h"

namespace {

using S = StepType;

TEST(ScriptBlocks, TheCameraBlockOfEachKind) {
    EXPECT_EQ(CameraBlock(Code(S::change_normal_camera)).Step(), S::change_normal_camera);
    EXPECT_EQ(CameraBlock(Code(S::change_move_camera)).Step(), S::change_move_camera);
    EXPECT_EQ(CameraBlock(Code(S::index)).Step(), S::change_normal_camera) << "the template's camera";
}

// The order of one row of blocks against a plain list, through enough
// pastes again that its slots are renumbered many times.
TEST(BlockOrder, CountsTheCountedBlocksBeforeOne) {
    std::mt19937 random(3);
    BlockOrder order;
    std::vector<std::int32_t> pasted;  // objects in the order of their latest paste
    std::vector<bool> counted(40, false);
    for (int step = 0; step < 20000; ++step) {
        const std::int32_t object = std::uniform_int_distribution<std::int32_t>(0, 39)(random);
        if (random() % 3 == 0) {
            order.Append(object);
            // An object pasted again leaves its old place and goes to the end, so the list holds
            // each object once.
            pasted.erase(std::remove(pasted.begin(), pasted.end(), object), pasted.end());
            pasted.push_back(object);
            // A fresh paste is expected to start uncounted, even if the object was counted before.
            counted[static_cast<std::size_t>(object)] = false;
        } else if (order.Contains(object)) {
            const bool on = random() % 2 == 0;
            order.SetCounted(object, on);
            counted[static_cast<std::size_t>(object)] = on;
        }
        // The running count is what CountedBefore must give for each object in turn; after the
        // last one it is the total.
        std::int32_t before = 0;
        for (const std::int32_t p : pasted) {
            ASSERT_EQ(order.CountedBefore(p), before) << "step " << step << ", object " << p;
            ASSERT_EQ(order.IsCounted(p), counted[static_cast<std::size_t>(p)]);
            before += counted[static_cast<std::size_t>(p)] ? 1 : 0;
        }
        ASSERT_EQ(order.CountedTotal(), before);
    }
}

}  // namespace
