#pragma once
#include <cstdint>
#include <vector>

// The sound of a catch: two quick bright notes going up, a quarter of a
// second in all, so that a script that waits for it hardly pauses.
constexpr unsigned kCatchSampleRate = 22050;

// Mono 16-bit samples; the last one is silent.
std::vector<std::int16_t> SynthesiseCatch();
