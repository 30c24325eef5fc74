#pragma once
#include <memory>
#include <string>

#include "RegularFile.h"
#include "Sound.h"

// A sound file as mmload reads it: a WAVE file (8- or 16-bit PCM) or an
// MP3, known by their content. The file is read whole, no larger than
// kMaxSoundFileBytes, and decoded to no more than kMaxSoundSamples samples
// (about six minutes of CD stereo).
inline constexpr std::size_t kMaxSoundFileBytes = 32u << 20;
inline constexpr std::size_t kMaxSoundSamples = 32u << 20;

struct SoundFile {
    // Read, or why not; TooLarge also for samples past the limit.
    FileRead status = FileRead::Missing;
    // Null for a file read whole in another format: it plays nothing.
    std::shared_ptr<const PcmSound> sound;
};

SoundFile ReadSoundFile(const std::string& localPath);
