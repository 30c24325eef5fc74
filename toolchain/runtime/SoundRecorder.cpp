/*
 * Keeps one recording for each sound started and, as time advances, fills it from the sound's
 * cursor.
 */
#include "SoundRecorder.h"

#include <cmath>

void SoundRecorder::Start(std::shared_ptr<const PcmSound> sound, Repeat repeat) {
    m_recordings.push_back({sound->channels, sound->sampleRate, {}});
    // The sound is moved away here, so its channels and rate are read before.
    m_playing.push_back({SoundCursor(std::move(sound), repeat), m_recordings.size() - 1});
}

void SoundRecorder::StopAll() { m_playing.clear(); }

void SoundRecorder::Advance(double seconds) {
    for (auto p = m_playing.begin(); p != m_playing.end();) {
        PcmSound& r = m_recordings[p->recording];
        p->seconds += seconds;
        // Rounding the total time keeps errors from adding up: at 8000 Hz and 60 frames a second
        // the totals are 133, 267, 400.
        const auto due = static_cast<std::size_t>(std::llround(p->seconds * r.sampleRate));
        p->frames += p->cursor.Take(due - p->frames, r.samples);
        p = p->cursor.Finished() ? m_playing.erase(p) : p + 1;
    }
}
