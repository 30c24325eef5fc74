// The list of restorable work: what each line says and which works it holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KeptWorks.h"
#include "RestorableWork.h"
#include "StepNames.h"

namespace {

using S = StepType;

// tm_year counts from 1900 and tm_mon from zero, so these times lie in January 2027: At(2, 9, 5)
// is 2027-01-02 09:05.
std::tm At(int day, int hour, int minute) {
    std::tm when{};
    when.tm_year = 127, when.tm_mon = 0, when.tm_mday = day, when.tm_hour = hour, when.tm_min = minute;
    return when;
}

// `written` and `local` are given apart and nothing here ties them together, so a case must choose
// them to agree: in this file a larger `written` goes with a later local time.
RestorableWork Entry(RestorableSource source, const std::string& path, std::int64_t written, const std::tm& local,
                     const std::string& script, std::vector<RecordedStep> steps = {}) {
    RestorableWork entry{source, path, written, local, Work{}};
    entry.work.script = script;
    entry.work.steps = std::move(steps);
    return entry;
}

// The last two numbers are the step's line and line count. A work whose steps are kHome alone
// falls back to its script for a summary, while the other two steps have names to show.
const RecordedStep kHome{0, 0, 0, 0, 0};
const RecordedStep kTemplate{Code(S::template_), 0, 0, 0, 45};
const RecordedStep kAddObject{Code(S::add_character), 0, 0, 23, 8};

// The works are handed over out of order, and `row.work` is the index into that input: 2 is the
// current work, then 1, 3 and 0 follow by `written` 300, 200 and 100. The summary is a step's name
// where the steps give one, otherwise the first script line with text, without its leading blanks.
TEST(RestorableWork, TheCurrentWorkFirstThenTheNewestWithTimeLinesAndWhatTheyAre) {
    const std::vector<RestorableWork> works = {
        Entry(RestorableSource::Kept, "/k/作業 1.lmst", 100, At(2, 9, 5), "mes 1\r\nmes 2\r\n", {kHome, kTemplate}),
        Entry(RestorableSource::Recovery, "/s/work-2.lmst", 300, At(3, 7, 45), "a\r\nb\r\nc", {kHome, kAddObject}),
        Entry(RestorableSource::Current, "", 400, At(3, 8, 0), "  ; 自分のメモ\r\n", {kHome}),
        Entry(RestorableSource::Recovery, "/s/work-3.lmst", 200, At(2, 23, 59), "\r\n\r\n\tend\r\n"),
    };
    std::vector<std::string> texts;
    std::vector<std::size_t> order;
    for (const RestorableRow& row : RestorableRows(works)) {
        texts.push_back(row.text);
        order.push_back(row.work);
    }
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 1, 3, 0}));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "2027-01-03 08:00　1 行　; 自分のメモ（今の作業）",
                         "2027-01-03 07:45　3 行　オブジェクトを追加（自動保存）",
                         "2027-01-02 23:59　3 行　end（自動保存）",
                         "2027-01-02 09:05　2 行　テンプレート（保存した作業）",
                     }));
}

// Index 1 goes because it has the path of the current document, and index 3 because its script is
// empty, though it has a template step.
TEST(RestorableWork, LeavesOutBlankWorksAndTheCurrentDocumentKeptTwice) {
    const std::vector<RestorableWork> works = {
        Entry(RestorableSource::Current, "/k/作業 1.lmst", 400, At(3, 8, 0), "mes 1\r\n"),
        Entry(RestorableSource::Kept, "/k/作業 1.lmst", 100, At(2, 9, 5), "mes 1\r\n"),
        Entry(RestorableSource::Kept, "/k/作業 2.lmst", 100, At(2, 9, 5), "mes 2\r\n"),
        Entry(RestorableSource::Recovery, "/s/work-2.lmst", 300, At(3, 7, 45), "", {kHome, kTemplate}),
    };
    std::vector<std::size_t> order;
    for (const RestorableRow& row : RestorableRows(works)) order.push_back(row.work);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 2}));

    // The current work is no exception to the blank rule, so the list can end up with no rows at
    // all.
    const std::vector<RestorableWork> blankNow = {Entry(RestorableSource::Current, "", 400, At(3, 8, 0), "")};
    EXPECT_TRUE(RestorableRows(blankNow).empty());
}

// CR LF, a lone LF and a lone CR each end a line, and text after the last ending counts as one
// more. With three steps the added object is named though the template step comes later, so the
// summary is not simply the last step. The long comment is cut after 30 characters, not bytes.
TEST(RestorableWork, SummaryAndLineCount) {
    const struct {
        const char* script;
        std::vector<RecordedStep> steps;
        const char* summary;
        std::size_t lines;
    } cases[] = {
        {"", {}, "", 0},
        {"mes 1", {}, "mes 1", 1},
        {"a\r\nb\r\n", {}, "a", 2},
        {"a\nb\rc", {}, "a", 3},
        {"\r\n\r\n", {kHome}, "", 2},
        {"x\r\n", {kHome, kAddObject, kTemplate}, "オブジェクトを追加", 1},
        {"; とても長い一行のコメントで、三十文字を超えるところから先は省かれます\r\n", {},
         "; とても長い一行のコメントで、三十文字を超えるところから先…", 1},
    };
    for (const auto& c : cases) {
        Work work;
        work.script = c.script;
        work.steps = c.steps;
        EXPECT_EQ(WorkSummary(work), c.summary) << c.script;
        EXPECT_EQ(ScriptLineCount(c.script), c.lines) << c.script;
    }
}

// Only what opens is offered: a damaged file or one of another kind is not.
TEST(RestorableWork, KeptWorksAreTheReadableDocumentsOfTheFolder) {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/lumo-kept-XXXXXX";
    const std::filesystem::path folder = mkdtemp(name);
    const auto write = [&](const char* file, const std::string& bytes) {
        std::ofstream(folder / file, std::ios::binary) << bytes;
    };
    Work work;
    work.script = "mes 1\r\n";
    std::string damaged = EncodeWork(work);
    // Without steps the script starts at byte 28, so this turns the "s" of "mes 1" into an "r":
    // still good text, which leaves the checksum to tell the damage.
    damaged[30] ^= 1;
    write("作業 1.lmst", EncodeWork(work));
    write("作業 2.lmst", damaged);
    // This file has the right contents under the wrong ending, the next one the right ending with
    // the wrong contents: a kept work needs both.
    write("notes.txt", EncodeWork(work));
    write("memo.lmst", "memo\n");
    std::filesystem::last_write_time(folder / "作業 1.lmst", std::filesystem::file_time_type::clock::now() -
                                                               std::chrono::hours(2));
    const std::vector<RestorableWork> kept = KeptWorksIn(folder.string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].source, RestorableSource::Kept);
    EXPECT_EQ(kept[0].path, (folder / "作業 1.lmst").string());
    EXPECT_EQ(kept[0].work.script, "mes 1\r\n");
    // Adding half an hour rounds to the nearest hour, so a few seconds of test time do not matter:
    // (7203 + 1800) / 3600 is 2.
    const std::int64_t hoursAgo = (std::int64_t(std::time(nullptr)) - kept[0].written + 1800) / 3600;
    EXPECT_EQ(hoursAgo, 2);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(KeptWorksIn(folder.string()).empty()) << "a missing folder holds nothing";
}

TEST(StepNames, EveryGuidedStepHasANameAndNoMenuStepHasOne) {
    for (std::int32_t code = 0; IsStepCode(code); ++code) {
        const StepType type = static_cast<StepType>(code);
        if (code == 23) continue;  // no step has this code
        // Comparing the two answers catches both mistakes: a guided step without a name, and a
        // menu step with one.
        EXPECT_EQ(StepName(type) == nullptr, IsMenuStep(type)) << code;
    }
}

}  // namespace
