// MP3 for the music: encoding the stereo mix, and measuring a file's playing time for the index.
#pragma once

#include <string>
#include <vector>

namespace bake {

// Stereo 44.1 kHz. The first frame carries the encoder's delay and padding, so that a player that honours
// them loops the piece without a gap.
std::string EncodeMp3(const std::vector<float>& left, const std::vector<float>& right);

// Seconds of sound in an MP3 file, the encoder's delay and padding left out. Throws an Error when the
// bytes hold no MPEG audio frame.
double Mp3Seconds(const std::string& bytes, const std::string& source);

struct StereoSamples {
    std::vector<float> left, right;
};

// Decodes an MP3 file, leaving out the encoder's delay and padding as a gapless player does: what comes out
// is the mix that went in, to the sample. Throws an Error when the bytes do not decode.
StereoSamples DecodeMp3(const std::string& bytes, const std::string& source);

}  // namespace bake
