#include "bake/synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>

#include "bake/error.h"

namespace bake {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kMinAttack = 0.001;  // a voice never starts with a step, which would click
constexpr double kMinRelease = 0.002;
constexpr double kCurve = 4.0;  // how steeply decay and release fall
constexpr double kDefaultPitch = 440.0;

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
    double attack_, decay_, sustain_, release_, gate_, releaseFrom_;
};

// The pitch curve: glides and jumps between points, scaled for the note being played.
double PitchAt(const std::vector<PitchPoint>& points, double t, double scale) {
    if (points.empty()) return kDefaultPitch * scale;
    if (t <= points.front().time) return points.front().hz * scale;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PitchPoint& a = points[i - 1];
        const PitchPoint& b = points[i];
        if (t >= b.time) continue;
        if (b.jump || b.time <= a.time) return a.hz * scale;
        return a.hz * std::pow(b.hz / a.hz, (t - a.time) / (b.time - a.time)) * scale;
    }
    return points.back().hz * scale;
}

// Softens the steps of square and saw waves so that high notes do not alias.
double PolyBlep(double phase, double dt) {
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

double Wrap(double phase) { return phase - std::floor(phase); }

// A state-variable filter, trapezoidal: stable while its cutoff moves.
class Filter {
public:
    double Process(double in, double cutoff, double q, bool high) {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1 / std::max(q, 0.1);
        const double a1 = 1 / (1 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return high ? in - k * v1 - v2 : v2;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

// A small, fixed noise source, so that the same recipe always gives the same file.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

double SweepAt(const Cutoff& c, double t, double length) {
    if (c.to <= 0 || length <= 0) return c.from;
    return c.from * std::pow(c.to / c.from, std::clamp(t / length, 0.0, 1.0));
}

const std::map<std::string, Wave, std::less<>> kWaves{{"sine", Wave::Sine},
                                                      {"square", Wave::Square},
                                                      {"saw", Wave::Saw},
                                                      {"triangle", Wave::Triangle},
                                                      {"noise", Wave::Noise}};

void Expect(const std::vector<std::string>& words, std::size_t least, std::size_t most) {
    const std::size_t values = words.size() - 1;
    if (values < least || values > most)
        throw Error(fmt::format("'{}' takes {} value{}", words[0],
                                least == most ? fmt::format("{}", least) : fmt::format("{} to {}", least, most),
                                most == 1 ? "" : "s"));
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
        if (c == '#' && word.empty()) break;  // a comment starts a word; c#5 is a note
        if (std::isspace(static_cast<unsigned char>(c))) {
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
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw Error(fmt::format("'{}' is not a number", word));
    return value;
}

double ParseGain(const std::string& word) {
    constexpr std::string_view kDecibels = "dB";
    if (word.size() > kDecibels.size() && word.ends_with(kDecibels))
        return std::pow(10.0, ParseNumber(word.substr(0, word.size() - kDecibels.size())) / 20.0);
    return NonNegative(word);
}

double ParseFrequency(const std::string& word) {
    static const std::map<char, int> kSemitones{{'c', -9}, {'d', -7}, {'e', -5}, {'f', -4},
                                                {'g', -2}, {'a', 0},  {'b', 2}};
    if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) {
        const auto letter = kSemitones.find(static_cast<char>(std::tolower(static_cast<unsigned char>(word[0]))));
        std::size_t i = 1;
        int semitone = letter == kSemitones.end() ? 0 : letter->second;
        if (i < word.size() && word[i] == '#')
            semitone += 1, ++i;
        else if (i < word.size() && word[i] == 'b')
            semitone -= 1, ++i;
        const bool octave = i + 1 == word.size() && std::isdigit(static_cast<unsigned char>(word[i]));
        if (letter == kSemitones.end() || !octave)
            throw Error(fmt::format("'{}' is not a note (such as a4, c#5, eb3)", word));
        const int fromA4 = semitone + (word[i] - '4') * 12;
        return kDefaultPitch * std::pow(2.0, fromA4 / 12.0);
    }
    const double hz = ParseNumber(word);
    if (hz <= 0) throw Error(fmt::format("'{}' is not a frequency", word));
    return hz;
}

bool ParseVoiceSetting(VoiceSpec& v, const std::vector<std::string>& w) {
    const std::string& key = w[0];
    Envelope& e = v.envelope;
    if (key == "wave") {
        Expect(w, 1, 1);
        const auto found = kWaves.find(w[1]);
        if (found == kWaves.end())
            throw Error(fmt::format("'{}' is not a wave (sine, square, saw, triangle, noise)", w[1]));
        v.wave = found->second;
    } else if (key == "at") {
        Expect(w, 1, 1), v.at = NonNegative(w[1]);
    } else if (key == "duty") {
        Expect(w, 1, 1), v.duty = std::clamp(ParseNumber(w[1]), 0.01, 0.99);
    } else if (key == "pitch") {
        Expect(w, 1, 1);
        v.pitch.erase(std::remove_if(v.pitch.begin(), v.pitch.end(), [](const PitchPoint& p) { return p.time == 0; }),
                      v.pitch.end());
        v.pitch.insert(v.pitch.begin(), PitchPoint{0, ParseFrequency(w[1]), false});
    } else if (key == "glide" || key == "jump") {
        Expect(w, 2, 2);
        const PitchPoint point{NonNegative(w[1]), ParseFrequency(w[2]), key == "jump"};
        if (!v.pitch.empty() && point.time < v.pitch.back().time)
            throw Error(fmt::format("'{}' goes back in time", key));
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
    } else if (key == "lowpass" || key == "highpass") {
        Expect(w, 1, 2);
        Cutoff& c = key == "lowpass" ? v.lowpass : v.highpass;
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
    const double length = envelope.Length();
    const auto samples = static_cast<std::size_t>(std::ceil(length * kSampleRate));
    std::vector<float> out(samples);

    Noise noise(v.seed);
    Filter low, high;
    double phase = 0, modPhase = 0, held = noise.Next();
    // Noise with a pitch of its own is held for a cycle at a time: the crunch of a small old machine.
    const bool heldNoise = v.wave == Wave::Noise && !v.pitch.empty();
    const double drive = v.drive > 0 ? std::tanh(v.drive) : 1.0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = PitchAt(v.pitch, t, pitchScale);
        if (v.vibratoDepth > 0) hz *= std::pow(2.0, v.vibratoDepth / 12 * std::sin(kTau * v.vibratoRate * t));
        const double dt = std::min(hz / kSampleRate, 0.5);
        const double p = v.fmRatio > 0 ? Wrap(phase + v.fmIndex / kTau * std::sin(kTau * modPhase)) : phase;

        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTau * p);
                break;
            case Wave::Square:
                s = (p < v.duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1 - v.duty), dt);
                break;
            case Wave::Saw:
                s = 2 * p - 1 - PolyBlep(p, dt);
                break;
            case Wave::Triangle:
                s = p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4;
                break;
            case Wave::Noise:
                s = heldNoise ? held : noise.Next();
                break;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= 1;
            if (heldNoise) held = noise.Next();
        }
        modPhase = Wrap(modPhase + dt * v.fmRatio);

        if (v.drive > 0) s = std::tanh(v.drive * s) / drive;
        if (v.lowpass.On()) s = low.Process(s, SweepAt(v.lowpass, t, length), v.resonance, false);
        if (v.highpass.On()) s = high.Process(s, SweepAt(v.highpass, t, length), v.resonance, true);
        double amp = envelope.At(t) * v.gain;
        if (v.tremoloDepth > 0) amp *= 1 - v.tremoloDepth * (0.5 - 0.5 * std::cos(kTau * v.tremoloRate * t));
        out[i] = static_cast<float>(s * amp);
    }
    return out;
}

}  // namespace bake
