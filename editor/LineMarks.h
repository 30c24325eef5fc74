#pragma once
#include <algorithm>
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

// The marks with those of one kind put on `lines` instead; the other kind's
// stay as they are.
inline LineMarks WithMarksOfKind(LineMarks marks, LineMarkKind kind, const std::vector<std::int32_t>& lines) {
    marks.erase(std::remove_if(marks.begin(), marks.end(), [&](const LineMark& mark) { return mark.kind == kind; }),
                marks.end());
    for (const std::int32_t line : lines)
        marks.push_back({line, kind});
    return marks;
}
