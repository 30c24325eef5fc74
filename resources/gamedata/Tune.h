#pragma once
#include <cstdint>
#include <vector>

// The guided game's background music: a cheerful tune of our own in C major
// (lead, arpeggio, bass and a light beat), twelve bars at 120 beats a minute.
// Notes that ring past the last bar are folded back onto the first, so the
// tune goes round without a seam when it is played in a loop.
constexpr unsigned kTuneSampleRate = 44100;
constexpr unsigned kTuneChannels = 2;
constexpr std::size_t kTuneFrames = 24 * kTuneSampleRate;  // 24 s

// Interleaved stereo 16-bit samples, kTuneFrames frames.
std::vector<std::int16_t> SynthesiseTune();
