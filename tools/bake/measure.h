// Measuring baked sounds: how loud each is, how cleanly it starts and ends, and whether two of them are
// the same. The baker levels a recipe with `Loudness`; `moldacre-bake measure` and the tests use the rest.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace bake {

// The loudest 50 ms of the sound in dB of full scale (RMS), heard through a high pass at 150 Hz, since a
// rumble is heard less than it measures. Silence is -120.
double Loudness(const std::vector<float>& samples);
// The factor that brings the sound to `targetDb`; 1 for silence.
double LoudnessGain(const std::vector<float>& samples, double targetDb);

// The magnitudes of `size` (a power of two) samples from `from`, through a Hann window; samples outside
// the sound are silence. Bin k is k × 44100 / size Hz.
std::vector<double> Spectrum(const std::vector<float>& samples, long long from, std::size_t size);

// A coarse picture of a sound: the energy of 12 bands from 60 Hz to 16 kHz, in 24 slices of its length, in dB
// under its loudest.
using Fingerprint = std::array<std::array<float, 12>, 24>;

struct SoundMeasure {
    std::string name;
    double seconds = 0;
    double peak = 0;         // the largest sample, full scale 1
    double loudness = -120;  // as `Loudness`
    double onset = 0;        // seconds until the sound first reaches a quarter of its peak
    double first = 0;        // the first sample
    double last = 0;         // the last sample
    double tail = -120;      // the loudest of the last 10 ms, dB below the peak
    int fullScale = 0;       // samples at full scale: clipping
    Fingerprint fingerprint{};
};

SoundMeasure MeasureSound(const std::string& name, const std::vector<float>& samples);

// The numbered sounds of one family share a name without their number: zombie_cut3 is of zombie_cut.
std::string FamilyOf(const std::string& name);
// How far apart two sounds are, dB: the mean difference of their fingerprints where either sounds.
double Distance(const SoundMeasure& a, const SoundMeasure& b);

struct Limits {
    double silent = 0.03;           // a peak below this is silence
    double clipping = 0.99;         // a peak above this clips
    double edge = 0.01;             // the first and last samples, at most
    double latestOnset = 0.05;      // seconds: a sound starts at once
    double tailBelowPeak = -30;     // dB: a sound has died away by its end; looped ones need not
    double loopSeam = 0.05;         // a loop's last sample against its first
    double sameBelow = 1.5;         // dB of `Distance`: closer than this, two sounds are one
    double familySpread = 3;        // dB of loudness within a family
    double frequentSeconds = 0.35;  // taps and collects: short...
    double frequentLoudness = -16;  // ...and soft
};

struct LoopMeasure {
    double seconds = 0;
    double seam = 0;          // the step from the last sample to the first, either channel
    double usualStep = 0;     // the step from one sample to the next that 99 in 100 stay under
    double edgeLevel = -120;  // dB: the quieter of the first and last 10 ms
    double gap = 0;           // seconds of near silence (30 dB under the piece's median) where the loop meets itself
    bool Gap() const { return gap > 0.1; }
    // A seam: the step from end to start is one the music rarely takes.
    bool Seam() const { return seam > usualStep; }
};

// How a piece played in a loop meets its own start.
LoopMeasure MeasureLoop(const std::vector<float>& left, const std::vector<float>& right);

// Everything wrong with a set of sounds, one line each naming the sound; empty when all is well. `loops`
// are the names of sounds that the game plays in a loop.
std::vector<std::string> FindFaults(const std::vector<SoundMeasure>& sounds, const std::vector<std::string>& loops,
                                    const Limits& limits = {});

}  // namespace bake
