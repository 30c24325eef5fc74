#pragma once
#include <cstddef>
#include <string>

#include "Utf8Text.h"

// The most characters the script may hold; a CR LF line end counts as two.
constexpr std::size_t kScriptTextLimit = 1048575;

// The part of an insertion that still fits beside the characters already
// held, cut at a character boundary.
std::string FitInsertion(const std::string& utf8Insertion, std::size_t charactersHeld,
                         std::size_t limit = kScriptTextLimit);
