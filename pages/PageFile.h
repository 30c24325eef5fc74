#pragma once
#include <cstdint>
#include <cstdio>

#include "BodyLine.h"

class GuideState;

// Builds the whole page first, then writes it into a file opened for it,
// which it leaves open. False, with nothing written, for a null file and a
// page that cannot be encoded; false too when not all of it went into the
// file.
bool WritePageFile(std::FILE* file, PageBody body, std::int32_t n, const GuideState& state);
