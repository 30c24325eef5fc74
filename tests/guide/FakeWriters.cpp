/*
 * Copies the guide's page table with each writer it has replaced by one that logs the call and
 * returns marker text, or nothing when told to fail.
 */
#include "FakeWriters.h"

#include <vector>

#include "GuidePageTable.h"

FakeWriterLog g_fakeWriters;

namespace {

std::optional<std::string> FakeWrite(std::int32_t n, const GuideState& state) {
    // Logged before the failure check, so failed calls are counted too.
    g_fakeWriters.calls.push_back({static_cast<StepType>(state.LatestStep().m_type), n, state.HistorySize()});
    if (g_fakeWriters.fail)
        return std::nullopt;
    return std::string(kFakePageText);
}

}  // namespace

const PageTable& FakePageTable() {
    static const std::vector<PageRow> rows = [] {
        std::vector<PageRow> fake(GuidePageTable().begin(), GuidePageTable().end());
        for (PageRow& row : fake)
            if (row.writer)
                row.writer = FakeWrite;
        return fake;
    }();
    static const PageTable table(rows.data(), rows.size());
    return table;
}
