#pragma once
#include <cstddef>

// A limit on the memory one fuzz run may hold. Every allocation of the
// program goes through it; past the limit, new throws std::bad_alloc as it
// would on a machine that has no more, so the run ends the way such a
// machine ends it instead of eating the fuzzer's memory.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;
};
