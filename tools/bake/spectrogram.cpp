/*
 * Draws one column of pixels per time slice: takes the Spectrum of a window centred on the slice,
 * maps each row to a band of frequencies, and colours it by the strongest bin in decibels.
 */
#include "bake/spectrogram.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bake/measure.h"
#include "bake/pixmap.h"
#include "bake/synth.h"

namespace bake {
namespace {

constexpr std::size_t kLongestFft = 2048, kShortestFft = 256;
constexpr double kLowHz = 40, kHighHz = 16000;
constexpr double kFloorDb = -90;

struct Rgb {
    double r, g, b;
};

// Night purple through magenta and orange to pale yellow.
std::uint32_t Colour(double x) {
    static constexpr std::array<Rgb, 5> kStops{
        {{0.04, 0.02, 0.08}, {0.25, 0.10, 0.45}, {0.80, 0.20, 0.60}, {1.00, 0.55, 0.15}, {1.00, 0.97, 0.70}}};
    // Scales 0 to 1 onto the gaps between the five stops. The index stops at the last gap, so x =
    // 1 gives gap 3 with f = 1 and does not read past the array.
    x = std::clamp(x, 0.0, 1.0) * (kStops.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), kStops.size() - 2);
    const double f = x - static_cast<double>(i);
    auto mix = [f](double a, double b) { return static_cast<std::uint32_t>(std::lround(255 * (a + (b - a) * f))); };
    const Rgb &a = kStops[i], &b = kStops[i + 1];
    return 0xFF000000u | (mix(a.r, b.r) << 16) | (mix(a.g, b.g) << 8) | mix(a.b, b.b);
}

}  // namespace

void WriteSpectrogram(const std::vector<float>& samples, const std::string& png, int width, int height) {
    Pixmap picture(width, height);
    // A short sound gets a short window, so that its pops stay sharp in time.
    std::size_t fft = kLongestFft;
    while (fft > kShortestFft && fft * 8 > samples.size()) fft /= 2;
    // A longer window has finer bins: about 21.5 Hz at 2048 samples, 172 Hz at 256.
    const double binHz = static_cast<double>(kSampleRate) / static_cast<double>(fft);
    for (int x = 0; x < width; ++x) {
        const double centre = (x + 0.5) * static_cast<double>(samples.size()) / width;
        const std::vector<double> mag = Spectrum(samples, std::llround(centre) - static_cast<long long>(fft / 2), fft);
        for (int y = 0; y < height; ++y) {
            // Each row spans a slice of octaves; it shows the strongest bin inside it.
            const double lo = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(height - 1 - y) / height);
            const double hi = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(height - y) / height);
            const auto first = static_cast<std::size_t>(std::floor(lo / binHz));
            // Low rows are narrower than a bin, so first and last can coincide and neighbouring
            // rows show the same bin; each row still looks at one at least.
            const auto last = std::max(first, static_cast<std::size_t>(std::floor(hi / binHz)));
            double strongest = 0;
            for (std::size_t k = first; k <= last && k < mag.size(); ++k) strongest = std::max(strongest, mag[k]);
            // Silence has no logarithm and takes the floor.
            const double db = strongest > 0 ? 20 * std::log10(strongest) : kFloorDb;
            // Maps the floor to 0 and 0 dB to 1, so -45 dB lands at 0.5; Colour clamps what lies
            // outside.
            picture.Set(x, y, Colour(1 - db / kFloorDb));
        }
    }
    picture.WritePng(png);
}

}  // namespace bake
