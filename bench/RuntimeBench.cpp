// The run-time's own speed: a script run by the interpreter in process,
// compiled beforehand and started on a fresh machine outside the timing, so
// that only the run counts. Each beside a floor: the same work written in C,
// hidden from the optimiser only as much as keeps it from folding the loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Compiler.h"
#include "Interpreter.h"

namespace {

// No window and no clock: the script never waits, nothing asks it to quit.
class BenchHost : public Host {
public:
    void Present(const Machine&) override {}
    void Await(std::int32_t) override {}
    std::int32_t PaceFrames(std::int32_t framesPerSecond) override { return framesPerSecond; }
    bool KeyDown(int) override { return false; }
    void SetTitle(const std::string&) override {}
    void SetSize(int, int) override {}
    std::int32_t Dialog(const std::string&, std::int32_t, const std::string&) override { return 1; }
    void PlaySound(const std::shared_ptr<const PcmSound>&, Repeat) override {}
    void StopSounds() override {}
    bool QuitRequested() override { return false; }
    void WaitForClose() override {}
    void ReportError(const std::string&) override {}
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs the script once per iteration and reports the run's time; the floor
// runs once per iteration too, its time a counter beside the ratio.
template <typename Floor>
void RunScript(benchmark::State& state, const std::string& script, Floor floor) {
    const Program program = CompileProgram(script, "bench.hsp");
    double runSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        BenchHost host;
        Machine machine(host);
        Interpreter interpreter(program, machine);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<RuntimeError> fault = interpreter.Run();
        const auto ran = std::chrono::steady_clock::now();
        floor();
        const auto floored = std::chrono::steady_clock::now();
        if (fault) {
            state.SkipWithError("the script stopped with a fault");
            return;
        }
        state.SetIterationTime(Seconds(ran - start));
        runSeconds += Seconds(ran - start);
        floorSeconds += Seconds(floored - ran);
    }
    state.counters["floor_ms"] = floorSeconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio"] = runSeconds / floorSeconds;
}

// Ten million rounds of an int sum. The floor's count comes through a
// volatile, so the C loop cannot be worked out at compile time, and its sum
// is kept; in between it is an honest loop.
void TightLoop(benchmark::State& state) {
    RunScript(state, "repeat 10000000 : a += cnt*3\\7 : loop", [] {
        static volatile std::int32_t rounds = 10000000;
        const std::int32_t n = rounds;
        std::uint32_t a = 0;
        for (std::int32_t cnt = 0; cnt < n; ++cnt) {
            benchmark::DoNotOptimize(cnt);
            a += static_cast<std::uint32_t>(cnt * 3 % 7);
        }
        benchmark::DoNotOptimize(a);
    });
}

// A C function the optimiser may not inline, called through a pointer it
// cannot see.
[[gnu::noinline]] std::uint32_t Square(std::uint32_t x) { return x * x; }

// A million calls of a user function.
void UserFunctionCalls(benchmark::State& state) {
    RunScript(state, "#module\n#defcfunc sq int x\nreturn x*x\n#global\nrepeat 1000000 : s += sq(cnt) : loop", [] {
        static std::uint32_t (*volatile square)(std::uint32_t) = Square;
        std::uint32_t s = 0;
        for (std::uint32_t cnt = 0; cnt < 1000000; ++cnt)
            s += square(cnt);
        benchmark::DoNotOptimize(s);
    });
}

// A hundred thousand appends to one string, in the two ways a script writes
// them. Floor: the same appends to a std::string.
void StringAppends(benchmark::State& state) {
    const bool compound = state.range(0) == 0;
    const char* script = compound ? "s = \"\"\nrepeat 100000 : s += \"x\" : loop"
                                  : "s = \"\"\nrepeat 100000 : s = s + \"ab\" : loop";
    state.SetLabel(compound ? "s += \"x\"" : "s = s + \"ab\"");
    RunScript(state, script, [compound] {
        std::string s;
        for (int n = 0; n < 100000; ++n) {
            s += compound ? "x" : "ab";
            benchmark::DoNotOptimize(s.data());
        }
        benchmark::DoNotOptimize(s);
    });
}

}  // namespace

BENCHMARK(TightLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UserFunctionCalls)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StringAppends)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
