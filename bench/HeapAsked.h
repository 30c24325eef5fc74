#pragma once
#include <cstddef>

// The bytes asked of the heap through operator new since the program
// started, so that what a structure holds can be told apart from the
// allocator's own bookkeeping and the freed blocks it keeps at hand.
std::size_t HeapBytesAsked();
