#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "BodyLine.h"

class GuideState;

// The whole page file for a body: its frame, the body and the step's
// fragment, in the bytes the file holds. Nothing for a page that cannot be
// encoded.
std::optional<std::string> PageFileBytes(PageBody body, std::int32_t n, const GuideState& state);
