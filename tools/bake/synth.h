// The synthesiser behind every sound effect and every note of the music: one voice is an oscillator (or a
// plucked string) with a pitch curve, vibrato, wobble, frequency modulation, drive, a vowel of formants,
// filters and an amplitude envelope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck };

// The three resonances of a voiced sound, Hz: what makes a groan say "oh" and a moo say "oo".
struct Formants {
    double f1 = 0, f2 = 0, f3 = 0;
};

// A point of the vowel curve: the formants are reached at `time` seconds, gliding from the point before.
struct VowelPoint {
    double time = 0;
    Formants formants;
};

// A point of the pitch curve, seconds from the voice's start. The curve glides to a point exponentially,
// or jumps to it.
struct PitchPoint {
    double time = 0;
    double hz = 440;
    bool jump = false;
};

struct Envelope {
    double attack = 0.005;  // seconds from silence to full
    double decay = 0.05;    // seconds from full to the sustain level
    double sustain = 1.0;   // level held while the voice is gated
    double hold = 0.0;      // seconds at the sustain level (sound effects; notes hold for their length)
    double release = 0.05;  // seconds from the level at release to silence
};

// A filter's cutoff, which may sweep exponentially over the voice's length. 0 is no filter.
struct Cutoff {
    double from = 0;
    double to = 0;
    bool On() const { return from > 0; }
};

struct VoiceSpec {
    double at = 0;  // seconds after the sound's start
    Wave wave = Wave::Sine;
    double duty = 0.5;  // of the square wave
    std::vector<PitchPoint> pitch;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
    double tremoloRate = 0;
    double tremoloDepth = 0;  // 0 to 1
    double fmRatio = 0;       // modulator frequency over the pitch; 0 is none
    double fmIndex = 0;
    double drive = 0;  // soft saturation; 0 is clean
    Envelope envelope;
    std::vector<VowelPoint> vowels;  // none: no formant filter
    double formantScale = 1.0;       // above 1 a smaller throat, below 1 a bigger one
    double wobbleRate = 0;           // Hz: how often the pitch wanders somewhere new
    double wobbleDepth = 0;          // semitones
    Cutoff lowpass;
    Cutoff highpass;
    Cutoff bandpass;
    double resonance = 0.707;
    double gain = 1.0;
    std::uint32_t seed = 1;  // of the noise
    // Sound effects only: the voice sounds `repeats` times, `repeatEvery` seconds apart at first, each gap
    // `repeatGrowth` times the one before (above 1 slows down, like a wheel coming to rest).
    int repeats = 1;
    double repeatEvery = 0;
    double repeatGrowth = 1;
};

// The named vowels: a, e, i, o, u, uh (as in "but") and aw. Throws an Error for another name.
Formants VowelFormants(const std::string& name);

// Reads one line of a voice ("wave saw", "glide 0.1 220"...) into `voice`. False for a word that is not a
// voice setting; throws an Error for a setting with wrong values.
bool ParseVoiceSetting(VoiceSpec& voice, const std::vector<std::string>& words);

// The voice sounding for `gate` seconds and then released; its pitch curve scaled by `pitchScale`.
std::vector<float> RenderVoice(const VoiceSpec& voice, double gate, double pitchScale = 1.0);

// Helpers for the recipe and score readers.
std::vector<std::string> SplitWords(const std::string& line);  // drops a comment: '#' at the start of a word
double ParseNumber(const std::string& word);                   // throws an Error
double ParseGain(const std::string& word);                     // "0.5" or "-6dB"
double ParseDecibels(const std::string& word);                 // "-18" or "-18dB"
double ParseFrequency(const std::string& word);                // "440" or a note such as "a4", "c#5", "eb3"

}  // namespace bake
