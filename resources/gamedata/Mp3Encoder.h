#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// MPEG-1 layer III at a constant 160 kbit/s, through LAME. The first frame
// carries LAME's Info tag with the encoder's delay and padding, so that a
// decoder that reads it gives back exactly the samples encoded (a loop then
// closes without a gap). Nothing when the encoder refuses.
std::optional<std::string> EncodeMp3(const std::vector<std::int16_t>& interleaved, unsigned channels, unsigned sampleRate);
