/*
 * Tests the path from text to sound: recipes become mono effects and scores become stereo music,
 * each parsed, rendered and encoded, then checked by length, by peaks in chosen windows and by the
 * errors that bad input raises. The last tests cover the asset index, which lists baked files by
 * name and size or length, and the pruning of outputs that no longer have a source. Expected times
 * are worked out from the recipe or score text, so changing a text means changing its numbers too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "bake/error.h"
#include "bake/files.h"
#include "bake/index.h"
#include "bake/mp3.h"
#include "bake/score.h"
#include "bake/sound.h"
#include "temp_dir.h"

namespace bake {
namespace {

// A loud buzz that is cut off while still sounding: the end fade is all that keeps it from clicking.
constexpr char kBuzz[] = R"(
gain 0.9
voice
wave square
pitch 110
adsr 0 0 1 0
hold 0.25
voice
at 0.1
wave noise
adsr 0.01 0.05 0.5 0.1
gain 0.3
)";

// Covers from up to but not including to, and gives 0 for an empty range. Nothing checks the
// bounds, so to must not exceed the size; callers assert the length first or pass the size itself.
double Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, static_cast<double>(std::abs(s[i])));
    return peak;
}

TEST(Sound, WritesMono16BitWavOfTheRecipesLength) {
    const Mixdown mix = RenderRecipe(ParseRecipe(kBuzz, "buzz.sound"));
    const std::string wav = EncodeWav(mix.samples);
    const WavInfo info = ReadWavInfo(wav, "buzz.wav");
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.bitsPerSample, 16);
    // A header of 44 bytes, then 2 bytes for each frame of the single channel.
    EXPECT_EQ(wav.size(), 44 + 2 * info.frames);
    // The noise voice ends last: 0.1 + 0.01 + 0.05 + 0.1 seconds.
    EXPECT_NEAR(info.Seconds(), 0.26, 0.001);

    const std::vector<float> samples = DecodeWav16(wav, "buzz.wav");
    ASSERT_EQ(samples.size(), info.frames);
    // 441 samples are the first 10 ms. The square voice has no attack, so it must be loud already.
    EXPECT_GT(Peak(samples, 0, 441), 0.3) << "starts at once";
    EXPECT_EQ(samples.back(), 0.0f);
    // No step at the end: the last millisecond fades from almost nothing.
    EXPECT_LT(Peak(samples, samples.size() - 44, samples.size()), 0.05);
}

TEST(Sound, LoudMixesAreTurnedDownNotClipped) {
    // A square wave at gain 4 would reach far beyond full scale. The limited flag has to report
    // that the mix was brought down, and the margin of 1e-6 allows for float rounding at the 0.98
    // ceiling.
    const Mixdown mix = RenderRecipe(ParseRecipe("gain 4\nvoice\nwave square\nhold 0.1\n", "loud.sound"));
    EXPECT_TRUE(mix.limited);
    EXPECT_LE(Peak(mix.samples, 0, mix.samples.size()), 0.98 + 1e-6);
}

TEST(Sound, BadRecipesNameTheLine) {
    // In order: an unknown wave, a pitch that is no number, a glide without its target, a setting
    // before any voice, an unknown setting, and a recipe with no voice. The last has no single
    // line to blame, so its wording is matched instead.
    const std::pair<const char*, const char*> cases[] = {
        {"voice\nwave organ\n", ":2:"}, {"voice\npitch loud\n", ":2:"}, {"voice\nwave sine\nglide 0.1\n", ":3:"},
        {"wave sine\n", ":1:"},         {"voice\nsparkle 3\n", ":2:"},  {"# nothing but a comment\n", "no voice"},
    };
    for (const auto& [text, where] : cases) {
        try {
            ParseRecipe(text, "bad.sound");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

TEST(Sound, NotesAndFrequenciesRead) {
    // Notes are equal tempered from a4 = 440: c4 lies nine semitones below, 440 * 2^(-9/12) =
    // 261.626. A # raises and a b lowers by one semitone, and a bare number is taken as hertz.
    const std::pair<const char*, double> cases[] = {{"a4", 440.0},    {"a5", 880.0},    {"c4", 261.626},
                                                    {"c#5", 554.365}, {"eb3", 155.563}, {"330", 330.0}};
    for (const auto& [word, hz] : cases) EXPECT_NEAR(ParseFrequency(word), hz, 0.01) << word;
    EXPECT_THROW(ParseFrequency("h4"), Error);
    EXPECT_THROW(ParseFrequency("-3"), Error);
}

// Two bars at 120 a minute: 4 seconds. The bass's one note, on the last beat, rings on past the end; the
// kick's track is one bar long and repeats.
constexpr char kLoop[] = R"(
tempo 120
meter 4
instrument bass
wave sine
adsr 0.001 0.1 0.8 0.4
gate 1
instrument kick
fixed
wave sine
pitch 150
glide 0.05 50
adsr 0.001 0.1 0 0.01
track low bass
r/1 | r/2. a2/4 |
track beat kick
r/4 x/4 r/2 |
)";

TEST(Score, LoopsOnABarWithTheTailOverTheStart) {
    const Score score = ParseScore(kLoop, "loop.score");
    EXPECT_EQ(score.LengthTicks(), 2 * score.BarTicks());
    const StereoMix mix = RenderScore(score);
    const std::vector<float>& left = mix.left;
    // Two bars of four beats at 120 last exactly 4 s. The bass's release of 0.4 s would run on to
    // 4.4 s, but it must be folded over the start and not lengthen the loop.
    ASSERT_EQ(left.size(), 4u * 44100);
    EXPECT_GT(Peak(left, 0, 441), 0.01) << "the last note's release sounds over the start";
    EXPECT_GT(Peak(left, left.size() - 441, left.size()), 0.01) << "no silence at the end";
    // No seam: from the last sample to the first is a step like any other of a low sine.
    EXPECT_LT(std::abs(left.front() - left.back()), 0.03);
    // The kick falls on the second beat, at 0.5 s (sample 22050) and, once its track repeats, at
    // 2.5 s (sample 110250). The folded bass release is over by 0.4 s, so both windows hold the
    // kick alone.
    EXPECT_NEAR(Peak(left, 22050, 24050), Peak(left, 110250, 112250), 1e-4) << "the kick repeats";
}

TEST(Score, BadScoresNameTheLine) {
    // In the last case the tracks are three bars and two bars long, and two does not go into
    // three. That fault and the unclosed bracket belong to no single line, so their messages are
    // matched by wording.
    const std::pair<const char*, const char*> cases[] = {
        {"instrument a\ntrack t a\nc4/4 c4 c4 |\n", ":3:"},  // three beats in a bar of four
        {"instrument a\ntrack t b\n", ":2:"},                // no such instrument
        {"instrument a\ntrack t a\nc4/5\n", ":3:"},          // not a length
        {"instrument a\ntrack t a\n[ c4/1\n", "track t: a '[' is never closed"},
        {"tempo fast\n", ":1:"},
        {"instrument a\ntrack t a\nc4/1 c4/1 c4/1\ntrack u a\nc4/1 c4/1\n", "repeat evenly"},
    };
    for (const auto& [text, where] : cases) {
        try {
            ParseScore(text, "bad.score");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

TEST(Score, RepeatsAndChordsExpand) {
    // The bracket lasts two quarters and is played twice, so the x after it starts at quarter 4.
    // Rests take up time but leave no note, which makes three notes in all: two chords and the x,
    // which has no pitch and so an empty hz.
    const Score score = ParseScore("instrument a\ntrack t a\n[ c4+e4+g4/4 r/4 ]x2 x/2 r/2 |\n", "chords.score");
    const std::vector<Note>& notes = score.tracks[0].notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].hz.size(), 3u);
    EXPECT_EQ(notes[1].start, 2 * kTicksPerQuarter);
    EXPECT_TRUE(notes[2].hz.empty());
    EXPECT_EQ(notes[2].start, 4 * kTicksPerQuarter);
}

TEST(Index, ListsEveryAssetByItsGameNameSorted) {
    TempDir dir;
    WriteFileAtomically(dir / "graphics/ui.atlas",
                        "page ui-0.png 8 8\nframe zed.png 0 0 0 4 4 1 1 10 12\nframe arrow.png 0 0 0 0 0 0 0 6 6\n");
    WriteFileAtomically(dir / "fonts/font.fnt", "info face=\"x\"\n");
    // 22050 samples are half a second, listed as 0.500.
    WriteFileAtomically(dir / "sounds/tap.wav", EncodeWav(std::vector<float>(22050)));
    const Score score = ParseScore(kLoop, "loop.score");
    const StereoMix mix = RenderScore(score);
    WriteFileAtomically(dir / "music/loop.mp3", EncodeMp3(mix.left, mix.right));

    // Passed out of order, so the sorting is really tested. An atlas adds one line for each frame,
    // with the frame's last two numbers as its size, and does not appear itself.
    const std::vector<std::string> lines =
        IndexLines({dir / "sounds/tap.wav", dir / "graphics/ui.atlas", dir / "music/loop.mp3", dir / "fonts/font.fnt"});
    const std::vector<std::string> expected{"arrow.png 6 6", "font.fnt", "loop.mp3 4.000", "tap.wav 0.500",
                                            "zed.png 10 12"};
    EXPECT_EQ(lines, expected);
}

TEST(Index, PrunesWhatIsLeftOfRemovedSources) {
    TempDir dir;
    WriteFileAtomically(dir / "graphics/gone.atlas", "page gone-0.png 1 1\n");
    WriteFileAtomically(dir / "graphics/gone-0.png", "x");
    WriteFileAtomically(dir / "graphics/kept.atlas", "page kept-0.png 1 1\n");
    WriteFileAtomically(dir / "graphics/kept-0.png", "x");
    WriteFileAtomically(dir / "sounds/old.wav", EncodeWav({0.0f}));
    // Only the atlas is named as current. Its page image must survive because the atlas lists it,
    // while the other atlas, its page and the old sound go.
    PruneStale(dir.Path().string(), {dir / "graphics/kept.atlas"});
    EXPECT_FALSE(std::filesystem::exists(dir / "graphics/gone.atlas"));
    EXPECT_FALSE(std::filesystem::exists(dir / "graphics/gone-0.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sounds/old.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "graphics/kept.atlas"));
    EXPECT_TRUE(std::filesystem::exists(dir / "graphics/kept-0.png"));
}

}  // namespace
}  // namespace bake
