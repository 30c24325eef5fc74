#pragma once
#include "PageTable.h"

// The guide's pages: which page name records which step, and which writer
// writes its page. The router, guide-replay, the tests and the benchmarks
// all read this one table.
const PageTable& GuidePageTable();
