// The margin's picture of a 1 000-line and a 100 000-line script, scrolled to
// the top, the middle, the last full page and the last line, with a green
// arrow on the visible lines, or the tick of that step carried out. Floor: formatting the numbers of the same
// visible lines, the least a picture of them can cost. The ratio must not
// depend on the script's length or the scroll position.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "LineMarginPicture.h"

namespace {

constexpr std::int32_t kLineHeight = 15;
constexpr std::int32_t kDigitWidth = 8;
constexpr std::int32_t kClientHeight = 800;
constexpr std::int32_t kVisibleLines = kClientHeight / kLineHeight;

enum class Scroll { Top, Middle, LastPage, LastLine };

std::int32_t FirstLine(Scroll scroll, std::int32_t lines) {
    switch (scroll) {
    case Scroll::Top: return 0;
    case Scroll::Middle: return lines / 2;
    case Scroll::LastPage: return lines - kVisibleLines;
    case Scroll::LastLine: return lines - 1;
    }
    return 0;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void MarginPictureAt(benchmark::State& state, Scroll scroll, bool done = false) {
    const auto lines = static_cast<std::int32_t>(state.range(0));
    MarginLayout layout;
    layout.firstLine = FirstLine(scroll, lines);
    layout.lineCount = lines;
    layout.lineHeight = kLineHeight;
    layout.digitWidth = kDigitWidth;
    layout.clientWidth = LineMarginGeometry(lines, kDigitWidth, layout.textLeft).width;
    layout.clientHeight = kClientHeight;
    LatestStepFacts step;
    step.hasStep = true;
    step.mode = 1;
    step.target = layout.firstLine + 4;
    step.lineCount = 8;
    step.done = done;

    double pictureSeconds = 0, floorSeconds = 0;
    std::size_t numbers = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const MarginPicture picture = LineMarginPicture(layout, step);
        benchmark::DoNotOptimize(picture.numbers.data());
        const auto drawn = std::chrono::steady_clock::now();
        numbers = picture.numbers.size();

        std::vector<std::string> texts;
        for (std::int32_t line = layout.firstLine; line < layout.firstLine + static_cast<std::int32_t>(numbers); ++line)
            texts.push_back(std::to_string(line + 1));
        benchmark::DoNotOptimize(texts.data());
        const auto formatted = std::chrono::steady_clock::now();

        state.SetIterationTime(Seconds(drawn - start));
        pictureSeconds += Seconds(drawn - start);
        floorSeconds += Seconds(formatted - drawn);
    }
    state.counters["first_line"] = layout.firstLine;
    state.counters["visible"] = static_cast<double>(numbers);
    state.counters["floor_ns"] = floorSeconds / static_cast<double>(state.iterations()) * 1e9;
    state.counters["ratio"] = pictureSeconds / floorSeconds;
}

}  // namespace

BENCHMARK_CAPTURE(MarginPictureAt, top, Scroll::Top)->Arg(1000)->Arg(100000)->UseManualTime();
BENCHMARK_CAPTURE(MarginPictureAt, middle, Scroll::Middle)->Arg(1000)->Arg(100000)->UseManualTime();
BENCHMARK_CAPTURE(MarginPictureAt, last_page, Scroll::LastPage)->Arg(1000)->Arg(100000)->UseManualTime();
BENCHMARK_CAPTURE(MarginPictureAt, last_line, Scroll::LastLine)->Arg(1000)->Arg(100000)->UseManualTime();
BENCHMARK_CAPTURE(MarginPictureAt, middle_done, Scroll::Middle, true)->Arg(1000)->Arg(100000)->UseManualTime();

BENCHMARK_MAIN();
