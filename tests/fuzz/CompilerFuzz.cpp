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

// One include beside the script, so that the included declarations are
// reached; any other name is missing.
std::optional<std::string> ReadInclude(const std::string& name) {
    if (name == "sub.as")
        return std::string("#module\n#deffunc go int p\nreturn\n#global\n#const LIMIT 3\n#define PLUS +\n");
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    const std::int32_t lines = static_cast<std::int32_t>(std::count(source.begin(), source.end(), '\n')) + 1;
    MemoryBudget budget(256u << 20);
    const CompileOutput out = CompileSource(source, "Default.hsp", ReadInclude);
    Require(out.problems.empty() != out.object.empty());
    for (const Diagnostic& d : out.problems) {
        // A multi-line string or comment may be reported where it ends,
        // one past the last newline at most.
        Require(d.line >= 0 && d.line <= lines);
        Require(!FormatDiagnostic("Default.hsp", d).empty());
    }
    if (!out.object.empty())
        Require(ReadScript(out.object, "Default.hsp").has_value());
    return 0;
}
