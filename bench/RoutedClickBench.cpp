// One click in the guide as the router handles it (page name, RecordStep,
// the page written into a real page folder, the after-steps on a host that
// only counts them), after histories from 1 to 1 000 000 steps of a realistic
// walk. Floor: opening, writing and closing a file of the page's size in the
// same folder. The history is copied before every click, untimed, so every
// click meets a history of exactly the stated size.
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
#include "PageRouter.h"
#include "PageWriterTable.h"

namespace {

const std::vector<std::size_t> kHistorySizes{1, 100, 10000, 100000, 1000000};

class CountingHost : public RouterHost {
public:
    bool MainWindowExists() const override { return true; }
    void ScrollToArrow() override { ++calls; }
    void EmptyClipboard() override { ++calls; }
    void ClearCopiedFlag() override { ++calls; }
    int calls = 0;
};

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

// Writes the page's bytes as a plain file, the least a click must cost.
void WriteFloorFile(const std::filesystem::path& path, const std::string& bytes) {
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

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
    const std::filesystem::path floorFile = PageFolder() / "floor.html";
    const PageRouter router(GuidePageWriters(), folder);
    CountingHost host;

    double routeSeconds = 0, floorSeconds = 0;
    std::string bytes;
    for (auto _ : state) {
        GuideState guide = snapshot.state;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(router.Route(url, host, guide));
        const auto routed = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(routed - start));
        routeSeconds += Seconds(routed - start);

        bytes = FileBytes(page);
        const auto floorStart = std::chrono::steady_clock::now();
        WriteFloorFile(floorFile, bytes);
        floorSeconds += Seconds(std::chrono::steady_clock::now() - floorStart);
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto history = static_cast<std::int64_t>(snapshot.state.HistorySize());
    state.SetComplexityN(history);
    state.counters["history"] = static_cast<double>(history);
    state.counters["page_bytes"] = static_cast<double>(bytes.size());
    state.counters["floor_us"] = floorSeconds / iterations * 1e6;
    state.counters["ratio"] = routeSeconds / floorSeconds;
    state.SetLabel(url.substr(url.rfind('/') + 1));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const std::size_t size : kHistorySizes)
        b->Arg(static_cast<std::int64_t>(size));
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
