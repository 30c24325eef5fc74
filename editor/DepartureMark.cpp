/*
 * Drops the departure marks already there before adding the new one, so repeated calls never pile
 * them up.
 */
#include "DepartureMark.h"

#include <algorithm>

LineMarks WithDepartureMark(LineMarks marks, std::optional<std::int32_t> line) {
    marks.erase(std::remove_if(marks.begin(), marks.end(), [](const LineMark& m) { return m.kind == LineMarkKind::Departure; }),
                marks.end());
    if (line)
        marks.push_back({*line, LineMarkKind::Departure});
    return marks;
}
