#pragma once
#include <cstdint>
#include <optional>

#include "LineMarks.h"

// The margin's marks with the script check's mark on `line`, or with none:
// the marks of the other kinds stay as they are.
LineMarks WithDepartureMark(LineMarks marks, std::optional<std::int32_t> line);
