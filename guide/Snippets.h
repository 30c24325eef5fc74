#pragma once
#include <cstdint>
#include <string>

#include "Snippet.h"
#include "StepType.h"

// The fragment of a step type, or null for the steps that have none.
const Snippet* FindSnippet(StepType type);

// The fragment of a step type with the placeholders filled for an object;
// empty for the steps that have none.
std::string FilledSnippet(StepType type, std::int32_t object, bool removeCarriageReturns);
