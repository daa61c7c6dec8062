/*
 * Encodes stereo samples to MP3 with LAME and decodes MP3 back to samples without the silence that
 * encoding adds. The encoder records that silence as delay and padding in a tag in the first
 * frame. ReadLayout walks the frame headers, counts the samples and reads the tag; DecodeMp3 cuts
 * its output by those numbers, so that a loop can be measured at its true ends, while Mp3Seconds
 * needs no decoding at all. A file without the tag is not trimmed. Failures are thrown as Error.
 */
#include "bake/mp3.h"

#include <fmt/format.h>
#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>

#include "bake/error.h"
#include "bake/synth.h"

namespace bake {
namespace {

constexpr int kVbrQuality = 2;  // 0 best .. 9 smallest
// The output buffer in EncodeMp3 is sized from this.
constexpr int kChunk = 8192;    // samples a channel handed to the encoder at a time

struct LameDeleter {
    void operator()(lame_global_flags* l) const { lame_close(l); }
};
// hip_t is itself a pointer type, so the unique_ptr in DecodeMp3 is declared on what it points to.
struct HipDeleter {
    void operator()(hip_t h) const { hip_decode_exit(h); }
};
constexpr int kDecoderDelay = 529;  // samples every layer III decoder adds before the first one encoded

struct FrameHeader {
    int bytes = 0;
    int samples = 0;
    int sampleRate = 0;
    int sideInfo = 0;  // bytes between the header and the data, where an Info tag would start
};

// Layer III frame header at `at`, or bytes = 0.
FrameHeader ParseHeader(const std::string& b, std::size_t at) {
    // Indexed by the four rate bits of the header, in kbit/s. Index 0 (free format) and 15 (not
    // allowed) are 0 and make ParseHeader reject the frame.
    static constexpr std::array<int, 16> kMpeg1Rates{0,   32,  40,  48,  56,  64,  80,  96,
                                                     112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<int, 16> kMpeg2Rates{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<int, 3> kSampleRates{44100, 48000, 32000};
    if (at + 4 > b.size()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[at + i]); };
    // A frame starts with eleven set bits: all of the first byte and the top three of the second.
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) return {};
    const int version = (byte(1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (byte(1) >> 1) & 3;    // 1 is layer III
    const int rateIndex = byte(2) >> 4;
    const int srIndex = (byte(2) >> 2) & 3;
    // Refuses the reserved version and sample rate and the other layers. This also weeds out stray
    // bytes that happen to look like a sync, as ReadLayout tries every offset between frames.
    if (version == 1 || layer != 1 || srIndex == 3) return {};
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[static_cast<std::size_t>(rateIndex)];
    if (kbps == 0) return {};
    // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them: 44100, 22050, 11025.
    const int sampleRate = kSampleRates[static_cast<std::size_t>(srIndex)] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const bool mono = (byte(3) >> 6) == 3;
    const int padding = (byte(2) >> 1) & 1;
    FrameHeader h;
    h.samples = mpeg1 ? 1152 : 576;
    // Rounded down, with the padding bit adding one byte: 128 kbit/s at 44100 Hz gives 417 or 418.
    // The next header is looked for that far on, so the number must be exact.
    h.bytes = (mpeg1 ? 144 : 72) * kbps * 1000 / sampleRate + padding;
    h.sampleRate = sampleRate;
    h.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return h;
}

std::size_t SkipId3(const std::string& b) {
    if (b.size() < 10 || b.compare(0, 3, "ID3") != 0) return 0;
    std::size_t size = 0;
    // The size is stored with seven bits a byte: 00 00 02 01 is 2 × 128 + 1 = 257. It leaves out
    // the ten bytes of the header, which are added below. A size past the end makes ReadLayout
    // find no audio and throw.
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<unsigned char>(b[static_cast<std::size_t>(i)]) & 0x7F);
    return 10 + size;
}

// The caller must make sure that four bytes follow `at`.
std::uint32_t BigEndian(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

struct InfoTag {
    bool present = false;
    int delay = 0;
    int padding = 0;
};

// The Xing/Info frame that the encoder writes first, and its delay and padding.
InfoTag ReadInfoTag(const std::string& b, std::size_t frame, const FrameHeader& h) {
    InfoTag tag;
    // The tag sits where the frame's data would start: 36 bytes in for MPEG-1 stereo.
    const std::size_t at = frame + 4 + static_cast<std::size_t>(h.sideInfo);
    if (at + 8 > b.size() || (b.compare(at, 4, "Xing") != 0 && b.compare(at, 4, "Info") != 0)) return tag;
    tag.present = true;
    const std::uint32_t flags = BigEndian(b, at + 4);
    // The flags tell which fields precede the encoder's own part, so its place varies: with all
    // four it starts 112 bytes further on.
    std::size_t extension = at + 8;
    if (flags & 1) extension += 4;    // frames
    if (flags & 2) extension += 4;    // bytes
    if (flags & 4) extension += 100;  // seek table
    if (flags & 8) extension += 4;    // quality
    constexpr std::size_t kDelayAt = 21;
    // A tag too short for these fields still counts as present, with delay and padding 0.
    if (extension + kDelayAt + 3 <= frame + static_cast<std::size_t>(h.bytes) && extension + kDelayAt + 3 <= b.size()) {
        const auto d = [&](std::size_t i) { return static_cast<unsigned char>(b[extension + kDelayAt + i]); };
        // Two 12-bit numbers share three bytes: 24 04 B0 is a delay of 0x240 = 576 and a padding
        // of 0x4B0 = 1200.
        tag.delay = (d(0) << 4) | (d(1) >> 4);
        tag.padding = ((d(1) & 0x0F) << 8) | d(2);
    }
    return tag;
}

}  // namespace

std::string EncodeMp3(const std::vector<float>& left, const std::vector<float>& right) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) throw Error("cannot start the MP3 encoder");
    lame_set_in_samplerate(lame.get(), kSampleRate);
    // Set to the input rate so that LAME does not pick a lower one and resample.
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_VBR(lame.get(), vbr_default);
    lame_set_VBR_quality(lame.get(), kVbrQuality);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw Error("the MP3 encoder refuses its settings");

    std::string out;
    // LAME's worst case for one chunk, 17440 bytes; the flush and the tag reuse the buffer.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(1.25 * kChunk + 7200));
    // If the channels differ in length, the rest of the longer one is dropped.
    const std::size_t frames = std::min(left.size(), right.size());
    for (std::size_t at = 0; at < frames; at += kChunk) {
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, frames - at));
        const int bytes = lame_encode_buffer_ieee_float(lame.get(), left.data() + at, right.data() + at, n,
                                                        buffer.data(), static_cast<int>(buffer.size()));
        if (bytes < 0) throw Error(fmt::format("the MP3 encoder failed ({})", bytes));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(bytes));
    }
    // The encoder still holds samples back after the last chunk; without the flush the end of the
    // piece would be missing.
    const int tail = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) throw Error(fmt::format("the MP3 encoder failed ({})", tail));
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));

    // The encoder keeps the first frame free for the tag it can only fill in now.
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    // Overwrites the reserved frame in place, so it must still be the first thing in `out`.
    if (tagBytes > 0 && tagBytes <= out.size()) std::copy_n(buffer.data(), tagBytes, out.begin());
    return out;
}

namespace {

struct Mp3Layout {
    int sampleRate = 0;
    long long samples = 0;  // of sound, delay and padding left out
    InfoTag tag;
};

Mp3Layout ReadLayout(const std::string& bytes, const std::string& source) {
    std::size_t at = SkipId3(bytes);
    long long samples = 0;
    int sampleRate = 0;
    bool first = true;
    InfoTag tag;
    while (at < bytes.size()) {
        const FrameHeader h = ParseHeader(bytes, at);
        if (h.bytes == 0) {
            ++at;  // not a frame: look for the next one
            continue;
        }
        if (first) {
            tag = ReadInfoTag(bytes, at, h);
            sampleRate = h.sampleRate;
            first = false;
            // A frame with the tag carries no sound and is not counted; a first frame without one
            // is ordinary audio.
            if (!tag.present) samples += h.samples;
        } else {
            samples += h.samples;
        }
        at += static_cast<std::size_t>(h.bytes);
    }
    if (sampleRate == 0) throw Error(fmt::format("{}: no MPEG audio in it", source));
    // Ten sound frames of 1152 with delay 576 and padding 1200 leave 11520 - 1776 = 9744 samples.
    // The max keeps a tag that claims more than there is from giving a negative length.
    return {sampleRate, std::max(0LL, samples - tag.delay - tag.padding), tag};
}

}  // namespace

double Mp3Seconds(const std::string& bytes, const std::string& source) {
    const Mp3Layout layout = ReadLayout(bytes, source);
    // The rate is not 0 here, as ReadLayout throws when it finds no frame.
    return static_cast<double>(layout.samples) / layout.sampleRate;
}

StereoSamples DecodeMp3(const std::string& bytes, const std::string& source) {
    const Mp3Layout layout = ReadLayout(bytes, source);
    std::unique_ptr<std::remove_pointer_t<hip_t>, HipDeleter> hip(hip_decode_init());
    if (!hip) throw Error("cannot start the MP3 decoder");
    constexpr std::size_t kMostPerCall = std::size_t{1152} * 64;
    std::vector<short> left(kMostPerCall), right(kMostPerCall);
    StereoSamples out;
    auto take = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Divides by 32768 so that the lowest 16-bit value becomes exactly -1; the highest
            // stays just under 1.
            out.left.push_back(left[static_cast<std::size_t>(i)] / 32768.0f);
            out.right.push_back(right[static_cast<std::size_t>(i)] / 32768.0f);
        }
    };
    // A copy, because hip_decode takes a pointer to bytes that are not const.
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    constexpr std::size_t kFeed = 1024;
    for (std::size_t at = 0; at < data.size(); at += kFeed) {
        const std::size_t n = std::min(kFeed, data.size() - at);
        int got = hip_decode(hip.get(), data.data() + at, n, left.data(), right.data());
        if (got < 0) throw Error(fmt::format("{}: does not decode", source));
        take(got);
        // The decoder may hold more frames than one call returns.
        while ((got = hip_decode(hip.get(), data.data(), 0, left.data(), right.data())) > 0) take(got);
    }
    // The encoder's delay and the decoder's own both come before the first real sample: 576 + 529
    // = 1105. Without a tag the delay is unknown and nothing is cut.
    const auto skip = static_cast<std::size_t>(layout.tag.present ? layout.tag.delay + kDecoderDelay : 0);
    const auto keep = static_cast<std::size_t>(layout.samples);
    if (out.left.size() < skip + keep) {
        out.left.resize(skip + keep);  // the decoder's own tail comes short by its delay: silence
        out.right.resize(skip + keep);
    }
    // The braces build a new vector from the range before it is assigned, so reading from the
    // vector being replaced works. What lies past `keep` is the encoder's padding.
    out.left = {out.left.begin() + static_cast<std::ptrdiff_t>(skip),
                out.left.begin() + static_cast<std::ptrdiff_t>(skip + keep)};
    out.right = {out.right.begin() + static_cast<std::ptrdiff_t>(skip),
                 out.right.begin() + static_cast<std::ptrdiff_t>(skip + keep)};
    return out;
}

}  // namespace bake
