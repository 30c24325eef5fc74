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
    explicit CountedRecovery(RecoveryFile& file) : m_file(file) {}
    const std::string& Path() const override { return m_file.Path(); }
    int Write(const std::string& bytes) override {
        written.push_back(bytes.size());
        return m_file.Write(bytes);
    }
    int WriteAddendum(const std::string& bytes) override {
        written.push_back(bytes.size());
        return m_file.WriteAddendum(bytes);
    }
    void Remove() override { m_file.Remove(); }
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
    for (std::uint32_t i = 0; i + 1 < kWorkStepLimit; ++i) guide.RecordStep(-1, StepType::index, 0, 0);
    std::string script;
    for (int line = 0; line < 2000; ++line) script += "\tmes \"line " + std::to_string(line) + "\"\r\n";

    {
        std::unique_ptr<RecoveryFile> file = RecoveryFile::Fresh(folder);
        CountedRecovery counted(*file);
        WorkSession session([](const std::string&) { return true; }, "");
        session.KeepRecoveryIn(&counted);
        session.StartNew();
        session.Changed(true);
        ASSERT_EQ(session.SaveRecovery(guide, script), "");
        ASSERT_EQ(counted.written.size(), 1u);
        EXPECT_GT(counted.written[0], std::size_t(kWorkStepLimit - 1) * 20) << "written whole once";

        // Beside it, each key, the same script saved with a work of one
        // step: what any save must cost on this machine at this moment
        // (the write and its flush to the disk), which a loaded machine
        // stretches past a frame now and then.
        char smallName[] = "/tmp/lumo-small-XXXXXX";
        const std::string smallFolder = mkdtemp(smallName);
        std::unique_ptr<RecoveryFile> smallFile = RecoveryFile::Fresh(smallFolder);
        WorkSession small([](const std::string&) { return true; }, "");
        small.KeepRecoveryIn(smallFile.get());
        small.StartNew();
        small.Changed(true);
        GuideState oneStep;
        oneStep.RecordStep(-1, StepType::index, 0, 0);

        std::vector<Clock::duration> saves, smallSaves;
        for (int key = 0; key < kKeys; ++key) {
            script.insert(script.size() / 2, 1, 'a' + key % 26);
            Clock::time_point began = Clock::now();
            ASSERT_EQ(small.SaveRecovery(oneStep, script), "") << "key " << key;
            smallSaves.push_back(Clock::now() - began);
            began = Clock::now();
            ASSERT_EQ(session.SaveRecovery(guide, script), "") << "key " << key;
            saves.push_back(Clock::now() - began);
        }
        smallFile.reset();
        fs::remove_all(smallFolder);
        const std::vector<std::size_t> typed(counted.written.begin() + 1, counted.written.end());
        ASSERT_EQ(typed.size(), std::size_t(kKeys));
        const std::size_t most = *std::max_element(typed.begin(), typed.end());
        EXPECT_LE(most, script.size() + 100) << "a save writes the script and little more";
        std::sort(saves.begin(), saves.end());
        std::sort(smallSaves.begin(), smallSaves.end());
        const auto us = [](Clock::duration d) {
            return long(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
        };
        std::printf("%u steps: the whole file %zu bytes; %d saves while typing, at most %zu bytes each "
                    "(script %zu), %ld us median, %ld us longest; a one-step work's %ld us median, %ld us longest\n",
                    kWorkStepLimit - 1, counted.written[0], kKeys, most, script.size(), us(saves[saves.size() / 2]),
                    us(saves.back()), us(smallSaves[smallSaves.size() / 2]), us(smallSaves.back()));
        EXPECT_LT(saves[saves.size() / 2], kFrame) << "a save while typing takes more than a frame";
        EXPECT_LT(saves.back(), kFrame + smallSaves.back())
            << "a save while typing stalled the window for " << us(saves.back()) << " us";
    }

    std::string bytes;
    bool found = false;
    const std::unique_ptr<RecoveryFile> next = RecoveryFile::Open(folder, true, bytes, found);
    ASSERT_TRUE(found);
    const LoadedWork restored = LoadWork(bytes);
    ASSERT_EQ(restored.fault, WorkFault::None);
    EXPECT_EQ(restored.work.steps.size(), std::size_t(kWorkStepLimit - 1));
    EXPECT_EQ(restored.work.script, script) << "the next start restores what was typed";
    fs::remove_all(folder);
}

}  // namespace
