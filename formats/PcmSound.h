#pragma once
#include <cstdint>
#include <vector>

// Mono or interleaved 16-bit PCM samples with their format.
struct PcmSound {
    unsigned channels = 1;
    unsigned sampleRate = 44100;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};
