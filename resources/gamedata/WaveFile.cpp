/*
 * Builds a whole PCM WAVE file in memory, a 44-byte header followed by the samples, with every
 * number little-endian whatever the host's byte order.
 */
#include "WaveFile.h"

namespace {

std::string Little(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

}  // namespace

std::string WaveFile(const std::vector<std::int16_t>& samples, unsigned channels, unsigned sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 8 bytes of samples give 44.
    std::string wav = "RIFF" + Little(36 + dataBytes, 4) + "WAVEfmt " + Little(16, 4) + Little(1, 2) + Little(channels, 2) +
                      Little(sampleRate, 4) + Little(sampleRate * channels * 2, 4) + Little(channels * 2, 2) + Little(16, 2) +
                      "data" + Little(dataBytes, 4);
    for (std::int16_t s : samples)
        wav += Little(static_cast<std::uint16_t>(s), 2);
    return wav;
}
