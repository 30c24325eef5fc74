/*
 * Renders a looping piece of music from note tables. Score turns melody and chords into a list of
 * voices with start, length, pitch, level and pan; SynthesiseTune runs each through VoiceAt, mixes
 * it into left and right buffers, then scales and interleaves them. The hat noise state passes
 * from voice to voice from a fixed seed, so results repeat between runs, but reordering the voices
 * changes the noise.
 */
#include "Tune.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeat = 0.5;  // seconds
constexpr int kBars = 12;
constexpr double kPeak = 0.8;

// Note 69 is 440 Hz and twelve steps double it, so 72 gives about 523.25 Hz.
double Frequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// One bar's harmony: the bass's root and the chord's three notes.
struct Chord {
    int root;
    int notes[3];
};

constexpr int C3 = 48, D3 = 50, F3 = 53, G3 = 55, A3 = 57;
const Chord kChords[kBars] = {
    {C3, {60, 64, 67}}, {A3 - 12, {57, 60, 64}}, {F3, {57, 60, 65}}, {G3 - 12, {59, 62, 67}},
    {C3, {60, 64, 67}}, {A3 - 12, {57, 60, 64}}, {D3, {57, 62, 65}}, {G3 - 12, {59, 62, 67}},
    {F3, {57, 60, 65}}, {G3 - 12, {59, 62, 67}}, {C3, {60, 64, 67}}, {G3 - 12, {59, 62, 65}},
};

// The lead, eight eighths a bar: a note number, 0 for a rest, -1 to hold
// the note before.
constexpr int kRest = 0, kHold = -1;
const int kMelody[kBars][8] = {
    {72, 74, 76, kHold, 79, kHold, 76, 74},
    {72, kHold, 76, 72, 69, kHold, kRest, 72},
    {77, kHold, 76, 77, 81, kHold, 79, 77},
    {79, kHold, kHold, 74, 71, 74, 79, kRest},
    {76, 77, 79, kHold, 84, kHold, 79, 76},
    {81, kHold, 79, 76, 72, kHold, 76, 79},
    {77, 76, 74, kHold, 77, 81, 86, kHold},
    {83, kHold, 79, kHold, 74, 77, 79, 83},
    {84, kHold, 81, 77, 72, 77, 81, 84},
    {86, kHold, 83, 79, 74, 79, 83, 86},
    {88, kHold, 84, 79, 76, 79, 84, kHold},
    {83, 81, 79, 77, 74, 71, 74, 79},
};

// `length` includes the closing fade. The drums are stored with frequency 0, since their branches
// in VoiceAt do not use it.
struct Voice {
    double start, length, frequency, level, pan;  // pan: 0 left, 1 right
    int kind;
};

// kHat has no case of its own in VoiceAt but is its default, so a new kind without a case would
// sound as a hat.
enum Kind { kLead, kPluck, kBass, kKick, kHat };

// A sample of one voice, t seconds after its start.
double VoiceAt(const Voice& v, double t, std::uint32_t& noise) {
    const double phase = 2 * kPi * v.frequency * t;
    // Fades the last 30 ms to zero, so a voice that is cut off does not click.
    const double release = std::clamp((v.length - t) / 0.03, 0.0, 1.0);
    const double attack = std::min(1.0, t / 0.006);
    switch (v.kind) {
    case kLead:  // a soft square: odd partials, a gentle vibrato after the attack
    {
        // The vibrato's depth grows over the first quarter second.
        const double vibrato = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25);
        const double p = phase * vibrato;
        const double tone = std::sin(p) + std::sin(3 * p) / 5 + std::sin(5 * p) / 12;
        return v.level * tone * attack * release * (0.75 + 0.25 * std::exp(-4 * t));
    }
    case kPluck:
        return v.level * (std::sin(phase) + 0.3 * std::sin(2 * phase)) * attack * std::exp(-7 * t) * release;
    case kBass:
        return v.level * (std::sin(phase) + 0.25 * std::sin(2 * phase)) * attack * std::exp(-2.5 * t) * release;
    case kKick:
        // The sine's argument is the integral of a falling pitch, 55 + 60 * exp(-30 t): it starts
        // at 115 Hz and sinks towards 55 Hz without a jump in phase.
        return v.level * std::sin(2 * kPi * (55 * t + 60 * (1 - std::exp(-30 * t)) / 30)) * std::exp(-9 * t) * release;
    default:  // hat: a short burst of our own noise
        // Relies on unsigned wrap-around at 32 bits. The upper 24 bits are then scaled to the
        // range from -1 up to just below 1.
        noise = noise * 1664525u + 1013904223u;
        return v.level * ((noise >> 8) / double(1u << 24) * 2 - 1) * std::exp(-60 * t) * release;
    }
}

std::vector<Voice> Score() {
    std::vector<Voice> voices;
    const double eighth = kBeat / 2;
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * 4 * kBeat;
        for (int e = 0; e < 8; ++e) {
            const int note = kMelody[bar][e];
            // Rests and holds start no voice; a hold is counted in the length of the note before
            // it.
            if (note <= 0)
                continue;
            // Counts the holds that follow, up to the bar's end, so a note cannot be held across a
            // bar line. The 76 in the first bar has one hold: 2 * 0.25 - 0.02 = 0.48 seconds, the
            // 0.02 leaving a small gap before the next note.
            int length = 1;
            while (e + length < 8 && kMelody[bar][e + length] == kHold)
                ++length;
            voices.push_back({barStart + e * eighth, length * eighth - 0.02, Frequency(note), 0.30, 0.4, kLead});
        }
        // The arpeggio climbs the chord, an octave higher in the bar's second half.
        for (int e = 0; e < 8; ++e)
            voices.push_back({barStart + e * eighth, eighth * 2, Frequency(kChords[bar].notes[e % 3] + 12 * (e >= 4)), 0.10, 0.75, kPluck});
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            const int root = kChords[bar].root;
            // The bass alternates between the root and its octave from beat to beat.
            voices.push_back({at, kBeat * 0.9, Frequency(beat % 2 ? root + 12 : root), 0.32, 0.5, kBass});
            if (beat % 2 == 0)
                voices.push_back({at, 0.3, 0, 0.45, 0.5, kKick});
            // Hats fall halfway between beats, kicks on the first and third.
            voices.push_back({at + eighth, 0.06, 0, 0.07, 0.62, kHat});
        }
    }
    return voices;
}

}  // namespace

std::vector<std::int16_t> SynthesiseTune() {
    std::vector<double> left(kTuneFrames), right(kTuneFrames);
    std::uint32_t noise = 12345;
    for (const Voice& v : Score()) {
        const auto first = static_cast<std::size_t>(std::lround(v.start * kTuneSampleRate));
        const auto count = static_cast<std::size_t>(v.length * kTuneSampleRate);
        for (std::size_t i = 0; i < count; ++i) {
            const double s = VoiceAt(v, double(i) / kTuneSampleRate, noise);
            // Voices that run past the end continue at the beginning. The bars fill 12 * 4 * 0.5 =
            // 24 seconds, and the last pluck starts at 23.75 and lasts 0.5, so its second half
            // overlaps the opening when the loop has that length.
            const std::size_t at = (first + i) % kTuneFrames;  // the loop's seam
            left[at] += s * (1 - v.pan);
            right[at] += s * v.pan;
        }
    }
    double peak = 1e-9;
    // One peak for both channels keeps the stereo balance; separate peaks would shift the panning.
    for (std::size_t i = 0; i < kTuneFrames; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    std::vector<std::int16_t> samples(kTuneFrames * kTuneChannels);
    for (std::size_t i = 0; i < kTuneFrames; ++i) {
        // Left goes to even places and right to odd ones, the interleaved layout EncodeMp3 takes
        // for two channels.
        samples[2 * i] = static_cast<std::int16_t>(std::lround(left[i] / peak * kPeak * 32767));
        samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(right[i] / peak * kPeak * 32767));
    }
    return samples;
}
