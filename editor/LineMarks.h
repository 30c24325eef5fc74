#pragma once
#include <cstdint>
#include <vector>

// Why a line's number is marked in the margin, apart from the guide's arrow:
// a line the compiler or the running game failed at, or the line where the
// script departs from what the guide led to. Each kind has a look of its own
// so that neither is ever taken for the other or for the arrow.
enum class LineMarkKind { CompileError, Departure };

struct LineMark {
    std::int32_t line = 0;  // 0-based editor line
    LineMarkKind kind = LineMarkKind::CompileError;
};

using LineMarks = std::vector<LineMark>;
