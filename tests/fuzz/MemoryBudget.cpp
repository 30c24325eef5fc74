/*
 * Replaces the global new and delete with versions that count the bytes held and throw once a
 * request would pass a limit. Constructing a MemoryBudget sets the limit and destroying it lifts
 * the limit again.
 */
#include "MemoryBudget.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_limit{static_cast<std::size_t>(-1)};

void* Take(std::size_t size) {
    if (g_held.load(std::memory_order_relaxed) + size > g_limit.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    // new must return a non-null pointer even for size 0, which malloc(0) need not do.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    g_held.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    return p;
}

void Give(void* p) noexcept {
    if (!p)
        return;
    // Must come before free, and must subtract the same usable size that Take added.
    g_held.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

// Starts from what is held already, so earlier allocations do not use up the budget.
MemoryBudget::MemoryBudget(std::size_t bytes) { g_limit = g_held + bytes; }
MemoryBudget::~MemoryBudget() { g_limit = static_cast<std::size_t>(-1); }

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
