#pragma once
#include <cstdint>
#include <string>

#include "BodyLine.h"

class GuideState;

// The whole text of a page, UTF-8 with "\n" line feeds: the opening lines,
// the body, the closing lines. `fragment` fills the body's fragment block
// as it stands: no "%d" is replaced in it and nothing is escaped.
std::string ComposePage(PageBody body, std::int32_t n, const GuideState& state, const std::string& fragment);

// "%d" replaced by the number in decimal.
std::string FillNumber(const char* text, std::int32_t number);

bool HasFragmentBlock(PageBody body);
