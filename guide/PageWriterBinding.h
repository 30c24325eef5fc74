#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "GuideState.h"
#include "PageWriterId.h"

// A page writer is given either the page file's path, and opens the file
// itself, or the file the router has opened, which it closes. Writers of
// pages without an object number ignore n. The result tells whether the
// page was written; the router goes on either way.
using PathPageWriter = bool (*)(const std::string& path, std::int32_t n, const GuideState& state);
using FilePageWriter = bool (*)(std::FILE* file, std::int32_t n, const GuideState& state);

// Exactly one of the two is set for a bound writer.
struct PageWriter {
    PathPageWriter byPath = nullptr;
    FilePageWriter byFile = nullptr;
};

using PageWriterTable = std::array<PageWriter, kPageWriterCount>;
