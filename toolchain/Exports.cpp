// The 17 entry points of hspcmp.dll. Each takes four pointer-sized arguments
// and answers 0 for success; texts are code page 932 and handed over as
// addresses. README.md gives the meaning of every argument.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "Compiler.h"
#include "FitText.h"
#include "GameEnding.h"
#include "IncludesBeside.h"
#include "ObjectFile.h"
#include "RegularFile.h"
#include "RunFaultReport.h"
#include "Standalone.h"
#include "StartProgram.h"

#define HSPCMP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kFailed = 1;
constexpr std::int32_t kNotSupported = 2;
// The size of the buffer hsc3_getruntime fills, the run-time name's limit.
constexpr std::size_t kRuntimeBufferSize = 256;
constexpr char kStartObject[] = "start.ax";
// The object the run-time program runs when its command line names none.
constexpr char kRunObject[] = "obj";
constexpr char kExecutable[] = "hsptmp.exe";
constexpr char kDefaultRuntime[] = "hsp3.exe";
constexpr char kVersion[] = "LumoStudio HSP 3 compiler 0.4 (object format 1)";
// How long the game that is still running may take to close when a newer run
// starts; the caller's window waits that long at most.
constexpr std::chrono::milliseconds kCloseGrace{1000};

struct LibraryState {
    std::string source;
    std::string reference;
    std::string object = "obj";
    std::vector<std::string> messages;
    // The program the last run started: one game at a time.
    StartedProgram game;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

const char* Text(std::intptr_t address) { return reinterpret_cast<const char*>(address); }

// A script, a file it includes or an object is a few megabytes at most; the
// bound keeps a name such as a device's from being read for ever, and a
// FIFO or a folder is refused before a byte is read.
constexpr std::size_t kMaxReadBytes = 256u << 20;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    FileBytes file = ReadRegularFile(path.string(), kMaxReadBytes);
    if (file.status != FileRead::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

// Copies a text into a caller's buffer of the given size, cut to fit
// between two characters.
std::int32_t CopyOut(const std::string& text, std::intptr_t buffer, std::intptr_t size) {
    if (!buffer || size <= 0)
        return kFailed;
    const std::size_t n = FittingLength(text, static_cast<std::size_t>(size) - 1);
    char* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return kOk;
}

std::int32_t SetName(std::string& name, std::intptr_t text) {
    if (!text)
        return kFailed;
    name = Text(text);
    return kOk;
}

std::optional<ObjectCode> ReadObjectFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadFile(path);
    return bytes ? ReadObject(*bytes) : std::nullopt;
}

// The run-time program an object asks for, as a file name; empty when it
// names none.
std::string RuntimeNameOf(const ObjectCode& object) {
    std::string name = object.runtime;
    if (!name.empty() && name.find('.') == std::string::npos)
        name += ".exe";
    return name;
}

void Tell(const Diagnostic& problem) {
    LibraryState& s = State();
    s.messages.push_back(FormatDiagnostic(s.reference.empty() ? s.source : s.reference, problem));
}

}  // namespace

// p2: the source file's path.
HSPCMP_EXPORT std::int32_t hsc_ini(std::intptr_t, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    return SetName(State().source, p2);
}

// p2: the name messages give the source.
HSPCMP_EXPORT std::int32_t hsc_refname(std::intptr_t, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    return SetName(State().reference, p2);
}

// p2: the object file to write, in the current folder.
HSPCMP_EXPORT std::int32_t hsc_objname(std::intptr_t, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    return SetName(State().object, p2);
}

// The arguments make no difference: every compile checks the whole script
// and writes the same object.
HSPCMP_EXPORT std::int32_t hsc_comp(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
    LibraryState& s = State();
    // A compile that succeeds keeps its warnings, which nobody may have
    // read: they are not to stand among the next compile's messages.
    s.messages.clear();
    const std::filesystem::path sourcePath = s.source;
    const std::optional<std::string> source = ReadFile(sourcePath);
    if (!source) {
        Tell(Diagnostic{0, Problem::SourceNotReadable, {s.source}});
        return kFailed;
    }
    const CompileOutput out =
        CompileSource(*source, s.reference.empty() ? s.source : s.reference, IncludesBeside(sourcePath.parent_path().string()));
    for (const Diagnostic& problem : out.problems)
        Tell(problem);
    if (!out.problems.empty())
        return kFailed;
    for (const Diagnostic& warning : out.warnings)
        Tell(warning);
    std::ofstream file(s.object, std::ios::binary | std::ios::trunc);
    file.write(out.object.data(), static_cast<std::streamsize>(out.object.size()));
    file.close();
    if (!file) {
        Tell(Diagnostic{0, Problem::ObjectNotWritten, {s.object}});
        return kFailed;
    }
    return kOk;
}

// p1: a buffer, p2: its size. Every message kept so far, each ending in CR LF.
HSPCMP_EXPORT std::int32_t hsc_getmes(std::intptr_t p1, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    std::string all;
    for (const std::string& message : State().messages)
        all += message + "\r\n";
    return CopyOut(all, p1, p2);
}

HSPCMP_EXPORT std::int32_t hsc_clrmes(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
    State().messages.clear();
    return kOk;
}

// p1: a buffer, p2: its size.
HSPCMP_EXPORT std::int32_t hsc_ver(std::intptr_t p1, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    return CopyOut(kVersion, p1, p2);
}

HSPCMP_EXPORT std::int32_t hsc_bye(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
    State() = LibraryState();
    return kOk;
}

// p1: a buffer of 256 bytes, p2: the object file. Fills in the run-time
// program the object asks for, as a file name; leaves the buffer alone when
// the object names none or cannot be read.
HSPCMP_EXPORT std::int32_t hsc3_getruntime(std::intptr_t p1, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    if (!p1 || !p2)
        return kFailed;
    const std::optional<ObjectCode> object = ReadObjectFile(Text(p2));
    if (!object)
        return kFailed;
    const std::string name = RuntimeNameOf(*object);
    if (name.empty())
        return kOk;
    if (name.size() >= kRuntimeBufferSize)
        return kFailed;
    return CopyOut(name, p1, kRuntimeBufferSize);
}

// p1: the command line, "\"program\" arguments". A run that can start ends
// the program the previous run started, if it still runs.
HSPCMP_EXPORT std::int32_t hsc3_run(std::intptr_t p1, std::intptr_t, std::intptr_t, std::intptr_t) {
    if (!p1)
        return kFailed;
    const std::vector<std::string> words = SplitCommandLine(Text(p1));
    if (words.empty() || !IsStartable(words[0]))
        return kFailed;
    LibraryState& s = State();
    s.game.End(kCloseGrace);
    // The game before is over: a fault it reported is no news to this run.
    const std::string object = words.size() > 1 ? words[1] : kRunObject;
    const std::string report = RunFaultReportPath(object);
    std::remove(report.c_str());
    // A game that crashes cannot tell of it: its watcher does, in the
    // report's own form, naming the script as the compiler's messages do.
    const std::string script = s.reference.empty() ? s.source : s.reference;
    std::optional<StartedProgram> started =
        StartProgram(words, {report, [&](const ProgramEnding& ending) { return GameEndingReport(script, ending); },
                             RunSilenceNotePath(object)});
    if (!started)
        return kFailed;
    s.game = std::move(*started);
    return kOk;
}

// p2: a path in the program's folder (its name is the project's, unused).
// Makes "hsptmp.exe" in the current folder from "start.ax": the run-time
// program of the program's folder with the object appended, so that it
// runs by itself wherever it is copied.
HSPCMP_EXPORT std::int32_t hsc3_make(std::intptr_t, std::intptr_t p2, std::intptr_t, std::intptr_t) {
    if (!p2)
        return kFailed;
    const std::filesystem::path folder = std::filesystem::path(Text(p2)).parent_path();
    const std::optional<ObjectCode> object = ReadObjectFile(kStartObject);
    const std::string runtime = object && !RuntimeNameOf(*object).empty() ? RuntimeNameOf(*object) : kDefaultRuntime;
    if (!object || !MakeStandaloneExecutable((folder / runtime).string(), kStartObject, kExecutable)) {
        Tell(Diagnostic{0, Problem::ExecutableNotMade, {kExecutable}});
        return kFailed;
    }
    return kOk;
}
HSPCMP_EXPORT std::int32_t hsc3_getsym(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) { return kNotSupported; }
HSPCMP_EXPORT std::int32_t pack_ini(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) { return kNotSupported; }
HSPCMP_EXPORT std::int32_t pack_make(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) { return kNotSupported; }
HSPCMP_EXPORT std::int32_t pack_exe(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) { return kNotSupported; }
HSPCMP_EXPORT std::int32_t pack_opt(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) { return kNotSupported; }
HSPCMP_EXPORT std::int32_t pack_rt(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) { return kNotSupported; }
