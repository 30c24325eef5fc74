#include "FakeWriters.h"

#include <utility>

#include "RoutingTable.h"

FakeWriterLog g_fakeWriters;

namespace {

void Note(PageWriterId id, bool byFile, const std::string& path, std::int32_t n, const GuideState& state) {
    g_fakeWriters.calls.push_back({id, byFile, path, n, state.HistorySize()});
    if (g_fakeWriters.events)
        g_fakeWriters.events->push_back("write");
}

template <PageWriterId id>
bool FakePathWriter(const std::string& path, std::int32_t n, const GuideState& state) {
    Note(id, false, path, n, state);
    if (!g_fakeWriters.writeFiles)
        return true;
    std::FILE* file = std::fopen(path.c_str(), "w+");
    if (!file)
        return false;
    std::fputs(kFakePageText, file);
    std::fclose(file);
    return true;
}

template <PageWriterId id>
bool FakeFileWriter(std::FILE* file, std::int32_t n, const GuideState& state) {
    Note(id, true, {}, n, state);
    std::fputs(kFakePageText, file);
    std::fclose(file);
    return true;
}

template <std::size_t... ids>
PageWriterTable BuildTable(std::index_sequence<ids...>) {
    const PageWriter byPath[] = {{FakePathWriter<static_cast<PageWriterId>(ids)>, nullptr}...};
    const PageWriter byFile[] = {{nullptr, FakeFileWriter<static_cast<PageWriterId>(ids)>}...};
    PageWriterTable table{};
    for (const RouteRow& row : kRoutingTable) {
        const auto id = static_cast<std::size_t>(row.writer);
        if (row.opener == PageOpener::Writer)
            table[id] = byPath[id];
        if (row.opener == PageOpener::Router)
            table[id] = byFile[id];
    }
    return table;
}

}  // namespace

const PageWriterTable& FakePageWriters() {
    static const PageWriterTable table = BuildTable(std::make_index_sequence<kPageWriterCount>());
    return table;
}
