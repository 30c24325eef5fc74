#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PageWriterBinding.h"

// Page writers that record their calls and, when asked, write a marker into
// the page file as a real writer would, so that tests see what reached disk.
struct WriterCall {
    PageWriterId writer;
    bool byFile;
    std::string path;  // empty for a writer given the file
    std::int32_t number;
    std::size_t historySize;  // steps recorded when the writer ran
};

struct FakeWriterLog {
    std::vector<WriterCall> calls;
    std::vector<std::string>* events = nullptr;  // shared with the host, to check the order
    bool writeFiles = false;
};

extern FakeWriterLog g_fakeWriters;

inline constexpr char kFakePageText[] = "fake page\r\n";

// Every writer in the form its rows ask for.
const PageWriterTable& FakePageWriters();
