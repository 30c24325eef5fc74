#pragma once
#include <cstdint>

// What the user is asked to do at the arrow. Stored as a plain integer in a
// step, so values outside these three can be met (the margin paints them
// yellow).
enum EditMode : std::int32_t {
    EditInsert = 0,   // red: paste the fragment at the arrow's line
    EditReplace = 1,  // green: rewrite the marked lines or replace them
    EditDelete = 2,   // blue: delete the marked lines
};
