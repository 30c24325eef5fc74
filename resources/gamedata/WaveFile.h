#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A RIFF WAVE file of 16-bit PCM samples (interleaved when stereo).
std::string WaveFile(const std::vector<std::int16_t>& samples, unsigned channels, unsigned sampleRate);
