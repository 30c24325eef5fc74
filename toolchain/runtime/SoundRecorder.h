#pragma once
#include <memory>
#include <vector>

#include "Sound.h"

// The test mode's stand-in for the audio device. It plays the sounds it is
// given in step with the frames, as a device does in step with its clock:
// each frame it takes from every sound playing the samples that the frame's
// time holds, through the same cursor as the device's player, and keeps them.
class SoundRecorder {
public:
    void Start(std::shared_ptr<const PcmSound> sound, Repeat repeat);
    void StopAll();
    void Advance(double seconds);
    // What each sound started played, in the order they were started.
    const std::vector<PcmSound>& Recordings() const { return m_recordings; }

private:
    struct Playing {
        SoundCursor cursor;
        std::size_t recording;
        double seconds = 0;
        std::size_t frames = 0;
    };
    std::vector<PcmSound> m_recordings;
    std::vector<Playing> m_playing;
};
