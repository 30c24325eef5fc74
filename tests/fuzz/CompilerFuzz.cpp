// libFuzzer target: any text as a script through the compiler, checking
// what must hold for every input; every object it writes must be one the
// run-time program reads back.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "Compiler.h"
#include "MemoryBudget.h"
#include "ScriptSource.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// One include beside the script, so that the included code is reached;
// any other name is missing.
constexpr char kIncluded[] = "sub.as";
const std::string kIncludedText = "#module\n#deffunc go int p\nreturn\n#global\n#const LIMIT 3\n#define PLUS +\n";

std::optional<std::string> ReadInclude(const std::string& name) {
    if (name == kIncluded)
        return kIncludedText;
    return std::nullopt;
}

std::int32_t LinesOf(const std::string& text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    MemoryBudget budget(256u << 20);
    const CompileOutput out = CompileSource(source, "Default.hsp", ReadInclude);
    Require(out.problems.empty() != out.object.empty());
    Require(out.problems.empty() || out.warnings.empty());
    for (const std::vector<Diagnostic>* list : {&out.problems, &out.warnings})
        for (const Diagnostic& d : *list) {
            // Each line is the named file's own. A multi-line string or
            // comment may be reported where it ends, one past the last
            // newline at most.
            Require(d.file.empty() || d.file == kIncluded);
            Require(d.line >= 0 && d.line <= LinesOf(d.file.empty() ? source : kIncludedText));
            Require(!FormatDiagnostic("Default.hsp", d).empty());
        }
    if (!out.object.empty())
        Require(ReadScript(out.object, "Default.hsp").has_value());
    return 0;
}
