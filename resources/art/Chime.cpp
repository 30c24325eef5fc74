#include "Chime.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio;  // to the strike's fundamental
    double level;
    double decay;  // per second
};

// A bell-like spectrum: a slightly stretched upper partial keeps it from
// sounding like an organ, fast-dying highs give the strike its edge.
const Partial kBell[] = {
    {1.0, 1.0, 3.2},
    {2.0, 0.32, 5.0},
    {3.01, 0.12, 8.0},
    {4.23, 0.07, 13.0},
};

struct Strike {
    double start;  // seconds
    double frequency;
    double level;
};

const Strike kStrikes[] = {
    {0.0, 1567.98, 0.9},  // G6
    {0.17, 1318.51, 1.0}, // E6
};

constexpr double kAttack = 0.004;
constexpr double kFadeOut = 0.08;
constexpr double kPeak = 0.45;

double StrikeAt(const Strike& strike, double t) {
    double local = t - strike.start;
    if (local < 0) return 0;
    double value = 0;
    for (const Partial& p : kBell)
        value += p.level * std::exp(-p.decay * local) * std::sin(2 * kPi * strike.frequency * p.ratio * local);
    return strike.level * value * std::min(1.0, local / kAttack);
}

}  // namespace

std::vector<std::int16_t> SynthesiseChime() {
    std::vector<double> wave(kChimeSampleCount);
    const double duration = double(kChimeSampleCount) / kChimeSampleRate;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        double t = double(i) / kChimeSampleRate;
        double value = 0;
        for (const Strike& s : kStrikes) value += StrikeAt(s, t);
        // The last sample is exactly silent so that playback ends without a click.
        double tail = (duration - t - 1.0 / kChimeSampleRate) / kFadeOut;
        wave[i] = value * std::clamp(tail, 0.0, 1.0);
    }
    double peak = 0;
    for (double v : wave) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> samples(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(wave[i] / peak * kPeak * 32767));
    return samples;
}
