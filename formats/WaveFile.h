#pragma once
#include <optional>
#include <string>

#include "PcmSound.h"

// The samples of a RIFF WAVE file holding 8- or 16-bit PCM, one or two
// channels; nothing for any other file.
std::optional<PcmSound> DecodeWav(const std::string& bytes);
// A RIFF WAVE file of the sound's 16-bit samples.
std::string EncodeWav(const PcmSound& sound);
