/*
 * Encodes a whole recording in one pass through LAME. The order is fixed: settings come before
 * lame_init_params, the flush follows the encoding, and the Info tag is fetched after the flush. A
 * failure reported by LAME at a checked step ends in an empty optional.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>

std::optional<std::string> EncodeMp3(const std::vector<std::int16_t>& interleaved, unsigned channels, unsigned sampleRate) {
    // The deleter closes the encoder on the early returns too.
    const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame || channels < 1 || channels > 2)
        return std::nullopt;
    lame_set_num_channels(lame.get(), int(channels));
    lame_set_in_samplerate(lame.get(), int(sampleRate));
    lame_set_mode(lame.get(), channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), 160);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        return std::nullopt;

    // A frame here is one sample per channel, which is the count LAME expects.
    const std::size_t frames = interleaved.size() / channels;
    // Room for LAME's worst case: 44100 frames give 44100 + 11025 + 7200 = 62325 bytes.
    std::vector<unsigned char> buffer(frames + frames / 4 + 7200);
    std::vector<std::int16_t> samples(interleaved);  // LAME takes the samples by a pointer to non-const
    const int encoded = channels == 2
        ? lame_encode_buffer_interleaved(lame.get(), samples.data(), int(frames), buffer.data(), int(buffer.size()))
        : lame_encode_buffer(lame.get(), samples.data(), samples.data(), int(frames), buffer.data(), int(buffer.size()));
    if (encoded < 0)
        return std::nullopt;
    // Samples still held inside the encoder come out here, placed after the bytes already written.
    const int flushed = lame_encode_flush(lame.get(), buffer.data() + encoded, int(buffer.size()) - encoded);
    if (flushed < 0)
        return std::nullopt;
    std::string mp3(reinterpret_cast<const char*>(buffer.data()), std::size_t(encoded + flushed));
    // The first frame was left empty for the Info tag, which is known only now.
    std::vector<unsigned char> tag(mp3.size());
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > mp3.size())
        return std::nullopt;
    // Replaces exactly as many bytes as the tag has, so the following frames keep their places.
    mp3.replace(0, tagSize, reinterpret_cast<const char*>(tag.data()), tagSize);
    return mp3;
}
