#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "PcmSound.h"

enum class Repeat { Once, Loop };

// Where a playing sound has got to: hands out the frames that come next,
// from the start again after the end when it loops. The player of the
// audio device and the test mode's stand-in both take their samples here.
class SoundCursor {
public:
    SoundCursor(std::shared_ptr<const PcmSound> sound, Repeat repeat);
    // Appends up to `frames` frames; fewer only at the end of a single play.
    // Answers the number of frames appended.
    std::size_t Take(std::size_t frames, std::vector<std::int16_t>& out);
    bool Finished() const;
    const PcmSound& Sound() const { return *m_sound; }

private:
    std::shared_ptr<const PcmSound> m_sound;
    Repeat m_repeat;
    std::size_t m_frame = 0;
    bool m_finished = false;
};

// Starts playing the sound on the audio device and returns at once. The
// playback owns its copy of the samples. Where no device can be opened the
// sound is silently not played; nothing is printed.
void PlaySoundAsync(PcmSound sound, const char* device = "default");
// The same for a sound that may be shared, once or in a loop until stopped.
void PlaySoundAsync(std::shared_ptr<const PcmSound> sound, Repeat repeat, const char* device = "default");
// Ends every sound started so far, loops included, within a tenth of a second.
void StopSounds();
