// Music from a written score: instruments (voices with a pan), tracks of notes, a tempo and a meter.
// The piece is a whole number of bars and is mixed around a circle, so that notes ringing past the end
// sound again over the start: played in a loop, it has no seam.
#pragma once

#include <string>
#include <vector>

#include "bake/synth.h"

namespace bake {

constexpr int kTicksPerQuarter = 192;

struct Instrument {
    std::string name;
    VoiceSpec voice;
    double pan = 0;      // -1 left to 1 right
    double gate = 0.9;   // the part of a note's length it is held before its release
    bool fixed = false;  // plays its own pitch curve whatever the note (drums)
};

struct Note {
    int start = 0;  // ticks
    int length = 0;
    std::vector<double> hz;  // empty for a hit of a fixed instrument
    double velocity = 1.0;
};

struct Track {
    std::string name;
    std::string instrument;
    std::vector<Note> notes;
    int length = 0;  // ticks
};

struct Score {
    double tempo = 120;  // quarter notes a minute
    int beatsPerBar = 4;
    double gain = 1.0;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    int BarTicks() const { return beatsPerBar * kTicksPerQuarter; }
    // The longest track; shorter ones repeat to fill it.
    int LengthTicks() const;
    double Seconds(int ticks) const { return ticks * 60.0 / (tempo * kTicksPerQuarter); }
};

// Throws an Error naming `source` and the line.
Score ParseScore(const std::string& text, const std::string& source);

struct StereoMix {
    std::vector<float> left, right;
    double peak = 0;
    bool limited = false;
};

StereoMix RenderScore(const Score& score);

}  // namespace bake
