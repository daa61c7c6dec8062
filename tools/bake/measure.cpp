/*
 * Puts numbers on how loud, how clean and how alike sounds are, and turns those numbers into fault
 * lines. MeasureSound boils samples down to one SoundMeasure, taking the loudness from the
 * filtered signal and the fingerprint from short spectra. FindFaults and Distance work from these
 * measures and do not go back to the samples. MeasureLoop stands apart: it takes a stereo piece
 * and judges how its end meets its start. Nothing is kept between calls, and all times assume
 * samples at kSampleRate.
 */
#include "bake/measure.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>

#include "bake/synth.h"

namespace bake {
namespace {

// The level given to zero power, whose logarithm would be minus infinity. It is no floor: a power
// of 1e-13 still comes out as -130.
constexpr double kSilenceDb = -120;
constexpr double kWindow = 0.05;      // seconds of the loudness window
constexpr double kWeightingHz = 150;  // the loudness high pass
// Also the length of the edges and windows in MeasureLoop, and so the unit in which its gap is
// counted.
constexpr double kTailSeconds = 0.01;
constexpr double kOnsetFraction = 0.25;
// Fft needs a power of two. At 44100 Hz a bin is about 21.5 Hz wide, fine enough for the lowest
// band, 60 to 96 Hz, to hold two bins.
constexpr std::size_t kFingerprintFft = 2048;
constexpr double kLowestBand = 60, kHighestBand = 16000;
constexpr double kAudibleBand = -60;    // dB: a fingerprint cell quieter than this is not compared
constexpr double kGapBelowMedian = 30;  // dB
constexpr double kSameLength = 0.05;    // two sounds whose lengths differ more than this part are not one

// Takes a power, hence 10 and not 20: an amplitude of 0.1 is a power of 0.01, or -20 dB.
double Db(double power) { return power > 0 ? 10 * std::log10(power) : kSilenceDb; }

// Radix-2, in place; size a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, which the passes below rely on. `j` is `i` with its
    // bits mirrored, counted up by carrying from the top bit down: for n = 8, i = 1, 2, 3 give j =
    // 4, 2, 6. Swapping only when i < j moves each pair once; otherwise the second visit would
    // undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len, until one spans the
    // whole array. `w` turns by `step` instead of calling polar for each k, and starts again at 1
    // in each block so that rounding errors do not pile up across blocks.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                // Both values are taken before either place is overwritten.
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

std::vector<double> Weighted(const std::vector<float>& samples) {
    // One-pole high pass, twice: 12 dB an octave below the corner.
    const double a = std::exp(-2 * std::numbers::pi * kWeightingHz / kSampleRate);
    std::vector<double> out(samples.begin(), samples.end());
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass starts as if silence came before, so a sound that begins away from zero counts
        // as a step.
        double prevIn = 0, prevOut = 0;
        for (double& s : out) {
            // Passes on changes and lets a constant level die away: while the input stands still,
            // `y` shrinks by the factor `a` with each sample.
            const double y = a * (prevOut + s - prevIn);
            // `s` refers to the element itself, so the input must be saved before `y` replaces it.
            prevIn = s, prevOut = y, s = y;
        }
    }
    return out;
}

// Slices follow the length of the sound, not the clock, so sounds of different lengths fit one
// grid. FindFaults therefore compares lengths separately.
Fingerprint MakeFingerprint(const std::vector<float>& samples) {
    Fingerprint print{};
    const std::size_t slices = print.size(), bands = print[0].size();
    // Bands are equally wide in pitch: each is about 1.59 times as high at its top as at its
    // bottom.
    const double ratio = std::pow(kHighestBand / kLowestBand, 1.0 / static_cast<double>(bands));
    for (std::size_t t = 0; t < slices; ++t) {
        // The middle of slice t. With 48000 samples a slice is 2000 long and the first centre is
        // 1000; the window then starts at -24, which Spectrum takes as silence.
        const auto centre = static_cast<long long>((static_cast<double>(t) + 0.5) *
                                                   static_cast<double>(samples.size()) / static_cast<double>(slices));
        const std::vector<double> mag =
            Spectrum(samples, centre - static_cast<long long>(kFingerprintFft / 2), kFingerprintFft);
        std::vector<double> power(bands, 0);
        for (std::size_t k = 1; k < mag.size(); ++k) {
            const double hz = static_cast<double>(k) * kSampleRate / static_cast<double>(kFingerprintFft);
            if (hz < kLowestBand || hz >= kHighestBand) continue;
            // The number of band ratios above 60 Hz: 440 Hz is 4.28 of them up and falls in band
            // 4. The min below catches a frequency just under the top that rounding pushes to 12.
            const auto band = static_cast<std::size_t>(std::log(hz / kLowestBand) / std::log(ratio));
            power[std::min(band, bands - 1)] += mag[k] * mag[k];
        }
        for (std::size_t b = 0; b < bands; ++b) print[t][b] = static_cast<float>(Db(power[b]));
    }
    // Relative to its loudest cell: the same sound played louder is still the same sound.
    float loudest = -1000;
    // In a wholly silent sound all cells are -120, so after the subtraction they are all 0.
    for (const auto& slice : print) loudest = std::max(loudest, *std::max_element(slice.begin(), slice.end()));
    for (auto& slice : print)
        for (float& cell : slice) cell -= loudest;
    return print;
}

}  // namespace

double Loudness(const std::vector<float>& samples) {
    const std::vector<double> heard = Weighted(samples);
    // A sound shorter than the window is averaged over its own length.
    const auto window = std::min(heard.size(), static_cast<std::size_t>(kWindow * kSampleRate));
    if (window == 0) return kSilenceDb;
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // A running sum: the new square comes in, the one a window back goes out, so the cost does
        // not grow with the window. Only full windows compete, the first at i = window - 1.
        sum += heard[i] * heard[i];
        if (i >= window) sum -= heard[i - window] * heard[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return Db(loudest / static_cast<double>(window));
}

double LoudnessGain(const std::vector<float>& samples, double targetDb) {
    const double now = Loudness(samples);
    // A gain acts on amplitude, hence 20: from -26 to -20 dB is a factor of about 2. Silence is
    // left alone, as raising it from -120 to -20 would ask for 100000.
    return now <= kSilenceDb ? 1.0 : std::pow(10.0, (targetDb - now) / 20);
}

std::vector<double> Spectrum(const std::vector<float>& samples, long long from, std::size_t size) {
    std::vector<std::complex<double>> a(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Signed, because `from` may lie before the sound. Places outside it keep the zero they
        // were created with.
        const long long at = from + static_cast<long long>(i);
        if (at < 0 || at >= static_cast<long long>(samples.size())) continue;
        const double hann =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(size));
        a[i] = samples[static_cast<std::size_t>(at)] * hann;
    }
    Fft(a);
    std::vector<double> mag(size / 2);
    // A sine of amplitude 1 on a bin sums to size / 2, and the Hann window halves that, so 4 /
    // size makes it read 1. The upper half of the transform mirrors the lower for real input and
    // is left out.
    for (std::size_t k = 0; k < mag.size(); ++k) mag[k] = std::abs(a[k]) * 4 / static_cast<double>(size);
    return mag;
}

SoundMeasure MeasureSound(const std::string& name, const std::vector<float>& samples) {
    SoundMeasure m;
    m.name = name;
    m.seconds = static_cast<double>(samples.size()) / kSampleRate;
    // An empty sound keeps the defaults; its peak of 0 makes FindFaults call it silent.
    if (samples.empty()) return m;
    for (float s : samples) {
        m.peak = std::max(m.peak, static_cast<double>(std::abs(s)));
        if (std::abs(s) >= 0.999f) ++m.fullScale;
    }
    // Needs the final peak, so it follows the loop. The peak sample itself passes the test, so the
    // search finds something; in silence that is the first sample, giving an onset of 0.
    const auto onset =
        std::find_if(samples.begin(), samples.end(), [&](float s) { return std::abs(s) >= kOnsetFraction * m.peak; });
    m.onset = static_cast<double>(onset - samples.begin()) / kSampleRate;
    m.first = samples.front();
    m.last = samples.back();
    const auto tail = std::min(samples.size(), static_cast<std::size_t>(kTailSeconds * kSampleRate));
    double tailPeak = 0;
    for (std::size_t i = samples.size() - tail; i < samples.size(); ++i)
        tailPeak = std::max(tailPeak, static_cast<double>(std::abs(samples[i])));
    // Relative to the peak: a peak of 0.5 and an end at 0.005 give -40 dB.
    m.tail = m.peak > 0 && tailPeak > 0 ? 20 * std::log10(tailPeak / m.peak) : kSilenceDb;
    m.loudness = Loudness(samples);
    m.fingerprint = MakeFingerprint(samples);
    return m;
}

LoopMeasure MeasureLoop(const std::vector<float>& left, const std::vector<float>& right) {
    LoopMeasure m;
    // Empty or unequal channels return the defaults, which report neither a seam nor a gap.
    if (left.empty() || right.size() != left.size()) return m;
    m.seconds = static_cast<double>(left.size()) / kSampleRate;
    m.seam = std::max(std::abs(left.front() - left.back()), std::abs(right.front() - right.back()));
    std::vector<float> steps;
    steps.reserve(left.size());
    for (std::size_t i = 1; i < left.size(); ++i)
        steps.push_back(std::max(std::abs(left[i] - left[i - 1]), std::abs(right[i] - right[i - 1])));
    // The place of the 99th percentile: of 1000 steps, index 990. A few sharp attacks thus do not
    // raise what counts as usual. nth_element finds the value without a full sort but shuffles
    // `steps`, which is not used again.
    const auto usual = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), usual, steps.end());
    m.usualStep = *usual;
    const auto edge = std::min(left.size(), static_cast<std::size_t>(kTailSeconds * kSampleRate));
    // Mean power of both channels over one edge length. It does not check bounds: `from + edge`
    // must not pass the end.
    auto level = [&](std::size_t from) {
        double power = 0;
        for (std::size_t i = from; i < from + edge; ++i) power += 0.5 * (left[i] * left[i] + right[i] * right[i]);
        return Db(power / static_cast<double>(edge));
    };
    m.edgeLevel = std::min(level(0), level(left.size() - edge));
    std::vector<double> windows;
    for (std::size_t at = 0; edge > 0 && at + edge <= left.size(); at += edge) windows.push_back(level(at));
    if (windows.empty()) return m;
    // The median search reorders its input, while `windows` must stay in time order for the search
    // from both ends.
    std::vector<double> sorted = windows;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    // Measured against the piece itself, so a quiet piece is not taken for a gap: a median of -20
    // dB puts the line at -50. The median window lies above it, so both searches below find a
    // window.
    const double silence = sorted[sorted.size() / 2] - kGapBelowMedian;
    const auto loud = [silence](double db) { return db >= silence; };
    const auto head = std::find_if(windows.begin(), windows.end(), loud) - windows.begin();
    const auto tail = std::find_if(windows.rbegin(), windows.rend(), loud) - windows.rbegin();
    // Quiet at the end runs on into quiet at the start, so the two add up: 9 windows at the tail
    // and 3 at the head are 0.12 s, which Gap() reports.
    m.gap = static_cast<double>(head + tail) * kTailSeconds;
    return m;
}

std::string FamilyOf(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    // A name made of digits alone has nothing left without them and stays whole, as its own
    // family.
    return end == 0 ? name : name.substr(0, end);
}

double Distance(const SoundMeasure& a, const SoundMeasure& b) {
    double sum = 0;
    int cells = 0;
    for (std::size_t t = 0; t < a.fingerprint.size(); ++t) {
        for (std::size_t k = 0; k < a.fingerprint[t].size(); ++k) {
            const double x = a.fingerprint[t][k], y = b.fingerprint[t][k];
            // Cells that are quiet in both sounds are left out, so shared silence does not make
            // two sounds look closer.
            if (std::max(x, y) < kAudibleBand) continue;
            // Raising both to the limit first keeps inaudible depth from counting: -90 against -50
            // is a difference of 10, not 40.
            sum += std::abs(std::max(x, kAudibleBand) - std::max(y, kAudibleBand));
            ++cells;
        }
    }
    return cells ? sum / cells : 0;
}

std::vector<std::string> FindFaults(const std::vector<SoundMeasure>& sounds, const std::vector<std::string>& loops,
                                    const Limits& limits) {
    std::vector<std::string> faults;
    auto fault = [&](const SoundMeasure& m, const std::string& what) { faults.push_back(m.name + ": " + what); };
    std::map<std::string, std::vector<const SoundMeasure*>> families;
    for (const SoundMeasure& m : sounds) {
        const bool loop = std::find(loops.begin(), loops.end(), m.name) != loops.end();
        // Entered before the silence check, so a silent member still counts in its family's
        // spread.
        families[FamilyOf(m.name)].push_back(&m);
        if (m.peak < limits.silent) {
            fault(m, fmt::format("silent (peak {:.3f})", m.peak));
            // One fault is enough for a silent sound; the checks of its edges, onset and tail
            // would say nothing more.
            continue;
        }
        // A single sample at full scale is let pass; two are clipping.
        if (m.peak > limits.clipping || m.fullScale > 1) fault(m, fmt::format("clips (peak {:.3f})", m.peak));
        if (std::abs(m.first) > limits.edge) fault(m, fmt::format("clicks at the start ({:.3f})", m.first));
        if (m.onset > limits.latestOnset) fault(m, fmt::format("starts late ({:.0f} ms)", m.onset * 1000));
        if (loop) {
            if (std::abs(m.last - m.first) > limits.loopSeam)
                fault(m, fmt::format("the loop has a seam ({:.3f} to {:.3f})", m.last, m.first));
        } else {
            if (std::abs(m.last) > limits.edge) fault(m, fmt::format("clicks at the end ({:.3f})", m.last));
            if (m.tail > limits.tailBelowPeak) fault(m, fmt::format("is cut off ({:.0f} dB at the end)", m.tail));
        }
        const bool frequent = m.name.starts_with("tap_") || m.name.starts_with("collect_");
        if (frequent && (m.seconds > limits.frequentSeconds || m.loudness > limits.frequentLoudness))
            fault(m, fmt::format("is heard a thousand times, yet lasts {:.2f} s at {:.1f} dB", m.seconds, m.loudness));
    }
    for (const auto& [family, members] : families) {
        if (members.size() < 2) continue;
        const auto [soft, loud] = std::minmax_element(members.begin(), members.end(),
                                                      [](auto* a, auto* b) { return a->loudness < b->loudness; });
        if ((*loud)->loudness - (*soft)->loudness > limits.familySpread)
            faults.push_back(fmt::format("{}: {} is {:.1f} dB louder than {}", family, (*loud)->name,
                                         (*loud)->loudness - (*soft)->loudness, (*soft)->name));
    }
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        for (std::size_t j = i + 1; j < sounds.size(); ++j) {
            const SoundMeasure &a = sounds[i], &b = sounds[j];
            // Sounds of 1.00 and 0.94 s are not compared, those of 1.00 and 0.96 s are. The
            // fingerprints hold no length, so a stretched sound could otherwise match a short one.
            if (std::abs(a.seconds - b.seconds) > kSameLength * std::max(a.seconds, b.seconds)) continue;
            if (const double d = Distance(a, b); d < limits.sameBelow)
                faults.push_back(fmt::format("{} and {} are the same sound ({:.2f} dB apart)", a.name, b.name, d));
        }
    }
    return faults;
}

}  // namespace bake
