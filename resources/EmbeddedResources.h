#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The images and the sound built into the program.

struct EmbeddedPng {
    int size;  // width (the icons are square)
    const unsigned char* bytes;
    std::size_t length;
};

struct EmbeddedWave {
    unsigned channels;
    unsigned sampleRate;
    const std::int16_t* samples;
    std::size_t sampleCount;
};

// The sizes of icon `id`, largest first; empty for an unknown id.
std::vector<EmbeddedPng> FindIcon(int id);
// The toolbar strip of toolbar `id`, or a null pointer.
const EmbeddedPng* FindToolbarStrip(int id);
// WAVE resource `id`, or a null pointer.
const EmbeddedWave* FindWave(int id);
