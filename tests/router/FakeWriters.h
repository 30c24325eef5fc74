#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PageWriterBinding.h"

// Page writers that record their calls and write a marker into the file the
// router hands them, so that tests see what reached disk. Every step has a
// page but the template's, as with the real writers.
struct WriterCall {
    StepType step;
    std::int32_t number;
    std::size_t historySize;  // steps recorded when the writer ran
};

struct FakeWriterLog {
    std::vector<WriterCall> calls;
    std::vector<std::string>* events = nullptr;  // shared with the host, to check the order
    bool fail = false;  // write the marker, then report that the page could not be written whole
};

extern FakeWriterLog g_fakeWriters;

inline constexpr char kFakePageText[] = "fake page\r\n";

const PageWriters& FakePageWriters();
