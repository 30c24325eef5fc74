#pragma once
#include <cstdint>
#include <vector>

// The copy sound: two soft bell strikes, a sixth apart, ringing out.
constexpr unsigned kChimeSampleRate = 44100;
constexpr std::size_t kChimeSampleCount = 54368;  // 108 736 bytes of mono 16-bit PCM

std::vector<std::int16_t> SynthesiseChime();
