#pragma once
#include <cstdint>
#include <vector>

// Mono or interleaved 16-bit PCM samples with their format.
struct PcmSound {
    unsigned channels = 1;
    unsigned sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

// Starts playing the sound on the audio device and returns at once. The
// playback owns its copy of the samples. Where no device can be opened the
// sound is silently not played; nothing is printed.
void PlaySoundAsync(PcmSound sound, const char* device = "default");
