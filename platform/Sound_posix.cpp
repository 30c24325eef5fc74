#include "Sound.h"

#include <alsa/asoundlib.h>

#include <mutex>
#include <string>
#include <thread>

namespace {

// ALSA reports a missing device on standard error unless told otherwise;
// a program without sound is normal here and needs no message.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void Play(const PcmSound& sound, const std::string& device) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    constexpr unsigned kLatencyMicroseconds = 100000;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels,
                           sound.sampleRate, 1, kLatencyMicroseconds) == 0) {
        const std::int16_t* next = sound.samples.data();
        snd_pcm_uframes_t left = sound.samples.size() / sound.channels;
        while (left > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
            if (written < 0) written = snd_pcm_recover(pcm, int(written), 1);
            if (written < 0) break;
            next += written * sound.channels;
            left -= snd_pcm_uframes_t(written);
        }
        snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
}

}  // namespace

void PlaySoundAsync(PcmSound sound, const char* device) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
    if (sound.channels == 0 || sound.samples.empty()) return;
    std::thread([sound = std::move(sound), device = std::string(device)] { Play(sound, device); }).detach();
}
