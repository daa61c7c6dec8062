/*
 * Parses the settings of a voice and renders the voice to samples. ParseVoiceSetting turns one
 * line's words into fields of a VoiceSpec, using the number, note and vowel parsers; RenderVoice
 * then runs a loop over time that works out the pitch, makes one raw sample of the wave, and
 * passes it through drive, vowel, filters and loudness. The filters, the noise, the wobble and the
 * string carry state from sample to sample, so each rendering makes its own and steps them in
 * order of time.
 */
#include "bake/synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "bake/error.h"

namespace bake {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kMinAttack = 0.001;  // a voice never starts with a step, which would click
constexpr double kMinRelease = 0.002;
constexpr double kCurve = 4.0;  // how steeply decay and release fall
constexpr double kDefaultPitch = 440.0;

// An exponential approach scaled to run from exactly 0 to exactly 1. Most of the change comes
// early: halfway through, at x = 0.5, it has reached about 0.88.
double Curve(double x) { return (1 - std::exp(-kCurve * x)) / (1 - std::exp(-kCurve)); }

// How loud a voice is over its life: attack, decay, sustain while gated, then release.
class AmplitudeEnvelope {
public:
    AmplitudeEnvelope(const Envelope& e, double gate)
        : attack_(std::max(e.attack, kMinAttack)),
          decay_(std::max(e.decay, 0.0)),
          sustain_(std::clamp(e.sustain, 0.0, 1.0)),
          release_(std::max(e.release, kMinRelease)),
          gate_(gate),
          releaseFrom_(Gated(gate)) {}

    double Length() const { return gate_ + release_; }
    // The release starts from the level reached at the gate, not from the sustain level, so a note
    // let go early does not jump. With an attack of 0.1 and a gate of 0.05 seconds it falls from
    // 0.5.
    double At(double t) const {
        if (t < gate_) return Gated(t);
        const double r = (t - gate_) / release_;
        return r >= 1 ? 0 : releaseFrom_ * (1 - Curve(r));
    }

private:
    double Gated(double t) const {
        if (t < attack_) return t / attack_;
        if (decay_ > 0 && t < attack_ + decay_) return 1 - (1 - sustain_) * Curve((t - attack_) / decay_);
        return sustain_;
    }
    // The order matters: members are initialised as declared, and releaseFrom_ is computed by
    // Gated, which reads the attack, decay and sustain before it.
    double attack_, decay_, sustain_, release_, gate_, releaseFrom_;
};

// The pitch curve: glides and jumps between points, scaled for the note being played.
double PitchAt(const std::vector<PitchPoint>& points, double t, double scale) {
    // A voice without a pitch curve still follows the note, from the default pitch.
    if (points.empty()) return kDefaultPitch * scale;
    if (t <= points.front().time) return points.front().hz * scale;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PitchPoint& a = points[i - 1];
        const PitchPoint& b = points[i];
        // Skips to the first point still ahead, so of two points at the same time the later one
        // wins. The points must be in order of time, which ParseVoiceSetting checks.
        if (t >= b.time) continue;
        // A jump holds the earlier pitch right up to its own time.
        if (b.jump || b.time <= a.time) return a.hz * scale;
        // Glides by ratio, so equal times cover equal musical intervals: from 200 to 800 Hz, the
        // halfway point is 400 and not 500.
        return a.hz * std::pow(b.hz / a.hz, (t - a.time) / (b.time - a.time)) * scale;
    }
    return points.back().hz * scale;
}

// Softens the steps of square and saw waves so that high notes do not alias.
double PolyBlep(double phase, double dt) {
    // The correction spans one sample on either side of the wrap, from -1 just after it to nearly
    // 1 just before. For a square at phase 0, 1 + (-1) gives 0, the middle of the step.
    if (phase < dt) {
        const double x = phase / dt;
        return x + x - x * x - 1;
    }
    if (phase > 1 - dt) {
        const double x = (phase - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

// Brings any phase into 0 to 1, negative ones too: -0.25 becomes 0.75.
double Wrap(double phase) { return phase - std::floor(phase); }

enum class Pass { Low, High, Band };

// A state-variable filter, trapezoidal: stable while its cutoff moves. The band pass peaks at unity.
class Filter {
public:
    double Process(double in, double cutoff, double q, Pass pass) {
        // The tangent runs to infinity at half the sample rate, so the cutoff is held below that.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kSampleRate) / kSampleRate);
        // k is the damping, the inverse of the resonance; the floor on q avoids a division by
        // zero.
        const double k = 1 / std::max(q, 0.1);
        const double a1 = 1 / (1 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrator states are what the filter remembers. Each signal needs a Filter of
        // its own, called once per sample.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (pass) {
            case Pass::Low:
                return v2;
            case Pass::High:
                return in - k * v1 - v2;
            case Pass::Band:
                // At the centre frequency v1 alone peaks at q, so multiplying by k = 1/q brings
                // the peak back to 1.
                return k * v1;
        }
        return v2;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

// A small, fixed noise source, so that the same recipe always gives the same file.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result stays strictly between -1 and 1.
        return state_ / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A slow, smooth random walk of the pitch, semitones: a voice that is never quite steady.
class Wobble {
public:
    Wobble(double rate, double depth, std::uint32_t seed)
        : rate_(rate), depth_(depth), noise_(seed * 2654435761u + 7), from_(noise_.Next()), to_(noise_.Next()) {}
    double At(double t) {
        if (depth_ <= 0 || rate_ <= 0) return 0;
        // Time is counted in points. The walk only moves forwards, so t must not go back between
        // calls.
        const double step = t * rate_;
        while (step >= next_) from_ = to_, to_ = noise_.Next(), next_ += 1;
        const double x = 1 - (next_ - step);  // 0 to 1 between two points
        // A half cosine that is flat at both ends, so the pitch turns without a corner at each
        // point. At rate 2 and t = 0.75 the step is 1.5, x is 0.5, and the pitch is midway between
        // two points.
        const double smooth = 0.5 - 0.5 * std::cos(std::numbers::pi * x);
        return depth_ * (from_ + (to_ - from_) * smooth);
    }

private:
    double rate_, depth_;
    // Declared before from_ and to_, whose initialisers draw from it.
    Noise noise_;
    double from_, to_;
    double next_ = 1;
};

// A plucked string: a delay line one period long, fed back through a gentle average, started with a burst
// of noise. The pitch may move; the line is read between samples.
class PluckedString {
public:
    PluckedString(double lowestHz, std::uint32_t seed)
        : line_(static_cast<std::size_t>(kSampleRate / std::max(lowestHz, 20.0)) + 4), noise_(seed) {}
    double Next(double hz) {
        // At 441 Hz the period is 100 samples. The lower bound of 2 keeps both slots read below
        // behind the one about to be written; the upper bound keeps the read inside the line.
        const double period = std::clamp(kSampleRate / hz, 2.0, static_cast<double>(line_.size() - 3));
        // Noise goes in for the first period only; after that the string sounds from what is in
        // the line.
        const double excite = excited_ < period ? noise_.Next() : 0.0;
        excited_ += 1;
        // Adding the line's size keeps the position positive, and the modulo below folds it back.
        const double read = static_cast<double>(write_) + static_cast<double>(line_.size()) - period;
        const auto i = static_cast<std::size_t>(read);
        const double frac = read - std::floor(read);
        const double a = line_[i % line_.size()], b = line_[(i + 1) % line_.size()];
        const double delayed = a + (b - a) * frac;
        // The mean of two neighbouring samples dulls high harmonics faster than low ones, and the
        // feedback below 1 makes the whole string die away.
        const double out = excite + kFeedback * 0.5 * (delayed + last_);
        last_ = delayed;
        line_[write_] = out;
        write_ = (write_ + 1) % line_.size();
        return out;
    }

private:
    static constexpr double kFeedback = 0.996;
    std::vector<double> line_;
    Noise noise_;
    std::size_t write_ = 0;
    double excited_ = 0;
    double last_ = 0;
};

// Formants move between the points of the vowel curve, each frequency gliding exponentially.
Formants FormantsAt(const std::vector<VowelPoint>& points, double t, double scale) {
    auto scaled = [scale](const Formants& f) { return Formants{f.f1 * scale, f.f2 * scale, f.f3 * scale}; };
    // Reads the front point unchecked, so the curve must not be empty; RenderVoice asks for
    // formants only when there is a vowel.
    if (t <= points.front().time) return scaled(points.front().formants);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const VowelPoint& a = points[i - 1];
        const VowelPoint& b = points[i];
        if (t >= b.time) continue;
        const double x = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0;
        // From "i" to "u" the second formant goes from 2290 to 870 Hz and passes about 1411
        // midway.
        auto glide = [x](double from, double to) { return from * std::pow(to / from, x); };
        return scaled({glide(a.formants.f1, b.formants.f1), glide(a.formants.f2, b.formants.f2),
                       glide(a.formants.f3, b.formants.f3)});
    }
    return scaled(points.back().formants);
}

// Three band passes in parallel, the upper ones quieter, as a throat shapes a buzz into a vowel.
class FormantFilter {
public:
    double Process(double in, const Formants& f) {
        static constexpr std::array kLevels{1.0, 0.63, 0.32};
        static constexpr std::array kBandwidths{90.0, 120.0, 170.0};  // Hz, widened with the formant
        const std::array hz{f.f1, f.f2, f.f3};
        double out = 0;
        for (std::size_t k = 0; k < bands_.size(); ++k) {
            // Below 1000 Hz the bandwidth is fixed; above it the bandwidth grows with the
            // frequency, so q levels off. For the second band at 2290 Hz, 2290 / (120 * 2.29) is
            // about 8.3.
            const double q = hz[k] / (kBandwidths[k] * std::max(1.0, hz[k] / 1000.0));
            out += kLevels[k] * bands_[k].Process(in, hz[k], q, Pass::Band);
        }
        return out * kMakeUp;
    }

private:
    static constexpr double kMakeUp = 2.0;  // a buzz loses most of its strength to the narrow bands
    std::array<Filter, 3> bands_;
};

double SweepAt(const Cutoff& c, double t, double length) {
    // A target of 0 means no sweep, which is what a filter setting with a single value stores.
    if (c.to <= 0 || length <= 0) return c.from;
    // Moves by ratio, as pitch does: a sweep from 400 to 1600 Hz is at 800 halfway through the
    // voice, release included.
    return c.from * std::pow(c.to / c.from, std::clamp(t / length, 0.0, 1.0));
}

const std::map<std::string, Wave, std::less<>> kWaves{{"sine", Wave::Sine},   {"square", Wave::Square},
                                                      {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
                                                      {"noise", Wave::Noise}, {"pluck", Wave::Pluck}};

// Adult speaking formants; a cartoon creature moves them with `formants`.
const std::map<std::string, Formants, std::less<>> kVowels{
    {"a", {730, 1090, 2440}}, {"e", {530, 1840, 2480}},  {"i", {270, 2290, 3010}}, {"o", {570, 840, 2410}},
    {"u", {300, 870, 2240}},  {"uh", {520, 1190, 2390}}, {"aw", {640, 1000, 2500}}};

void Expect(const std::vector<std::string>& words, std::size_t least, std::size_t most) {
    // The first word is the setting's own name and does not count, so the list must hold at least
    // that word.
    const std::size_t values = words.size() - 1;
    if (values < least || values > most) {
        throw Error(fmt::format("'{}' takes {} value{}", words[0],
                                least == most ? fmt::format("{}", least) : fmt::format("{} to {}", least, most),
                                most == 1 ? "" : "s"));
    }
}

double NonNegative(const std::string& word) {
    const double v = ParseNumber(word);
    if (v < 0) throw Error(fmt::format("'{}' cannot be negative", word));
    return v;
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        // "gain 0.5 # softer" gives two words, and a blank or comment line gives none, which
        // ParseRecipe skips.
        if (c == '#' && word.empty()) break;  // a comment starts a word; c#5 is a note
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Cleared after the move because a moved-from string has no promised content.
            if (!word.empty()) words.push_back(std::move(word)), word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

double ParseNumber(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1.5x" fails. from_chars accepts "inf" and "nan", hence
    // the last test.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw Error(fmt::format("'{}' is not a number", word));
    return value;
}

double ParseGain(const std::string& word) {
    constexpr std::string_view kDecibels = "dB";
    // "-6dB" gives 10^(-6/20), about 0.5. Decibels may be negative, a plain factor may not. A bare
    // "dB" falls through and fails as a number.
    if (word.size() > kDecibels.size() && word.ends_with(kDecibels))
        return std::pow(10.0, ParseNumber(word.substr(0, word.size() - kDecibels.size())) / 20.0);
    return NonNegative(word);
}

double ParseDecibels(const std::string& word) {
    constexpr std::string_view kDecibels = "dB";
    // The suffix is optional here, and a plain number is read as decibels, not as a factor.
    return ParseNumber(word.ends_with(kDecibels) ? word.substr(0, word.size() - kDecibels.size()) : word);
}

double ParseFrequency(const std::string& word) {
    // Semitones from the a of the same octave; octave numbers change at c, so c lies 9 below its
    // a.
    static const std::map<char, int> kSemitones{{'c', -9}, {'d', -7}, {'e', -5}, {'f', -4},
                                                {'g', -2}, {'a', 0},  {'b', 2}};
    if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) {
        const auto letter = kSemitones.find(static_cast<char>(std::tolower(static_cast<unsigned char>(word[0]))));
        std::size_t i = 1;
        int semitone = letter == kSemitones.end() ? 0 : letter->second;
        // Only a second character can be an accidental, so "b3" is the note b and "bb3" is b flat.
        if (i < word.size() && word[i] == '#')
            semitone += 1, ++i;
        else if (i < word.size() && word[i] == 'b')
            semitone -= 1, ++i;
        // Exactly one digit must remain: "a" and "a10" are both refused.
        const bool octave = i + 1 == word.size() && std::isdigit(static_cast<unsigned char>(word[i]));
        if (letter == kSemitones.end() || !octave)
            throw Error(fmt::format("'{}' is not a note (such as a4, c#5, eb3)", word));
        // For c#5: -9 + 1 + 12 is 4 semitones above a4, which gives about 554.4 Hz.
        const int fromA4 = semitone + (word[i] - '4') * 12;
        return kDefaultPitch * std::pow(2.0, fromA4 / 12.0);
    }
    const double hz = ParseNumber(word);
    if (hz <= 0) throw Error(fmt::format("'{}' is not a frequency", word));
    return hz;
}

Formants VowelFormants(const std::string& name) {
    const auto found = kVowels.find(name);
    if (found == kVowels.end()) throw Error(fmt::format("'{}' is not a vowel (a, e, i, o, u, uh, aw)", name));
    return found->second;
}

// Applies one line to the voice. Returns false for an unknown name, leaving the caller to report
// it, and throws for bad values. Except for the pitch and vowel points, which add up, a repeated
// setting replaces the earlier one.
bool ParseVoiceSetting(VoiceSpec& v, const std::vector<std::string>& w) {
    const std::string& key = w[0];
    Envelope& e = v.envelope;
    if (key == "wave") {
        Expect(w, 1, 1);
        const auto found = kWaves.find(w[1]);
        if (found == kWaves.end())
            throw Error(fmt::format("'{}' is not a wave (sine, square, saw, triangle, noise, pluck)", w[1]));
        v.wave = found->second;
    } else if (key == "at") {
        Expect(w, 1, 1), v.at = NonNegative(w[1]);
    } else if (key == "duty") {
        // At 0 or 1 the square would be a constant level with no edges.
        Expect(w, 1, 1), v.duty = std::clamp(ParseNumber(w[1]), 0.01, 0.99);
    } else if (key == "pitch") {
        Expect(w, 1, 1);
        // Replaces whatever stands at time 0 and keeps the later points, so 'pitch' may come after
        // 'glide'. "glide 0.2 880" followed by "pitch 440" still glides from 440 to 880.
        v.pitch.erase(std::remove_if(v.pitch.begin(), v.pitch.end(), [](const PitchPoint& p) { return p.time == 0; }),
                      v.pitch.end());
        v.pitch.insert(v.pitch.begin(), PitchPoint{0, ParseFrequency(w[1]), false});
    } else if (key == "glide" || key == "jump") {
        Expect(w, 2, 2);
        const PitchPoint point{NonNegative(w[1]), ParseFrequency(w[2]), key == "jump"};
        // PitchAt walks the points in order, so times may repeat but not fall.
        if (!v.pitch.empty() && point.time < v.pitch.back().time)
            throw Error(fmt::format("'{}' goes back in time", key));
        // With no start given, the voice begins on the target pitch, so the curve has a point at
        // time 0.
        if (v.pitch.empty()) v.pitch.push_back({0, point.hz, false});
        v.pitch.push_back(point);
    } else if (key == "vibrato") {
        Expect(w, 2, 2), v.vibratoRate = NonNegative(w[1]), v.vibratoDepth = NonNegative(w[2]);
    } else if (key == "tremolo") {
        Expect(w, 2, 2), v.tremoloRate = NonNegative(w[1]), v.tremoloDepth = std::clamp(ParseNumber(w[2]), 0.0, 1.0);
    } else if (key == "fm") {
        Expect(w, 2, 2), v.fmRatio = NonNegative(w[1]), v.fmIndex = NonNegative(w[2]);
    } else if (key == "drive") {
        Expect(w, 1, 1), v.drive = NonNegative(w[1]);
    } else if (key == "adsr") {
        Expect(w, 4, 4);
        e.attack = NonNegative(w[1]), e.decay = NonNegative(w[2]), e.sustain = std::clamp(ParseNumber(w[3]), 0.0, 1.0);
        e.release = NonNegative(w[4]);
    } else if (key == "attack") {
        Expect(w, 1, 1), e.attack = NonNegative(w[1]);
    } else if (key == "decay") {
        Expect(w, 1, 1), e.decay = NonNegative(w[1]);
    } else if (key == "sustain") {
        Expect(w, 1, 1), e.sustain = std::clamp(ParseNumber(w[1]), 0.0, 1.0);
    } else if (key == "hold") {
        Expect(w, 1, 1), e.hold = NonNegative(w[1]);
    } else if (key == "release") {
        Expect(w, 1, 1), e.release = NonNegative(w[1]);
    } else if (key == "vowel") {
        // "vowel o" starts on a vowel; "vowel 0.3 a" reaches another by then.
        Expect(w, 1, 2);
        const VowelPoint point =
            w.size() == 2 ? VowelPoint{0, VowelFormants(w[1])} : VowelPoint{NonNegative(w[1]), VowelFormants(w[2])};
        if (w.size() == 2) {
            // Same rule as for 'pitch': the starting vowel is replaced and the later ones stay.
            v.vowels.erase(
                std::remove_if(v.vowels.begin(), v.vowels.end(), [](const VowelPoint& p) { return p.time == 0; }),
                v.vowels.end());
            v.vowels.insert(v.vowels.begin(), point);
        } else {
            if (!v.vowels.empty() && point.time < v.vowels.back().time) throw Error("'vowel' goes back in time");
            if (v.vowels.empty()) v.vowels.push_back({0, point.formants});
            v.vowels.push_back(point);
        }
    } else if (key == "formants") {
        Expect(w, 1, 1);
        v.formantScale = ParseNumber(w[1]);
        // Formants are divided and raised to powers, so the scale must be above zero.
        if (v.formantScale <= 0) throw Error(fmt::format("'{}' is not a formant scale", w[1]));
    } else if (key == "wobble") {
        Expect(w, 2, 2), v.wobbleRate = NonNegative(w[1]), v.wobbleDepth = NonNegative(w[2]);
    } else if (key == "repeat") {
        Expect(w, 2, 3);
        const double times = ParseNumber(w[1]);
        if (times < 1 || times != std::floor(times)) throw Error(fmt::format("'{}' is not a count", w[1]));
        v.repeats = static_cast<int>(times);
        v.repeatEvery = NonNegative(w[2]);
        // The count includes the first sounding, and without a growth the gaps stay equal.
        v.repeatGrowth = w.size() > 3 ? NonNegative(w[3]) : 1.0;
    } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
        Expect(w, 1, 2);
        Cutoff& c = key == "lowpass" ? v.lowpass : key == "highpass" ? v.highpass : v.bandpass;
        // Cutoffs go through ParseFrequency, so "lowpass a5" means 880 Hz. The 0 tells SweepAt to
        // stay put.
        c = {ParseFrequency(w[1]), w.size() > 2 ? ParseFrequency(w[2]) : 0.0};
    } else if (key == "resonance") {
        Expect(w, 1, 1), v.resonance = std::max(NonNegative(w[1]), 0.1);
    } else if (key == "gain") {
        Expect(w, 1, 1), v.gain = ParseGain(w[1]);
    } else if (key == "seed") {
        Expect(w, 1, 1), v.seed = static_cast<std::uint32_t>(NonNegative(w[1]));
    } else {
        return false;
    }
    return true;
}

std::vector<float> RenderVoice(const VoiceSpec& v, double gate, double pitchScale) {
    const AmplitudeEnvelope envelope(v.envelope, std::max(gate, 0.0));
    // The release comes on top of the gate, so the result is longer than the gate asked for.
    const double length = envelope.Length();
    const auto samples = static_cast<std::size_t>(std::ceil(length * kSampleRate));
    std::vector<float> out(samples);

    Noise noise(v.seed);
    Filter low, high, band;
    FormantFilter throat;
    Wobble wobble(v.wobbleRate, v.wobbleDepth, v.seed);
    double lowest = PitchAt(v.pitch, 0, pitchScale);
    // Glides stay between their points, so the lowest point bounds the whole curve.
    for (const PitchPoint& point : v.pitch) lowest = std::min(lowest, point.hz * pitchScale);
    std::optional<PluckedString> string;
    // Vibrato and wobble can pull the pitch below the curve, so the string is sized for both at
    // once: 220 Hz with 2 semitones in all needs room for about 196.
    if (v.wave == Wave::Pluck) string.emplace(lowest / std::pow(2.0, (v.vibratoDepth + v.wobbleDepth) / 12), v.seed);
    double phase = 0, modPhase = 0, held = noise.Next();
    // Noise with a pitch of its own is held for a cycle at a time: the crunch of a small old machine.
    const bool heldNoise = v.wave == Wave::Noise && !v.pitch.empty();
    const double drive = v.drive > 0 ? std::tanh(v.drive) : 1.0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = PitchAt(v.pitch, t, pitchScale);
        if (v.vibratoDepth > 0) hz *= std::pow(2.0, v.vibratoDepth / 12 * std::sin(kTau * v.vibratoRate * t));
        if (v.wobbleDepth > 0) hz *= std::pow(2.0, wobble.At(t) / 12);
        // At most half a cycle per sample, so the single subtraction after the wave is enough to
        // wrap the phase.
        const double dt = std::min(hz / kSampleRate, 0.5);
        // The modulator bends the phase and not the pitch. fmIndex is in radians, hence the
        // division by a full turn, and the shift can be negative, hence the Wrap.
        const double p = v.fmRatio > 0 ? Wrap(phase + v.fmIndex / kTau * std::sin(kTau * modPhase)) : phase;

        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTau * p);
                break;
            case Wave::Square:
                // The first correction smooths the rise at phase 0; the second does the same for
                // the fall, with the phase shifted so that it is 0 at the duty point.
                s = (p < v.duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1 - v.duty), dt);
                break;
            case Wave::Saw:
                s = 2 * p - 1 - PolyBlep(p, dt);
                break;
            case Wave::Triangle:
                // Starts at 0, peaks at 1 a quarter through and at -1 three quarters through, so
                // the voice begins without a step.
                s = p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4;
                break;
            case Wave::Noise:
                s = heldNoise ? held : noise.Next();
                break;
            case Wave::Pluck:
                s = string->Next(hz);
                break;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= 1;
            // A fresh value comes once a cycle, so a higher pitch gives finer noise.
            if (heldNoise) held = noise.Next();
        }
        // Tied to dt, so the modulator keeps its ratio to the note through glides and vibrato.
        modPhase = Wrap(modPhase + dt * v.fmRatio);

        // Dividing by tanh(drive) keeps full scale at 1 while lifting quieter parts: with a drive
        // of 2, 0.5 becomes about 0.79. It comes before the filters so that they also shape the
        // harmonics it adds.
        if (v.drive > 0) s = std::tanh(v.drive * s) / drive;
        if (!v.vowels.empty()) s = throat.Process(s, FormantsAt(v.vowels, t, v.formantScale));
        if (v.lowpass.On()) s = low.Process(s, SweepAt(v.lowpass, t, length), v.resonance, Pass::Low);
        if (v.highpass.On()) s = high.Process(s, SweepAt(v.highpass, t, length), v.resonance, Pass::High);
        if (v.bandpass.On()) s = band.Process(s, SweepAt(v.bandpass, t, length), v.resonance, Pass::Band);
        double amp = envelope.At(t) * v.gain;
        // Tremolo only lowers the level: it starts at full and dips to 1 - depth, so a depth of
        // 0.5 swings between 1 and 0.5.
        if (v.tremoloDepth > 0) amp *= 1 - v.tremoloDepth * (0.5 - 0.5 * std::cos(kTau * v.tremoloRate * t));
        out[i] = static_cast<float>(s * amp);
    }
    return out;
}

}  // namespace bake
