// hsc_comp of the real hspcmp.dll on generated scripts of 10 KB, 100 KB and
// 1 MB: the guide's kind of code, repeated, with labels, loops, blocks and a
// module. Floor: reading the same script file, which the compiler must do.
// MB_per_s is the script's megabytes compiled in a second. Beside it, the
// editor's check as the user types on the guided game's script: the
// compile in memory and its problems placed on the editor's lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "DynamicLibrary.h"
#include "GeneratedScript.h"
#include "GuidedGame.h"
#include "HspEntryPoints.h"
#include "IncludesBeside.h"
#include "TypedProblems.h"

namespace {

std::string FileBytes(const char* path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char buffer[65536];
        // Only the n bytes just read are appended, as the last chunk is usually short: a
        // 100000-byte file comes as 65536 and then 34464 bytes. A file that can't be opened gives
        // an empty string.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void HscComp(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hsc-comp-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The script, reference and object names below are relative, so the process has to stand in
    // this folder while compiling.
    std::filesystem::current_path(folder);
    const std::string script = GeneratedScript(static_cast<std::size_t>(state.range(0)));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the compiler opens it.
    std::ofstream("hsptmp", std::ios::binary) << script;

    const auto library = LoadDynamicLibrary(std::string(LUMO_APP_DIR) + "/hspcmp.dll");
    if (!library) {
        state.SkipWithError("hspcmp.dll not built");
        return;
    }
    // The symbol is looked up on every call, so four lookups fall within each timed compile.
    auto entry = [&](HspEntry e) { return reinterpret_cast<HspEntryPoint>(library->FindSymbol(HspEntrySymbol(e))); };
    // The names are passed as integer addresses, which keep nothing alive, so these strings must
    // outlast the loop.
    std::string source = "hsptmp", reference = "Default.hsp", object = "obj";
    auto address = [](std::string& s) { return reinterpret_cast<std::intptr_t>(s.data()); };
    double compileSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        entry(HspEntry::hsc_ini)(0, address(source), 0, 0);
        entry(HspEntry::hsc_refname)(0, address(reference), 0, 0);
        entry(HspEntry::hsc_objname)(0, address(object), 0, 0);
        // A nonzero result counts as failure. Breaking out instead of returning still reaches the
        // hsc_bye call and the folder's removal below.
        if (entry(HspEntry::hsc_comp)(1, 0, 0, 0) != 0) {
            state.SkipWithError("the generated script did not compile");
            break;
        }
        const auto compiled = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FileBytes("hsptmp"));
        const auto read = std::chrono::steady_clock::now();
        // Only the span from hsc_ini to the end of hsc_comp is reported; the floor's read comes
        // after it and stays out of the benchmark's time.
        state.SetIterationTime(Seconds(compiled - start));
        compileSeconds += Seconds(compiled - start);
        floorSeconds += Seconds(read - compiled);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
    state.counters["script_bytes"] = static_cast<double>(script.size());
    state.counters["floor_us"] = floorSeconds / static_cast<double>(state.iterations()) * 1e6;
    // Both sums cover the same rounds, so they divide without averaging first.
    state.counters["ratio"] = compileSeconds / floorSeconds;
    // Megabytes here are decimal: a script of 1000000 bytes compiled 10 times in 0.5 s gives 20.
    state.counters["MB_per_s"] = static_cast<double>(script.size()) * static_cast<double>(state.iterations()) / compileSeconds / 1e6;
    entry(HspEntry::hsc_bye)(0, 0, 0, 0);
    // Steps out of the folder before deleting it, so that the process isn't left in a directory
    // that no longer exists.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
}

// The whole check, as the editor's worker runs it, with the files the
// script includes read from the program's working folder.
void TypingCheckOfTheGuidedGame(benchmark::State& state) {
    const std::string script = GuidedGameScript();
    const IncludeReader beside = IncludesBeside(std::string(LUMO_APP_DIR) + "/Default");
    for (auto _ : state) {
        const TypedProblems found = CheckTypedScript(script, beside);
        if (!found.first.empty()) {
            state.SkipWithError(("the guided game has a problem: " + found.first).c_str());
            break;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["script_bytes"] = static_cast<double>(script.size());
}

}  // namespace

BENCHMARK(TypingCheckOfTheGuidedGame)->Unit(benchmark::kMillisecond);
BENCHMARK(HscComp)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
