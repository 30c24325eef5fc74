#pragma once
#include <cstddef>

// The run-time program holds no more than a limit of memory: a script that
// doubles a string for ever, or fills a buffer it sized past reason, meets
// "メモリの確保ができませんでした" at its line (the interpreter's fault for a
// failed allocation) long before the system runs out and kills the program
// or the desktop around it. Every allocation through operator new counts:
// variables, strings, notes, buffers and images are all held that way.
void LimitMemory(std::size_t bytes);
// What the program holds through operator new now.
std::size_t MemoryHeld();
