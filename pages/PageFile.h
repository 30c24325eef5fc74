#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "BodyLine.h"

class GuideState;

// Both build the whole page first, then write it in one go, so a page that
// cannot be written leaves no half of itself behind.

// Opens the page file with "w+t" (created or emptied), writes the page and
// closes the file. False, with nothing created or changed, when the file
// cannot be opened or the page cannot be encoded.
bool WritePageFile(const std::string& path, PageBody body, std::int32_t n, const GuideState& state);

// Writes the page into a file the caller has opened, and closes it. False
// for a null file, and when the page cannot be encoded (the file is closed
// empty). Errors while writing are not detected.
bool WritePageFile(std::FILE* file, PageBody body, std::int32_t n, const GuideState& state);
