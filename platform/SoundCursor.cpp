/*
 * Copies frames from a shared sound into the caller's buffer and keeps its place between calls, so
 * each Take carries on where the last one stopped.
 */
#include "Sound.h"

#include <algorithm>

// A null or empty sound starts out finished, which keeps Take from dereferencing null or looping
// forever over no frames.
SoundCursor::SoundCursor(std::shared_ptr<const PcmSound> sound, Repeat repeat)
    : m_sound(std::move(sound)), m_repeat(repeat), m_finished(!m_sound || m_sound->Frames() == 0) {}

std::size_t SoundCursor::Take(std::size_t frames, std::vector<std::int16_t>& out) {
    std::size_t taken = 0;
    const std::size_t length = m_finished ? 0 : m_sound->Frames();
    while (taken < frames && !m_finished) {
        const std::size_t n = std::min(frames - taken, length - m_frame);
        const auto from = m_sound->samples.begin() + static_cast<std::ptrdiff_t>(m_frame * m_sound->channels);
        out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(n * m_sound->channels));
        taken += n;
        m_frame += n;
        // With 10 frames looped, Take(25) copies 10, 10 and 5 and leaves m_frame at 5; a single
        // play stops after the first 10.
        if (m_frame == length) {
            m_frame = 0;
            m_finished = m_repeat == Repeat::Once;
        }
    }
    return taken;
}

bool SoundCursor::Finished() const { return m_finished; }
