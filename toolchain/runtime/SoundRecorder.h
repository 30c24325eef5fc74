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
    struct Recording {
        unsigned channels = 1;
        unsigned sampleRate = 0;
        std::vector<std::int16_t> samples;  // what was played, in order
    };

    void Start(std::shared_ptr<const PcmSound> sound, Repeat repeat);
    void StopAll();
    void Advance(double seconds);
    // One a sound started, in the order they were.
    const std::vector<Recording>& Recordings() const { return m_recordings; }

private:
    struct Playing {
        SoundCursor cursor;
        std::size_t recording;
        double seconds = 0;
        std::size_t frames = 0;
    };
    std::vector<Recording> m_recordings;
    std::vector<Playing> m_playing;
};
