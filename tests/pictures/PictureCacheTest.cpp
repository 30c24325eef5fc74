/*
 * Checks a folder of pictures kept by key, with a bound on their number and one on their total
 * bytes. The tests store pictures, set their file times by hand to fix the order of last use, and
 * compare the names left in the folder. Each test has a folder path of its own, which does not
 * exist until something creates it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "PictureCache.h"

namespace fs = std::filesystem;

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep apart tests that run at the same time in separate
        // processes.
        m_folder = fs::temp_directory_path() / ("picture-cache-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<std::string> Kept() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // File times are coarse on some file systems: each store is told apart.
    void Age(const std::string& key, int secondsAgo) {
        // The picture must already be stored under the key; a larger secondsAgo makes it older.
        fs::last_write_time(m_folder / (key + ".png"), fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    fs::path m_folder;
};

TEST_F(PictureCacheTest, KeepsWhatItStoresWholeUnderItsKey) {
    const PictureCache cache(m_folder.string(), 10, 1 << 20);
    EXPECT_FALSE(cache.Find("a"));
    const std::optional<std::string> path = cache.Store("a", "picture bytes");
    ASSERT_TRUE(path);
    EXPECT_EQ(cache.Find("a"), path);
    std::ifstream in(*path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "picture bytes");
    EXPECT_EQ(Kept(), (std::vector<std::string>{"a.png"}));
}

TEST_F(PictureCacheTest, TheLeastRecentlyUsedGoFirstPastEitherBound) {
    struct Case {
        const char* name;
        std::size_t maxPictures;
        std::uintmax_t maxBytes;
        std::vector<std::string> kept;
    };
    // Five pictures of 10 bytes each end up, oldest first, as a, c, d, b, e. Three by count leaves
    // d, b and e. A bound of 25 bytes leaves b and e, as a third would make 30. Limits of 5 and 50
    // are met exactly, and nothing goes.
    const Case cases[] = {
        {"count", 3, 1 << 20, {"b.png", "d.png", "e.png"}},
        {"bytes", 100, 25, {"b.png", "e.png"}},
        {"neither", 5, 50, {"a.png", "b.png", "c.png", "d.png", "e.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_folder);
        // Its bounds lie far above four small pictures, so filling the folder removes none before
        // the bounded cache takes over.
        const PictureCache roomy(m_folder.string(), 100, 1 << 20);
        int age = 100;
        for (const char* key : {"a", "b", "c", "d"}) {
            ASSERT_TRUE(roomy.Store(key, std::string(10, 'x')));
            Age(key, age--);
        }
        const PictureCache cache(m_folder.string(), c.maxPictures, c.maxBytes);
        // b is shown again, so it counts as used after c and d.
        ASSERT_TRUE(cache.Find("b"));
        Age("b", 50);
        Age("d", 60);
        Age("c", 70);
        ASSERT_TRUE(cache.Store("e", std::string(10, 'y')));
        EXPECT_EQ(Kept(), c.kept);
    }
}

TEST_F(PictureCacheTest, ThePictureJustMadeStaysEvenAloneOverTheBound) {
    const PictureCache cache(m_folder.string(), 5, 4);
    ASSERT_TRUE(cache.Store("old", "1234"));
    Age("old", 10);
    // Together the two hold 13 bytes against a bound of 4, so old goes. The 9 bytes of big still
    // exceed the bound alone, yet it stays.
    EXPECT_TRUE(cache.Store("big", "123456789"));
    EXPECT_EQ(Kept(), (std::vector<std::string>{"big.png"}));
}

TEST_F(PictureCacheTest, AFolderThatCannotBeMadeKeepsNothing) {
    // A regular file at the folder's path makes creating the folder fail, and both calls must then
    // answer with an empty result.
    std::ofstream(m_folder) << "a file where the folder belongs";
    const PictureCache cache(m_folder.string(), 5, 1 << 20);
    EXPECT_FALSE(cache.Store("a", "bytes"));
    EXPECT_FALSE(cache.Find("a"));
    fs::remove(m_folder);
}

}  // namespace
