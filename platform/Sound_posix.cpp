#include "Sound.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Every sound started remembers the count at its start; StopSounds moves it on.
std::atomic<unsigned> g_generation{0};

// ALSA reports a missing device on standard error unless told otherwise;
// a program without sound is normal here and needs no message.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void Play(SoundCursor cursor, const std::string& device, unsigned generation) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    constexpr unsigned kLatencyMicroseconds = 100000;
    const PcmSound& sound = cursor.Sound();
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels,
                           sound.sampleRate, 1, kLatencyMicroseconds) == 0) {
        // Pieces of a twentieth of a second, so that a stop is heard soon.
        const std::size_t piece = std::max(1u, sound.sampleRate / 20);
        std::vector<std::int16_t> samples;
        bool stopped = false;
        while (!cursor.Finished() && !stopped) {
            samples.clear();
            cursor.Take(piece, samples);
            const std::int16_t* next = samples.data();
            snd_pcm_uframes_t left = samples.size() / sound.channels;
            while (left > 0 && !stopped) {
                snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
                if (written < 0) written = snd_pcm_recover(pcm, int(written), 1);
                if (written < 0) {
                    stopped = true;
                    break;
                }
                next += written * sound.channels;
                left -= snd_pcm_uframes_t(written);
                stopped = g_generation.load() != generation;
            }
        }
        if (stopped)
            snd_pcm_drop(pcm);
        else
            snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
}

}  // namespace

void PlaySoundAsync(std::shared_ptr<const PcmSound> sound, Repeat repeat, const char* device) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
    if (!sound || sound->channels == 0 || sound->Frames() == 0) return;
    std::thread(Play, SoundCursor(std::move(sound), repeat), std::string(device), g_generation.load()).detach();
}

void PlaySoundAsync(PcmSound sound, const char* device) {
    PlaySoundAsync(std::make_shared<const PcmSound>(std::move(sound)), Repeat::Once, device);
}

void StopSounds() { ++g_generation; }
