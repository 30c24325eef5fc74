// The script check of a script of about 2 000 lines, built by a beginner who
// follows the guide: as guided, with a block missing in the middle, with a
// block moved from the top to the end, with a block pasted twice, and with
// all its lines shuffled, the most work the diff can be given. The
// figure is the whole check: the guide's script worked out from its state
// and the editor's text compared with it. Floor: splitting the editor's
// text into lines and comparing each with the guide's line of the same
// number, the least a check of that text can cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ExpectedScript.h"
#include "ScriptCheck.h"
#include "SimulatedUser.h"

namespace {

using S = StepType;

// Objects with every feature, until the script is long enough.
const SimulatedUser& LongScriptUser() {
    static const SimulatedUser user = [] {
        SimulatedUser u;
        for (const PageVisit page : {PageVisit{S::index}, PageVisit{S::template_}, PageVisit{S::index}})
            u.Visit(page);
        for (std::int32_t n = 0; u.Script().size() < 2000; ++n)
            for (const PageVisit page : {PageVisit{S::add_character}, PageVisit{S::disp_character}, PageVisit{S::index},
                                         PageVisit{S::addition, n}, PageVisit{S::animation_character, n},
                                         PageVisit{S::pose_character, n}, PageVisit{S::progress_character, n},
                                         PageVisit{S::addition, n}, PageVisit{S::operate_character, n},
                                         PageVisit{S::addition, n}, PageVisit{S::random_move, n}, PageVisit{S::index}})
                u.Visit(page);
        return u;
    }();
    return user;
}

enum class Slip { None, MissingInTheMiddle, MovedToTheEnd, PastedTwice, Shuffled };

std::string EditorText(Slip slip) {
    std::vector<std::string> lines = LongScriptUser().Script();
    const std::vector<std::string> firstBlock(lines.begin() + 23, lines.begin() + 31);  // object 0's load block
    const auto middle = static_cast<std::ptrdiff_t>(lines.size() / 2);
    switch (slip) {
    case Slip::None: break;
    case Slip::MissingInTheMiddle: lines.erase(lines.begin() + middle, lines.begin() + middle + 8); break;
    case Slip::MovedToTheEnd:
        lines.insert(lines.end() - 10, firstBlock.begin(), firstBlock.end());
        lines.erase(lines.begin() + 23, lines.begin() + 31);
        break;
    case Slip::PastedTwice: lines.insert(lines.begin() + 31, firstBlock.begin(), firstBlock.end()); break;
    // The worst a script of the guide's lines can be: every line elsewhere,
    // beyond the changes the diff follows.
    case Slip::Shuffled: std::shuffle(lines.begin(), lines.end(), std::mt19937(3)); break;
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::size_t FloorCompare(std::string_view text, const std::vector<std::string>& expected) {
    std::size_t equal = 0, line = 0;
    for (std::size_t pos = 0; pos < text.size(); ++line) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        equal += line < expected.size() && raw == expected[line];
        pos = end + 1;
    }
    return equal;
}

void CheckOfALongScript(benchmark::State& state, Slip slip) {
    const GuideState& guide = LongScriptUser().State();
    const std::string text = EditorText(slip);
    double checkSeconds = 0, expectedSeconds = 0, floorSeconds = 0;
    bool same = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ExpectedScript expected = ExpectedScriptOf(guide);
        const auto laidOut = std::chrono::steady_clock::now();
        const ScriptFinding finding = CheckScript(text, expected);
        benchmark::DoNotOptimize(finding.line);
        const auto checked = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FloorCompare(text, expected.lines));
        const auto floored = std::chrono::steady_clock::now();
        same = finding.same;

        state.SetIterationTime(Seconds(checked - start));
        checkSeconds += Seconds(checked - start);
        expectedSeconds += Seconds(laidOut - start);
        floorSeconds += Seconds(floored - checked);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(LongScriptUser().Script().size());
    state.counters["same"] = same;
    state.counters["check_ms"] = checkSeconds / iterations * 1e3;
    state.counters["expected_ms"] = expectedSeconds / iterations * 1e3;
    state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
    state.counters["ratio"] = checkSeconds / floorSeconds;
}

}  // namespace

BENCHMARK_CAPTURE(CheckOfALongScript, as_guided, Slip::None)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckOfALongScript, block_missing, Slip::MissingInTheMiddle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckOfALongScript, block_moved_to_the_end, Slip::MovedToTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckOfALongScript, block_twice, Slip::PastedTwice)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckOfALongScript, lines_shuffled, Slip::Shuffled)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
