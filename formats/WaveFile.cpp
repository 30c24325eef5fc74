/*
 * Converts between RIFF WAVE bytes and 16-bit samples. Decoding walks the chunks in file order,
 * remembers the format fields and returns at the first data chunk; encoding writes a fixed 44-byte
 * header and the samples after it.
 */
#include "WaveFile.h"

#include <cstdint>

namespace {

std::uint32_t Little(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // Goes from the last byte down, as the lowest comes first: 44 AC in hex gives 0xAC44, 44100.
    for (int i = bytes; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::optional<PcmSound> DecodeWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    unsigned format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap here as the loop has checked that the chunk's
        // head fits.
        if (size > bytes.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            format = Little(bytes, body, 2);
            channels = Little(bytes, body + 2, 2);
            rate = Little(bytes, body + 4, 4);
            bits = Little(bytes, body + 14, 2);
        } else if (id == "data") {
            // Samples that come before any format chunk fail here, as the format is still 0.
            if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 || rate > 384000)
                return std::nullopt;
            PcmSound sound;
            sound.channels = channels;
            sound.sampleRate = rate;
            const std::size_t step = bits / 8;
            // An odd last byte of 16-bit data is left out. 8-bit samples are unsigned around 128,
            // so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            for (std::size_t i = 0; i + step <= size; i += step)
                sound.samples.push_back(bits == 16 ? static_cast<std::int16_t>(Little(bytes, body + i, 2))
                                                   : static_cast<std::int16_t>((static_cast<int>(static_cast<unsigned char>(bytes[body + i])) - 128) * 256));
            // Drops an unfinished frame: 5 samples in two channels become 4.
            sound.samples.resize(sound.samples.size() / channels * channels);
            return sound;
        }
        // Chunks are padded to an even size: one at 12 with 5 bytes is followed by one at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::string EncodeWav(const PcmSound& sound) {
    auto little = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44. Stereo at 44100 gives
    // 176400 bytes a second and 4 a frame.
    std::string wav = "RIFF" + little(36 + dataBytes, 4) + "WAVEfmt " + little(16, 4) + little(1, 2) +
                      little(sound.channels, 2) + little(sound.sampleRate, 4) +
                      little(sound.sampleRate * sound.channels * 2, 4) + little(sound.channels * 2, 2) + little(16, 2) +
                      "data" + little(dataBytes, 4);
    wav.reserve(wav.size() + dataBytes);
    for (std::int16_t s : sound.samples)
        wav += little(static_cast<std::uint16_t>(s), 2);
    return wav;
}
