#pragma once
#include <cstdint>

#include "StepType.h"

// The arguments a page's visit records, as the router's table gives them:
// the newest object or the page's own number, the edit mode and the line count.
struct StepArguments {
    bool newest;
    std::int32_t mode;
    std::int32_t lineCount;
};

StepArguments ArgumentsOf(StepType type);
