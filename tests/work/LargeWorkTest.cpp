// Typing in the largest work a recovery file may hold, saved as the window
// saves it, about once a second, to a real recovery file: the file is
// written whole once; every save after it writes the small addendum alone,
// takes less than a frame, and the next start restores what was typed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RecoveryFile.h"
#include "WorkLoading.h"
#include "WorkSession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bytes every write hands the recovery file.
class CountedRecovery : public RecoveryStore {
public:
    // Only a reference is kept, so the RecoveryFile has to outlive this object.
    explicit CountedRecovery(RecoveryFile& file) : m_file(file) {}
    const std::string& Path() const override { return m_file.Path(); }
    int Write(const std::string& bytes) override {
        // The size is noted before the write is passed on, so a write that fails is counted as
        // well.
        written.push_back(bytes.size());
        return m_file.Write(bytes);
    }
    int WriteAddendum(const std::string& bytes) override {
        written.push_back(bytes.size());
        return m_file.WriteAddendum(bytes);
    }
    void Remove() override { m_file.Remove(); }
    // Whole files and addenda share one list, in the order they were written; the test tells them
    // apart by position.
    std::vector<std::size_t> written;

private:
    RecoveryFile& m_file;
};

TEST(LargeWork, TypingWritesOnlyWhatChangedAndNeverStallsAFrame) {
    constexpr int kKeys = 120;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    char folderName[] = "/tmp/lumo-large-XXXXXX";
    const std::string folder = mkdtemp(folderName);
    GuideState guide;
    // Fills the guide to one step below the limit, so that the whole file is as costly as it may
    // get.
    for (std::uint32_t i = 0; i + 1 < kWorkStepLimit; ++i) guide.RecordStep(-1, StepType::index, 0, 0);
    std::string script;
    for (int line = 0; line < 2000; ++line) script += "\tmes \"line " + std::to_string(line) + "\"\r\n";

    {
        std::unique_ptr<RecoveryFile> file = RecoveryFile::Fresh(folder);
        // The session writes to `counted`, which writes to `file`. Declared in this order they are
        // destroyed in reverse, so neither reference is left without its object.
        CountedRecovery counted(*file);
        WorkSession session([](const std::string&) { return true; }, "");
        session.KeepRecoveryIn(&counted);
        session.StartNew();
        session.Changed(true);
        // An empty string means that the save succeeded; anything else is the error text.
        ASSERT_EQ(session.SaveRecovery(guide, script), "");
        ASSERT_EQ(counted.written.size(), 1u);
        // At least 20 bytes for each step shows that the steps were in the first write, and not
        // the script alone.
        EXPECT_GT(counted.written[0], std::size_t(kWorkStepLimit - 1) * 20) << "written whole once";

        std::vector<Clock::duration> saves;
        for (int key = 0; key < kKeys; ++key) {
            // One letter goes into the middle, so each save has a changed script and the change is
            // not at its end.
            script.insert(script.size() / 2, 1, 'a' + key % 26);
            const Clock::time_point began = Clock::now();
            ASSERT_EQ(session.SaveRecovery(guide, script), "") << "key " << key;
            saves.push_back(Clock::now() - began);
        }
        // The first write was the whole file. Exactly 120 sizes after it prove that each save made
        // one write and no second one beside the addendum.
        const std::vector<std::size_t> typed(counted.written.begin() + 1, counted.written.end());
        ASSERT_EQ(typed.size(), std::size_t(kKeys));
        const std::size_t most = *std::max_element(typed.begin(), typed.end());
        // The script grows by one byte with each key, so its final size is the bound for all the
        // saves; 100 bytes are left for what goes around it. A write that held the steps again
        // would be far above that.
        EXPECT_LE(most, script.size() + 100) << "a save writes the script and little more";
        // Sorted, the last entry is the longest save and the one at index 60 of 120 the median.
        std::sort(saves.begin(), saves.end());
        const auto us = [](Clock::duration d) {
            return long(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
        };
        std::printf("%u steps: the whole file %zu bytes; %d saves while typing, at most %zu bytes each "
                    "(script %zu), %ld us median, %ld us longest\n",
                    kWorkStepLimit - 1, counted.written[0], kKeys, most, script.size(), us(saves[saves.size() / 2]),
                    us(saves.back()));
        // The longest save is checked, not the median, since a single slow one is enough to be
        // seen.
        EXPECT_LT(saves.back(), kFrame) << "a save while typing stalled the window for " << us(saves.back()) << " us";
    }

    // The block above has ended and let go of its file; while it was held, Open would not offer it
    // to another start.
    std::string bytes;
    bool found = false;
    const std::unique_ptr<RecoveryFile> next = RecoveryFile::Open(folder, true, bytes, found);
    ASSERT_TRUE(found);
    const LoadedWork restored = LoadWork(bytes);
    ASSERT_EQ(restored.fault, WorkFault::None);
    // The steps were last written with the whole file and the final script with an addendum, so
    // both being right shows that the two were put together.
    EXPECT_EQ(restored.work.steps.size(), std::size_t(kWorkStepLimit - 1));
    EXPECT_EQ(restored.work.script, script) << "the next start restores what was typed";
    fs::remove_all(folder);
}

}  // namespace
