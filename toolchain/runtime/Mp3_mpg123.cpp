/*
 * Decodes a whole MP3 held in memory into 16-bit samples with libmpg123's feed mode. All the bytes
 * are fed at once, then a loop reads blocks until the decoder reports something other than samples
 * or a new format.
 */
#include "Mp3.h"

#include <mpg123.h>

#include <memory>
#include <mutex>

std::optional<PcmSound> DecodeMp3(const std::string& bytes, std::size_t maxSamples, bool& tooLong) {
    tooLong = false;
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int error = MPG123_OK;
    // The deleter frees the handle on each return below.
    const std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> decoder(mpg123_new(nullptr, &error), mpg123_delete);
    if (!decoder)
        return std::nullopt;
    mpg123_handle* mh = decoder.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // 16-bit samples whatever the rate and channels; the device takes them as they are.
    mpg123_format_none(mh);
    // Signed 16-bit is the one encoding allowed, at each rate the library lists, so that the reads
    // below can fill an int16_t buffer directly.
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK)
        return std::nullopt;

    PcmSound sound;
    bool haveFormat = false;
    std::int16_t buffer[16384];
    for (;;) {
        std::size_t done = 0;
        const int status = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            // The format is reported before the samples that use it. On a later change the loop
            // ends and keeps what was decoded so far.
            mpg123_getformat(mh, &rate, &channels, &encoding);
            // A stream that changes its format half way is not one sound.
            if (haveFormat && (sound.sampleRate != unsigned(rate) || sound.channels != unsigned(channels)))
                break;
            sound.sampleRate = unsigned(rate);
            sound.channels = unsigned(channels);
            haveFormat = true;
        }
        // done counts bytes, two to a sample. The limit counts the samples of both channels: a
        // second of stereo at 44100 Hz takes 88200.
        const std::size_t samples = done / 2;
        if (sound.samples.size() + samples > maxSamples) {
            tooLong = true;
            return std::nullopt;
        }
        // Added before the status is looked at, because the last read may bring samples together
        // with its end status.
        sound.samples.insert(sound.samples.end(), buffer, buffer + samples);
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT)
            break;  // the end of the bytes fed (NEED_MORE), the stream's end, or damage
    }
    if (!haveFormat || sound.Frames() == 0)
        return std::nullopt;
    sound.samples.resize(sound.Frames() * sound.channels);
    return sound;
}
