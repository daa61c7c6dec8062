/*
 * Reads a text score into instruments and tracks, then renders it to a stereo mix that loops.
 * ParseScore goes line by line, handing each track's tokens to a reader of its own that counts
 * time in ticks and unrolls repeats into plain notes. It then checks that each track ends on a bar
 * line and repeats evenly into the longest one. RenderScore relies on those checks: it plays each
 * track as often as it fits, sums the voices into the two channels, and applies the gain and a
 * peak limit.
 */
#include "bake/score.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "bake/error.h"

namespace bake {
namespace {

constexpr int kWholeTicks = 4 * kTicksPerQuarter;
// The highest peak a finished mix may have, where 1.0 is full scale.
constexpr double kCeiling = 0.98;
constexpr char kRest = 'r';
constexpr char kHit = 'x';

// "/4" a quarter, "/8." a dotted eighth, "/8t" an eighth of a triplet.
int ParseLength(const std::string& word) {
    std::string digits = word;
    int numerator = 1, denominator = 1;
    if (digits.ends_with('.'))
        numerator = 3, denominator = 2, digits.pop_back();
    else if (digits.ends_with('t'))
        numerator = 2, denominator = 3, digits.pop_back();
    const double value = ParseNumber(digits);
    const int division = static_cast<int>(value);
    if (division <= 0 || division != value || kWholeTicks % division != 0 ||
        (kWholeTicks / division * numerator) % denominator != 0)
        throw Error(
            fmt::format("'/{}' is not a note length (1, 2, 4, 8, 16, 32, 64, dotted '.' or triplet 't')", word));
    return kWholeTicks / division * numerator / denominator;
}

// Reads a track's notes token by token, keeping its place in ticks and its open repeats.
class TrackReader {
public:
    explicit TrackReader(int barTicks) : barTicks_(barTicks) {}

    void Read(Track& track, const std::string& token) {
        if (token == "|") {
            // A bar line adds no time; it only checks that the ticks so far make whole bars.
            if (position_ % barTicks_ != 0)
                throw Error(fmt::format("a bar line {} beats into a bar", Beats(position_ % barTicks_)));
        } else if (token == "[") {
            // Remembers where the repeated part begins, both in the note list and in time.
            repeats_.push_back({track.notes.size(), position_});
        } else if (token.starts_with("]")) {
            CloseRepeat(track, token);
        } else {
            ReadNote(track, token);
        }
    }

    // Must run after the last token. The length is the reader's position, so rests at the end of a
    // track count.
    void Finish(Track& track) {
        if (!repeats_.empty()) throw Error("a '[' is never closed");
        if (position_ % barTicks_ != 0)
            throw Error(fmt::format("ends {} beats into a bar", Beats(position_ % barTicks_)));
        track.length = position_;
    }

private:
    struct Repeat {
        std::size_t firstNote;
        int start;
    };

    static double Beats(int ticks) { return static_cast<double>(ticks) / kTicksPerQuarter; }

    // Writes the repeated notes out again, each copy shifted by the length of the part: a part of
    // one bar closed with "]x3" gets copies one and two bars later, and the position ends three
    // bars after the '['. Closing takes the innermost open repeat, so an outer one copies notes
    // that the inner one has already unrolled.
    void CloseRepeat(Track& track, const std::string& token) {
        if (repeats_.empty()) throw Error("a ']' without its '['");
        if (token.size() < 3 || token[1] != 'x')
            throw Error(fmt::format("'{}': a repeat closes as ']x2', ']x4'...", token));
        const int times = static_cast<int>(ParseNumber(token.substr(2)));
        if (times < 1) throw Error(fmt::format("'{}' repeats less than once", token));
        const Repeat r = repeats_.back();
        repeats_.pop_back();
        const int span = position_ - r.start;
        // A copy, since adding to the track's notes while walking them could move them in memory.
        const std::vector<Note> once(track.notes.begin() + static_cast<std::ptrdiff_t>(r.firstNote), track.notes.end());
        for (int k = 1; k < times; ++k) {
            for (Note n : once) {
                n.start += k * span;
                track.notes.push_back(std::move(n));
            }
        }
        position_ += (times - 1) * span;
    }

    // "e4/8", "c4+e4+g4/2", "r/4", "x/16@0.5"; a note without a length keeps the one before.
    void ReadNote(Track& track, const std::string& token) {
        std::string body = token;
        double velocity = 1.0;
        // The velocity is cut off first because it comes last in the token; otherwise it would be
        // read as part of the length.
        if (const auto at = body.find('@'); at != std::string::npos) {
            velocity = std::clamp(ParseNumber(body.substr(at + 1)), 0.0, 4.0);
            body.erase(at);
        }
        if (const auto slash = body.find('/'); slash != std::string::npos) {
            length_ = ParseLength(body.substr(slash + 1));
            body.erase(slash);
        }
        Note note{position_, length_, {}, velocity};
        // Time moves on before the rest returns, so a rest takes up its length without leaving a
        // note. Its length also carries over to the next token.
        position_ += length_;
        if (body.size() == 1 && body[0] == kRest) return;
        // A hit keeps an empty pitch list, which RenderScore takes as playing the instrument's
        // voice as it stands. A chord is one note with several pitches.
        if (!(body.size() == 1 && body[0] == kHit)) {
            std::istringstream pitches(body);
            std::string pitch;
            while (std::getline(pitches, pitch, '+')) note.hz.push_back(ParseFrequency(pitch));
            if (note.hz.empty()) throw Error(fmt::format("'{}' is not a note", token));
        }
        track.notes.push_back(std::move(note));
    }

    int barTicks_;
    int position_ = 0;
    int length_ = kTicksPerQuarter;
    std::vector<Repeat> repeats_;
};

// What the lines being read belong to. Once the first instrument is named there is no way back to
// Top, so tempo, meter and gain must come before it, and the meter is settled before any track
// takes its bar length.
enum class Section { Top, Instrument, Track };

}  // namespace

int Score::LengthTicks() const {
    int longest = 0;
    for (const Track& t : tracks) longest = std::max(longest, t.length);
    return longest;
}

Score ParseScore(const std::string& text, const std::string& source) {
    Score score;
    std::istringstream lines(text);
    std::string line;
    // One reader for each track, at the same index as in `score.tracks`.
    Section section = Section::Top;
    // Tracks are finished at the end, when the instruments above can no longer move them in memory.
    std::vector<TrackReader> readers;
    int number = 1;
    try {
        // The line number goes up for blank lines too, so errors point at the right line.
        for (; std::getline(lines, line); ++number) {
            const std::vector<std::string> w = SplitWords(line);
            if (w.empty()) continue;
            const std::string& key = w[0];
            if (key == "instrument" || key == "track") {
                if (key == "instrument") {
                    if (w.size() != 2) throw Error("'instrument' takes its name");
                    score.instruments.push_back({w[1], {}, 0, 0.9, false});
                    section = Section::Instrument;
                } else {
                    if (w.size() != 3) throw Error("'track' takes its name and its instrument's");
                    // A track may only name an instrument already defined above it, which
                    // RenderScore counts on when it looks the name up.
                    const bool known = std::any_of(score.instruments.begin(), score.instruments.end(),
                                                   [&](const Instrument& i) { return i.name == w[2]; });
                    if (!known) throw Error(fmt::format("no instrument '{}' above", w[2]));
                    score.tracks.push_back({w[1], w[2], {}, 0});
                    readers.emplace_back(score.BarTicks());
                    section = Section::Track;
                }
            } else if (section == Section::Track) {
                // Every word on the line is a token, and a track's notes may run over as many
                // lines as they need, since the reader keeps its state between them.
                for (const std::string& token : w) readers.back().Read(score.tracks.back(), token);
            } else if (section == Section::Top) {
                if (w.size() != 2) throw Error(fmt::format("'{}' takes one value", key));
                if (key == "tempo")
                    score.tempo = std::clamp(ParseNumber(w[1]), 20.0, 400.0);
                else if (key == "meter")
                    score.beatsPerBar = std::clamp(static_cast<int>(ParseNumber(w[1])), 1, 16);
                else if (key == "gain")
                    score.gain = ParseGain(w[1]);
                else
                    throw Error(fmt::format("'{}' is not a setting of the score (tempo, meter, gain)", key));
            } else {
                // There is always one here, because this section is entered only after an
                // instrument was added.
                Instrument& inst = score.instruments.back();
                if (key == "pan" && w.size() == 2)
                    inst.pan = std::clamp(ParseNumber(w[1]), -1.0, 1.0);
                else if (key == "gate" && w.size() == 2)
                    inst.gate = std::clamp(ParseNumber(w[1]), 0.01, 4.0);
                else if (key == "fixed" && w.size() == 1)
                    inst.fixed = true;
                else if (!ParseVoiceSetting(inst.voice, w))
                    throw Error(fmt::format("'{}' is not an instrument setting", key));
            }
        }
    } catch (const Error& e) {
        throw Error(fmt::format("{}:{}: {}", source, number, e.what()));
    }
    for (std::size_t i = 0; i < readers.size(); ++i) {
        try {
            readers[i].Finish(score.tracks[i]);
        } catch (const Error& e) {
            throw Error(fmt::format("{}: track {}: {}", source, score.tracks[i].name, e.what()));
        }
    }
    // Also catches a score without tracks. One made only of rests has a length and passes.
    const int length = score.LengthTicks();
    if (length == 0) throw Error(fmt::format("{}: the score has no notes", source));
    for (const Track& t : score.tracks) {
        // In a piece of 4 bars, tracks of 1, 2 or 4 bars pass and one of 3 does not. The zero test
        // guards the remainder.
        if (t.length == 0 || length % t.length != 0)
            throw Error(fmt::format("{}: the track {} ({} bars) does not repeat evenly into the piece ({} bars)",
                                    source, t.name, t.length / score.BarTicks(), length / score.BarTicks()));
    }
    return score;
}

// Expects a score that passed ParseScore: each track's instrument must exist and its length must
// not be 0, or the lookup and the division below fail.
StereoMix RenderScore(const Score& score) {
    const int lengthTicks = score.LengthTicks();
    const auto samples = static_cast<std::size_t>(std::lround(score.Seconds(lengthTicks) * kSampleRate));
    StereoMix mix{std::vector<float>(samples), std::vector<float>(samples), 0, false};
    // Each start is worked out from the beginning of the piece, so rounding to a sample never adds
    // up from note to note.
    auto sampleAt = [&](long long ticks) {
        return static_cast<std::size_t>(std::llround(score.Seconds(static_cast<int>(ticks)) * kSampleRate));
    };

    for (const Track& track : score.tracks) {
        const Instrument& inst = *std::find_if(score.instruments.begin(), score.instruments.end(),
                                               [&](const Instrument& i) { return i.name == track.instrument; });
        // Equal power across the stereo field.
        const double angle = (inst.pan + 1) * std::numbers::pi / 4;
        // The squares of the two factors add up to 1. Pan 0 gives about 0.707 on both sides, and
        // pan -1 gives 1 on the left and 0 on the right.
        const double toLeft = std::cos(angle), toRight = std::sin(angle);
        const double firstPitch = inst.voice.pitch.empty() ? 0.0 : inst.voice.pitch.front().hz;
        for (int pass = 0; pass < lengthTicks / track.length; ++pass) {
            for (const Note& note : track.notes) {
                // A gate above 1 makes this longer than the note's written length, so it can reach
                // into the next one.
                const double gate = score.Seconds(note.length) * inst.gate;
                std::vector<std::vector<float>> voices;
                // A fixed instrument ignores the written pitches, so even a chord sounds it just
                // once.
                if (inst.fixed || note.hz.empty()) {
                    voices.push_back(RenderVoice(inst.voice, gate));
                } else {
                    for (double hz : note.hz) {
                        // A voice with a pitch of its own is scaled from its first value: if that
                        // is 220 Hz, a note of 440 Hz gives a ratio of 2. A voice without one gets
                        // the note's frequency in a copy, leaving the instrument unchanged for
                        // later notes.
                        if (firstPitch > 0) {
                            voices.push_back(RenderVoice(inst.voice, gate, hz / firstPitch));
                        } else {
                            VoiceSpec voice = inst.voice;
                            voice.pitch = {{0, hz, false}};
                            voices.push_back(RenderVoice(voice, gate));
                        }
                    }
                }
                const std::size_t start = sampleAt(static_cast<long long>(pass) * track.length + note.start);
                for (const std::vector<float>& voice : voices) {
                    for (std::size_t i = 0; i < voice.size(); ++i) {
                        // Sound that runs past the end wraps to the beginning, so the tails are
                        // already there when the piece loops. With 1000 samples, a voice starting
                        // at 990 puts its sample 15 at 5. This also brings a start that rounds to
                        // the very end back to 0.
                        const std::size_t at = (start + i) % samples;
                        mix.left[at] += static_cast<float>(voice[i] * note.velocity * toLeft);
                        mix.right[at] += static_cast<float>(voice[i] * note.velocity * toRight);
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < samples; ++i) {
        mix.left[i] = static_cast<float>(mix.left[i] * score.gain);
        mix.right[i] = static_cast<float>(mix.right[i] * score.gain);
        // The peak is taken after the gain and over both channels. It keeps this value even when
        // the mix is turned down below.
        mix.peak = std::max(
            {mix.peak, static_cast<double>(std::abs(mix.left[i])), static_cast<double>(std::abs(mix.right[i]))});
    }
    if (mix.peak > kCeiling) {
        mix.limited = true;
        // One factor for the whole piece keeps its dynamics and stereo balance: a peak of 1.4
        // gives 0.7.
        const auto scale = static_cast<float>(kCeiling / mix.peak);
        for (std::size_t i = 0; i < samples; ++i) mix.left[i] *= scale, mix.right[i] *= scale;
    }
    return mix;
}

}  // namespace bake
