// A picture of a sound for looking at it: time to the right, pitch upwards on a scale of octaves, loudness
// from dark to bright.
#pragma once

#include <string>
#include <vector>

namespace bake {

// Writes a PNG of `width` × `height` pixels, 40 Hz at the bottom to 16 kHz at the top, 90 dB of range.
void WriteSpectrogram(const std::vector<float>& samples, const std::string& png, int width = 640, int height = 360);

}  // namespace bake
