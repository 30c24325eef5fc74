/*
 * Plays sounds through ALSA devices picked by name: one that discards, one that does not exist and
 * one that writes to a file. Playback goes on after PlaySoundAsync returns, so the tests sleep or
 * poll before judging the result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "Sound.h"

namespace {

PcmSound ShortTone() {
    PcmSound sound;
    sound.samples.assign(4410, 1000);
    return sound;
}

// Standard error of this process while `action` runs.
template <class Action>
std::string StandardErrorOf(Action action) {
    std::fflush(stderr);
    char path[] = "/tmp/lumo-sound-stderr-XXXXXX";
    const int capture = mkstemp(path);
    // Swapping the descriptor itself also catches what libraries write. The saved copy restores it
    // afterwards.
    const int saved = dup(2);
    dup2(capture, 2);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // Reads from offset 0, since writing left the file position at the end; a failed read gives an
    // empty string.
    std::string text(4096, '\0');
    text.resize(std::size_t(std::max<ssize_t>(0, pread(capture, text.data(), text.size(), 0))));
    close(capture);
    unlink(path);
    return text;
}

TEST(Sound, ReturnsAtOnceWhilePlaying) {
    const auto start = std::chrono::steady_clock::now();
    PlaySoundAsync(ShortTone(), "null");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    usleep(200000);
}

TEST(Sound, NoDeviceIsSilentAndQuiet) {
    const std::string said = StandardErrorOf([] {
        PlaySoundAsync(ShortTone(), "no_such_device");
        // The wait stays inside the captured action so that late complaints are caught too.
        usleep(300000);
    });
    EXPECT_EQ(said, "");
}

// A looped sound through ALSA to a device that writes what it is given to a
// file: the samples go round and round until StopSounds, and then no more.
TEST(Sound, ALoopGoesRoundOnTheDeviceUntilStopped) {
    char folder[] = "/tmp/lumo-sound-loop-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string file = std::string(folder) + "/played.raw";
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = 8000;
    // 400 distinct values, from -10000 to 9950, so a lost or doubled sample shows. One round is
    // 800 bytes.
    for (int i = 0; i < 400; ++i)
        sound->samples.push_back(static_cast<std::int16_t>(i * 50 - 10000));
    PlaySoundAsync(sound, Repeat::Loop, ("file:'" + file + "',raw").c_str());
    auto size = [&] {
        struct stat info {};
        // A file not yet created counts as empty, which keeps the polling below going.
        return stat(file.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (size() < 3 * 800 && std::chrono::steady_clock::now() < deadline)
        usleep(1000);
    StopSounds();
    // Lets samples already on their way reach the file before its size is taken as final.
    usleep(300000);
    const std::size_t stopped = size();
    usleep(300000);
    EXPECT_EQ(size(), stopped) << "nothing more after the stop";
    ASSERT_GE(stopped, 3u * 800) << "three rounds played";
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::vector<std::int16_t> played(stopped / 2);
    ASSERT_EQ(std::fread(played.data(), 2, played.size(), in), played.size());
    std::fclose(in);
    // The joint must have no gap: played[399] is 9950 and played[400] is -10000 again.
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], sound->samples[i % 400]) << "sample " << i;
    unlink(file.c_str());
    rmdir(folder);
}

}  // namespace
