// One click in the guide as the router handles it (page name, RecordStep,
// the page written into a real page folder, the answer it returns), after
// histories from 1 to 1 000 000 steps of a realistic walk. Floor: the page
// write the click serves, that is the page's writer writing the same page
// from the same state through the same safe replacement, into another file
// of the folder. Beside it, for scale: the replacement alone, with the
// page's bytes made beforehand; and the heap the guide state holds per step
// of its history, which should stay near the step's own record however long
// the history grows.
//
// The clicks of one size go to one guide state, each adding its step: a
// fresh copy of a million-step state before every click would cost far more
// than the click and leave the memory system busy with it. A fixed number
// of clicks keeps the history within kClicks steps of the stated size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileUrl.h"
#include "GuideWalk.h"
#include "HeapAsked.h"
#include "PageRouter.h"
#include "GuidePageTable.h"
#include "SafePageFile.h"

namespace {

const std::vector<std::size_t> kHistorySizes{1, 100, 10000, 100000, 1000000};
constexpr std::int64_t kClicks = 300;

const std::vector<WalkSnapshot>& Snapshots() {
    static const std::vector<WalkSnapshot> snapshots = [] {
        std::string error;
        auto walk = WalkSnapshots(kHistorySizes, error);
        if (!error.empty())
            std::fprintf(stderr, "the walk went wrong: %s\n", error.c_str());
        return walk;
    }();
    return snapshots;
}

const std::filesystem::path& PageFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("routed-click-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

enum class Click { Home, WalkOn };

void RoutedClick(benchmark::State& state, Click click) {
    const auto& snapshots = Snapshots();
    if (snapshots.empty()) {
        state.SkipWithError("no walk");
        return;
    }
    const WalkSnapshot& snapshot = snapshots[static_cast<std::size_t>(
        std::find(kHistorySizes.begin(), kHistorySizes.end(), static_cast<std::size_t>(state.range(0))) - kHistorySizes.begin())];
    const PageVisit visit = click == Click::Home ? PageVisit{StepType::index} : snapshot.next;
    const std::string folder = PageFolder().native();
    const std::string url = PageUrl(folder, visit);
    const std::filesystem::path page = *LocalPathOfFileUrl(url);
    const PageRouter router(GuidePageTable(), folder);
    const RouteMatch match = *GuidePageTable().Match(url.substr(url.rfind('/') + 1));
    const PageWriter writer = match.row->writer;
    const std::int32_t number = match.row->numberToWriter ? match.number : 0;

    double routeSeconds = 0, floorSeconds = 0, bytesSeconds = 0;
    std::string bytes;
    // A copy allocates what the state holds, without the slack its growth left.
    const std::size_t askedBefore = HeapBytesAsked();
    GuideState guide = snapshot.state;
    const std::size_t stateBytes = HeapBytesAsked() - askedBefore;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(router.Route(url, guide));
        const auto routed = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(routed - start));
        routeSeconds += Seconds(routed - start);

        const auto floorStart = std::chrono::steady_clock::now();
        if (writer)
            ReplacePageFile(folder, "floor.html", writer(number, guide).value());
        floorSeconds += Seconds(std::chrono::steady_clock::now() - floorStart);

        bytes = FileBytes(page);
        const auto bytesStart = std::chrono::steady_clock::now();
        ReplacePageFile(folder, "bytes.html", bytes);
        bytesSeconds += Seconds(std::chrono::steady_clock::now() - bytesStart);
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto history = static_cast<std::int64_t>(snapshot.state.HistorySize());
    state.SetComplexityN(history);
    state.counters["history"] = static_cast<double>(history);
    state.counters["page_bytes"] = static_cast<double>(bytes.size());
    state.counters["state_B_per_step"] = static_cast<double>(stateBytes) / static_cast<double>(history);
    state.counters["record_B"] = static_cast<double>(sizeof(RecordedStep));
    state.counters["bytes_us"] = bytesSeconds / iterations * 1e6;
    // The template's visit writes no page, so there is no write to serve.
    if (writer) {
        state.counters["floor_us"] = floorSeconds / iterations * 1e6;
        state.counters["ratio"] = routeSeconds / floorSeconds;
    }
    state.SetLabel(url.substr(url.rfind('/') + 1));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const std::size_t size : kHistorySizes)
        b->Arg(static_cast<std::int64_t>(size))->Iterations(kClicks);
}

}  // namespace

BENCHMARK_CAPTURE(RoutedClick, home, Click::Home)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(RoutedClick, walk_on, Click::WalkOn)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(PageFolder());
}
