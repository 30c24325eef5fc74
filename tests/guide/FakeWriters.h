#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PageTable.h"

// The guide's page table with writers that record their calls and make a
// marker page, so that tests see what reached disk. The template keeps
// having no writer.
struct WriterCall {
    StepType step;  // the latest step when the writer ran
    std::int32_t number;
    std::size_t historySize;  // steps recorded when the writer ran
};

struct FakeWriterLog {
    std::vector<WriterCall> calls;
    bool fail = false;  // make no page
};

extern FakeWriterLog g_fakeWriters;

inline constexpr char kFakePageText[] = "fake page\r\n";

const PageTable& FakePageTable();
