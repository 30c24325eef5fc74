/*
 * Synthesises a short two-note effect. The blips are summed into a floating-point wave whose end
 * is faded, and only then is the loudest sample known, so scaling to kPeak and conversion to 16
 * bits take a second pass.
 */
#include "CatchSound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLength = 0.25;
constexpr double kPeak = 0.7;

struct Blip {
    double start, frequency;
};

const Blip kBlips[] = {{0.0, 1318.51}, {0.07, 1975.53}};  // E6, B6

}  // namespace

std::vector<std::int16_t> SynthesiseCatch() {
    // 0.25 * 22050 = 5512.5, cut to 5512 samples.
    const auto count = static_cast<std::size_t>(kLength * kCatchSampleRate);
    std::vector<double> wave(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kCatchSampleRate;
        for (const Blip& b : kBlips) {
            const double local = t - b.start;
            if (local < 0)
                continue;
            const double phase = 2 * kPi * b.frequency * local;
            const double tone = std::sin(phase) + std::sin(3 * phase) / 4 + std::sin(2 * phase) / 6;
            // A 3 ms rise avoids a click at the note's start.
            wave[i] += tone * std::min(1.0, local / 0.003) * std::exp(-14 * local);
        }
        // Fades the last 20 ms, as the notes are still ringing there.
        wave[i] *= std::clamp((kLength - t - 1.0 / kCatchSampleRate) / 0.02, 0.0, 1.0);
    }
    // Starting above zero keeps the later division defined.
    double peak = 1e-9;
    for (double v : wave)
        peak = std::max(peak, std::fabs(v));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(wave[i] / peak * kPeak * 32767));
    return samples;
}
