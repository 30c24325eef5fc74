#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>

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
    const int saved = dup(2);
    dup2(capture, 2);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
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
        usleep(300000);
    });
    EXPECT_EQ(said, "");
}

}  // namespace
