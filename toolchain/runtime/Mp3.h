#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "Sound.h"

// The samples of an MPEG audio file (MP3), decoded by libmpg123 as 16-bit
// PCM at the file's own rate, with the encoder's delay and padding taken off
// where the file says them, so that a loop closes without a gap. Nothing
// when the bytes hold no MPEG audio. `tooLong` is set, and nothing answered,
// when the samples would pass `maxSamples`.
std::optional<PcmSound> DecodeMp3(const std::string& bytes, std::size_t maxSamples, bool& tooLong);
