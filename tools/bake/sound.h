// Sound effects from recipes: a few layered voices, mixed, faded out at the very end and written as
// 44.1 kHz, 16-bit mono WAV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/synth.h"

namespace bake {

struct Recipe {
    double gain = 1.0;
    // When set, the mix is scaled to this loudness (dB, as `Loudness` measures it) in place of `gain`, so
    // that the sounds of a family stand level with one another.
    std::optional<double> loudness;
    std::vector<VoiceSpec> voices;
};

// Throws an Error naming `source` and the line.
Recipe ParseRecipe(const std::string& text, const std::string& source);

struct Mixdown {
    std::vector<float> samples;
    double peak = 0;  // before any limiting
    bool limited = false;
};

// The mix starts with the earliest voice and ends in a short fade, so that it neither waits nor clicks.
Mixdown RenderRecipe(const Recipe& recipe);

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t frames = 0;
    double Seconds() const { return sampleRate ? static_cast<double>(frames) / sampleRate : 0; }
};

std::string EncodeWav(const std::vector<float>& mono);
// Reads the header of a PCM WAV file; throws an Error when it is not one.
WavInfo ReadWavInfo(const std::string& bytes, const std::string& source);
std::vector<float> DecodeWav16(const std::string& bytes, const std::string& source);

}  // namespace bake
