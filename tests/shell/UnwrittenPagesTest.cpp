#include <gtest/gtest.h>

#include "UnwrittenPages.h"

// Every click fails alike on a full disk; the user hears of it once, with
// the folder named.
TEST(UnwrittenPages, TheFirstFailureNamesTheFolderAndNoLaterOneIsTold) {
    UnwrittenPages pages;
    const std::optional<std::string> first = pages.NoticeFor("/home/夏子/LumoStudio/LumoStudioHTML");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first,
              "ガイドのページをフォルダー「/home/夏子/LumoStudio/LumoStudioHTML」に書き込めません。"
              "\nディスクの空きと、そのフォルダーに書き込めるかを確かめてください。");
    for (int click = 0; click < 3; ++click)
        EXPECT_FALSE(pages.NoticeFor("/home/夏子/LumoStudio/LumoStudioHTML"));
    EXPECT_FALSE(pages.NoticeFor("/elsewhere"));
}
