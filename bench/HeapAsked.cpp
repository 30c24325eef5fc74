/*
 * Replaces the global operator new and delete to keep one running total of requested bytes. Memory
 * comes from malloc and returns through free; freeing subtracts nothing, so a caller takes the
 * difference of two readings to see what was asked in between.
 */
#include "HeapAsked.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of new and delete but the aligned ones is replaced, so that
// none of them pairs with another allocator's counterpart.
namespace {

std::atomic<std::size_t> g_asked{0};

void* Allocate(std::size_t size) noexcept {
    g_asked.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which AllocateOrThrow would take for exhausted memory, so an
    // empty request asks for one byte while adding 0 to the total.
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

std::size_t HeapBytesAsked() { return g_asked.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
