// Makes the guided game's data files, all of them our own: the music
// (synthesised, encoded as MP3), the catch sound and the ground mesh.
// Usage: game_data_generator <folder>
#include <fstream>
#include <iostream>
#include <string>

#include "CatchSound.h"
#include "GroundField.h"
#include "Mp3Encoder.h"
#include "Tune.h"
#include "WaveFile.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: game_data_generator <folder>\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const std::optional<std::string> music = EncodeMp3(SynthesiseTune(), kTuneChannels, kTuneSampleRate);
    if (!music) {
        std::cerr << "game_data_generator: the MP3 encoder refused the tune\n";
        return 1;
    }
    const bool written = WriteFile(folder + "Bgm.mp3", *music) &&
                         WriteFile(folder + "Catch.wav", EncodeWav(PcmSound{1, kCatchSampleRate, SynthesiseCatch()})) &&
                         WriteFile(folder + "Ground.mqo", GroundMqo());
    if (!written) {
        std::cerr << "game_data_generator: cannot write into " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
