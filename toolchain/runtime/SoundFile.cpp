/*
 * Reads a file whole and decodes it by trial, as WAVE first and then as MP3, into a sound that can
 * be shared.
 */
#include "SoundFile.h"

#include "Mp3.h"
#include "WaveFile.h"

SoundFile ReadSoundFile(const std::string& localPath) {
    FileBytes file = ReadRegularFile(localPath, kMaxSoundFileBytes);
    SoundFile result;
    result.status = file.status;
    // A failed read passes its status on and leaves the sound null.
    if (file.status != FileRead::Read)
        return result;
    std::optional<PcmSound> sound = DecodeWav(file.bytes);
    if (!sound) {
        bool tooLong = false;
        sound = DecodeMp3(file.bytes, kMaxSoundSamples, tooLong);
        if (tooLong)
            result.status = FileRead::TooLarge;
    }
    if (sound)
        result.sound = std::make_shared<const PcmSound>(std::move(*sound));
    return result;
}
