/*
 * Turns a recipe's text into samples, and samples into WAV bytes and back. ParseRecipe fills a
 * Recipe line by line, leaving voice settings to ParseVoiceSetting; RenderRecipe renders each
 * voice and its repeats through RenderVoice, adds them into one buffer, then sets the level,
 * limits and fades, in that order. The WAV readers locate their data through FindChunk, which
 * checks the RIFF header on each call.
 */
#include "bake/sound.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "bake/error.h"
#include "bake/measure.h"

namespace bake {
namespace {

constexpr double kEndFade = 0.005;  // seconds
constexpr double kCeiling = 0.98;   // a mix that peaks above this is scaled down to it
constexpr int kBits = 16;

// WAV numbers are little-endian, so the lowest byte goes first whatever the host's own order:
// 0x12345678 is written as 78 56 34 12.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
std::uint32_t GetU32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down. The cast to unsigned char keeps bytes above 0x7F from being
    // sign-extended over the rest.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t GetU16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

struct Chunk {
    std::size_t offset = 0;  // of its data
    std::size_t size = 0;
};

Chunk FindChunk(const std::string& b, std::string_view id, const std::string& source) {
    // "RIFF", a four-byte size and "WAVE" come before the first chunk.
    constexpr std::size_t kRiffHeader = 12;
    if (b.size() < kRiffHeader || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw Error(fmt::format("{}: not a WAV file", source));
    for (std::size_t at = kRiffHeader; at + 8 <= b.size();) {
        const std::size_t size = GetU32(b, at + 4);
        if (b.compare(at, 4, id) == 0) {
            // Checked before the chunk is handed out, so its offset and size lie within the bytes.
            if (at + 8 + size > b.size()) throw Error(fmt::format("{}: the {} chunk is cut short", source, id));
            return {at + 8, size};
        }
        // Chunks are padded to an even length and the padding is not counted in the size: a chunk
        // at 12 with 5 bytes of data is followed by one at 26.
        at += 8 + size + (size & 1);
    }
    throw Error(fmt::format("{}: no {} chunk", source, id));
}

}  // namespace

Recipe ParseRecipe(const std::string& text, const std::string& source) {
    Recipe recipe;
    bool gainSet = false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        try {
            if (words[0] == "voice") {
                if (words.size() != 1) throw Error("'voice' takes no values");
                recipe.voices.emplace_back();
            } else if (recipe.voices.empty()) {
                // 'gain' has two meanings by position: before the first 'voice' it sets the whole
                // sound, after it the current voice.
                const bool level = words[0] == "gain" || words[0] == "loudness";
                if (!level || words.size() != 2)
                    throw Error(fmt::format(
                        "'{}' before the first 'voice' (only the sound's 'gain' or 'loudness' goes there)", words[0]));
                if (words[0] == "gain") {
                    recipe.gain = ParseGain(words[1]);
                    gainSet = true;
                } else {
                    recipe.loudness = ParseDecibels(words[1]);
                }
                // Tested after either setting, so the clash is caught in whichever order the two
                // lines come.
                if (gainSet && recipe.loudness)
                    throw Error("'gain' and 'loudness' both set the sound's level: keep one");
            } else if (!ParseVoiceSetting(recipe.voices.back(), words)) {
                throw Error(fmt::format("'{}' is not a voice setting", words[0]));
            }
        } catch (const Error& e) {
            // Adds the source and line to errors thrown anywhere in the line's parsing, including
            // those from the number and note parsers.
            throw Error(fmt::format("{}:{}: {}", source, number, e.what()));
        }
    }
    if (recipe.voices.empty()) throw Error(fmt::format("{}: the recipe has no voice", source));
    return recipe;
}

Mixdown RenderRecipe(const Recipe& recipe) {
    // The earliest voice becomes sample 0: voices at 0.2 and 0.5 seconds start at 0 and 0.3.
    double start = recipe.voices.front().at;
    for (const VoiceSpec& v : recipe.voices) start = std::min(start, v.at);

    Mixdown mix;
    for (const VoiceSpec& written : recipe.voices) {
        const Envelope& e = written.envelope;
        VoiceSpec v = written;
        double at = v.at, gap = v.repeatEvery;
        // The gap itself grows after each repeat: from 0 with a gap of 0.1 and a growth of 2, the
        // repeats start at 0, 0.1 and 0.3 seconds.
        for (int k = 0; k < v.repeats; ++k, at += gap, gap *= v.repeatGrowth) {
            v.seed = written.seed + static_cast<std::uint32_t>(k);  // each repeat its own noise
            const std::vector<float> voice = RenderVoice(v, e.attack + e.decay + e.hold);
            const auto offset = static_cast<std::size_t>(std::lround((at - start) * kSampleRate));
            // New samples are zero, so a voice that starts after the others have ended leaves
            // silence between.
            if (mix.samples.size() < offset + voice.size()) mix.samples.resize(offset + voice.size());
            for (std::size_t i = 0; i < voice.size(); ++i) mix.samples[offset + i] += voice[i];
        }
    }
    // Depends on the finished sum, so it comes after all voices are mixed.
    const double level = recipe.loudness ? LoudnessGain(mix.samples, *recipe.loudness) : recipe.gain;
    for (float& s : mix.samples) {
        s = static_cast<float>(s * level);
        mix.peak = std::max(mix.peak, static_cast<double>(std::abs(s)));
    }
    if (mix.peak > kCeiling) {
        mix.limited = true;
        // The whole mix is scaled rather than clipped, which keeps its shape: a peak of 1.96
        // halves every sample. mix.peak keeps the 1.96.
        const double scale = kCeiling / mix.peak;
        for (float& s : mix.samples) s = static_cast<float>(s * scale);
    }
    const std::size_t fade = std::min(mix.samples.size(), static_cast<std::size_t>(kEndFade * kSampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        // Falls in a straight line to exactly 0 on the last sample. At 44.1 kHz the fade is 220
        // samples, or the whole mix if that is shorter.
        const double remaining = static_cast<double>(fade - 1 - i) / static_cast<double>(fade);
        mix.samples[mix.samples.size() - fade + i] =
            static_cast<float>(mix.samples[mix.samples.size() - fade + i] * remaining);
    }
    return mix;
}

std::string EncodeWav(const std::vector<float>& mono) {
    constexpr int kChannels = 1;
    constexpr int kBlock = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * kBlock);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * kBlock);
    PutU16(out, kBlock);
    PutU16(out, kBits);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : mono) {
        // Clamped before the cast, because a value beyond 16 bits would wrap to the opposite sign.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

WavInfo ReadWavInfo(const std::string& bytes, const std::string& source) {
    const Chunk fmtChunk = FindChunk(bytes, "fmt ", source);
    if (fmtChunk.size < 16) throw Error(fmt::format("{}: the format chunk is too short", source));
    WavInfo info;
    info.channels = GetU16(bytes, fmtChunk.offset + 2);
    info.sampleRate = static_cast<int>(GetU32(bytes, fmtChunk.offset + 4));
    const int block = GetU16(bytes, fmtChunk.offset + 12);
    info.bitsPerSample = GetU16(bytes, fmtChunk.offset + 14);
    if (GetU16(bytes, fmtChunk.offset) != 1 || block <= 0 || info.sampleRate <= 0)
        throw Error(fmt::format("{}: not plain PCM", source));
    // Whole frames; a trailing partial one is dropped by the division.
    info.frames = FindChunk(bytes, "data", source).size / static_cast<std::size_t>(block);
    return info;
}

std::vector<float> DecodeWav16(const std::string& bytes, const std::string& source) {
    const WavInfo info = ReadWavInfo(bytes, source);
    if (info.bitsPerSample != kBits || info.channels != 1) throw Error(fmt::format("{}: not 16-bit mono", source));
    const Chunk data = FindChunk(bytes, "data", source);
    std::vector<float> samples(info.frames);
    // Divides by 32768, so -32768 becomes -1.0 and 32767 falls just short of 1.
    for (std::size_t i = 0; i < info.frames; ++i)
        samples[i] = static_cast<std::int16_t>(GetU16(bytes, data.offset + 2 * i)) / 32768.0f;
    return samples;
}

}  // namespace bake
