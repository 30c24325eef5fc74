#include "MemoryLimit.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement operators below are linked into the run-time program
// alone, never into a library, so that only the game is limited.
namespace {

std::atomic<std::size_t> g_limit{static_cast<std::size_t>(-1)};
std::atomic<std::size_t> g_held{0};

}  // namespace

void LimitMemory(std::size_t bytes) { g_limit.store(bytes, std::memory_order_relaxed); }

std::size_t MemoryHeld() { return g_held.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    // Refused before the system is asked, so that a request of gigabytes
    // never touches a page.
    const std::size_t limit = g_limit.load(std::memory_order_relaxed);
    const std::size_t held = g_held.load(std::memory_order_relaxed);
    if (held > limit || size > limit - held)
        throw std::bad_alloc();
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    g_held.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    return p;
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* p) noexcept {
    if (!p)
        return;
    g_held.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
