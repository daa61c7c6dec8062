// The synthesiser's voices (vowels, strings, repeats, levelling), the measurements that judge a sound, and
// the game's whole set of baked sounds judged by them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>

#include "bake/error.h"
#include "bake/files.h"
#include "bake/measure.h"
#include "bake/mp3.h"
#include "bake/pixmap.h"
#include "bake/score.h"
#include "bake/sound.h"
#include "bake/spectrogram.h"
#include "temp_dir.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// Goes through the same parser and renderer as a recipe file, but keeps just the samples. A recipe
// that does not parse throws and fails the calling test.
std::vector<float> Render(const std::string& recipe) { return RenderRecipe(ParseRecipe(recipe, "test.sound")).samples; }

// The energy of the sound between two frequencies, over its middle.
double BandEnergy(const std::vector<float>& s, double lo, double hi) {
    // At 44100 samples a second, 4096 samples give bins about 10.8 Hz apart and a window of about
    // 93 ms, centred on the middle of the sound. A sound under test has to be steady, or at least
    // still ringing, there.
    constexpr std::size_t kSize = 4096;
    const std::vector<double> mag = Spectrum(s, static_cast<long long>(s.size() / 2) - kSize / 2, kSize);
    double e = 0;
    for (std::size_t k = 0; k < mag.size(); ++k) {
        const double hz = static_cast<double>(k) * kSampleRate / kSize;
        // The upper edge is excluded, so bands that touch never share a bin. The sum is not
        // divided by the band's width: 420 to 460 Hz covers 3 bins and 300 to 400 Hz covers 10, so
        // results are meant for comparing with a wide margin.
        if (hz >= lo && hz < hi) e += mag[k] * mag[k];
    }
    return e;
}

// Takes seconds and covers from up to but not including to. The divisor is the length asked for,
// not the length found, so a window reaching past the end counts the missing part as silence. The
// window must be at least one sample long, or the division is by zero.
double Rms(const std::vector<float>& s, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
    double sum = 0;
    for (std::size_t i = a; i < b && i < s.size(); ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

// The saw at 110 Hz has harmonics every 110 Hz, so each band of 10% either side of a formant holds
// some: 756 to 924 Hz, for instance, takes in 770 and 880. The three bands do not overlap, and the
// hold of 0.4 s keeps the middle of the sound, where BandEnergy looks, at a steady level.
TEST(Voice, FormantsMakeTheVowel) {
    // One buzz, three vowels: each is strongest where its own second formant lies.
    const std::pair<const char*, double> vowels[] = {{"i", 2290}, {"e", 1840}, {"o", 840}};
    for (const auto& [vowel, f2] : vowels) {
        const std::vector<float> s =
            Render(std::string("voice\nwave saw\npitch 110\nadsr 0.01 0 1 0.05\nhold 0.4\nvowel ") + vowel + "\n");
        for (const auto& [other, otherF2] : vowels) {
            if (otherF2 == f2) continue;
            EXPECT_GT(BandEnergy(s, f2 * 0.9, f2 * 1.1), 2 * BandEnergy(s, otherF2 * 0.9, otherF2 * 1.1))
                << vowel << " against " << other;
        }
    }
}

// The decay of 1.0 s to a sustain of 0 leaves the string room to ring, so the late window at 0.8 s
// still lies inside the sound and measures its dying away, not its end.
TEST(Voice, APluckedStringRingsAtItsPitchAndDies) {
    const std::vector<float> s = Render("voice\nwave pluck\npitch 440\nadsr 0.001 1.0 0 0.05\n");
    EXPECT_GT(BandEnergy(s, 420, 460), 10 * BandEnergy(s, 300, 400));
    EXPECT_GT(Rms(s, 0.0, 0.1), 3 * Rms(s, 0.8, 0.9));
}

TEST(Voice, RepeatsSlowDownByTheirGrowth) {
    // Three clicks: at 0, 0.1 and 0.1 + 0.2 seconds.
    const std::vector<float> s = Render("voice\nwave noise\nrepeat 3 0.1 2\nadsr 0.001 0.01 0 0.01\n");
    // The last click starts at 0.3 s and lasts 0.001 + 0.01 + 0.01 = 0.021 s, which ends the sound
    // at 0.321 s.
    EXPECT_NEAR(static_cast<double>(s.size()) / kSampleRate, 0.3 + 0.021, 0.001);
    for (double onset : {0.0, 0.1, 0.3}) EXPECT_GT(Rms(s, onset, onset + 0.005), 0.1) << onset;
    // Both windows fall between clicks: the first click is over at 0.021 s and the second at 0.121
    // s.
    for (double quiet : {0.05, 0.2}) EXPECT_LT(Rms(s, quiet, quiet + 0.02), 1e-4) << quiet;
}

// The gains run from 0.05 to 3 and the sources from a steady sine to a short noise burst, yet all
// must land on the same level. The second recipe also shows that the dB suffix is accepted.
TEST(Voice, LoudnessLevelsSoundsOfAnyGain) {
    const char* recipes[] = {"loudness -20\nvoice\nwave sine\npitch 300\nhold 0.3\ngain 0.05\n",
                             "loudness -20dB\nvoice\nwave noise\nadsr 0.001 0.05 0 0.05\ngain 3\n",
                             "loudness -20\nvoice\nwave saw\npitch 80\nvowel a\nhold 0.5\n"};
    for (const char* recipe : recipes) EXPECT_NEAR(Loudness(Render(recipe)), -20, 0.05) << recipe;
}

TEST(Voice, BadNewSettingsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"voice\nvowel y\n", ":2:"},      {"voice\nvowel 0.3 a\nvowel 0.1 o\n", ":3:"},
        {"voice\nrepeat 0 0.1\n", ":2:"}, {"voice\nrepeat 2.5 0.1\n", ":2:"},
        {"voice\nformants 0\n", ":2:"},   {"gain 0.5\nloudness -20\nvoice\n", "keep one"},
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

// ------------------------------------------------------------------------------------------ measuring

std::vector<float> Tone(double seconds, double level, double hz = 440, double fadeIn = 0.005, double fadeOut = 0.05) {
    // A sine that is healthy by default: it rises in a straight line over fadeIn and falls along a
    // cube over fadeOut, so halfway through the fade out it is at 0.5 * 0.5 * 0.5 = 0.125 of its
    // level. Both fades must be longer than zero, since they are divisors. The first sample is
    // exactly 0, which the click case below relies on.
    std::vector<float> s(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double out = std::clamp((seconds - t) / fadeOut, 0.0, 1.0);
        const double envelope = std::min(1.0, t / fadeIn) * out * out * out;
        s[i] = static_cast<float>(level * envelope * std::sin(2 * std::numbers::pi * hz * t));
    }
    return s;
}

// Every bad sound is a Tone spoilt in one respect, so that the fault expected of it is known
// beforehand.
TEST(Measure, EachFaultIsFoundAndNamed) {
    std::vector<float> clicked = Tone(0.3, 0.5);
    clicked.front() = 0.4f;
    std::vector<float> cutOff = Tone(0.3, 0.5);
    // Removes about 45 ms of the 50 ms fade. The tone then stops at roughly 0.907 cubed, or 0.75,
    // of its full level.
    cutOff.resize(cutOff.size() - 2000);
    // A vector of a given size starts out as zeros, so this is 0.2 s of silence ahead of the tone.
    std::vector<float> late(static_cast<std::size_t>(0.2 * kSampleRate));
    const std::vector<float> tail = Tone(0.3, 0.5);
    late.insert(late.end(), tail.begin(), tail.end());
    // Peaks of 1.2 are flattened to runs of full-scale samples, which is what clipping looks like
    // once a sound is stored.
    std::vector<float> clipping = Tone(0.3, 1.2);
    for (float& s : clipping) s = std::clamp(s, -1.0f, 1.0f);

    const std::pair<std::vector<float>, const char*> cases[] = {
        {Tone(0.3, 0.005), "silent"}, {clipping, "clips"},   {clicked, "clicks at the start"},
        {cutOff, "is cut off"},       {late, "starts late"}, {Tone(0.8, 0.3), "heard a thousand times"},
    };
    for (const auto& [samples, named] : cases) {
        // A spoilt sound may earn other faults besides; the test asks only that the expected one
        // is among them and carries the sound's name.
        const std::vector<std::string> faults = FindFaults({MeasureSound("tap_x", samples)}, {});
        const char* fault = named;  // a lambda may not capture a structured binding in every compiler
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.starts_with("tap_x: ") && f.find(fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << fault << " in " << ::testing::PrintToString(faults);
    }
    // The counterpart: a short, quiet, properly faded tone must earn no fault at all, so a check
    // that flags everything cannot pass.
    EXPECT_EQ(FindFaults({MeasureSound("tap_x", Tone(0.2, 0.05))}, {}), std::vector<std::string>{});
}

TEST(Measure, FamiliesAreLevelAndTheirMembersDiffer) {
    // Two faults are planted. moan3 at 0.06 is a fifth of its siblings' 0.3, about 14 dB down,
    // which makes the family uneven. other repeats moan1's pitch and length at 0.25 instead of
    // 0.3, so a change of level alone must not make two sounds count as different.
    const std::vector<SoundMeasure> sounds{
        MeasureSound("moan1", Tone(0.5, 0.3, 200)), MeasureSound("moan2", Tone(0.5, 0.3, 600)),
        MeasureSound("moan3", Tone(0.5, 0.06, 1800)), MeasureSound("other", Tone(0.5, 0.25, 200))};
    const std::vector<std::string> faults = FindFaults(sounds, {});
    // The exact count also proves that moan1 and moan2, alike but for their pitch, are not taken
    // for the same sound. The family fault is expected ahead of the likeness fault.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_TRUE(faults[0].starts_with("moan: ")) << faults[0];
    EXPECT_NE(faults[1].find("moan1 and other are the same sound"), std::string::npos) << faults[1];
    // The whole trailing number goes, not just its last digit; a name without a number is its own
    // family.
    EXPECT_EQ(FamilyOf("zombie_cut12"), "zombie_cut");
    EXPECT_EQ(FamilyOf("tap_hud"), "tap_hud");
}

TEST(Measure, ALoopMayEndAtFullLevelWhereAnEffectMayNot) {
    // A whole number of cycles: the end runs on into the start.
    std::vector<float> loop(kSampleRate);
    for (std::size_t i = 0; i < loop.size(); ++i)
        loop[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 100 * static_cast<double>(i) / kSampleRate));
    EXPECT_EQ(FindFaults({MeasureSound("hum", loop)}, {"hum"}), std::vector<std::string>{});
    // The same samples without the name in the list of loops are judged as an effect, and an
    // effect has to die away.
    EXPECT_FALSE(FindFaults({MeasureSound("hum", loop)}, {}).empty());
    std::vector<float> seamed = loop;
    // The last sample is now near -0.5 while the first is 0. Neighbouring samples of this sine
    // differ by at most about 0.007, so the jump stands out clearly.
    seamed.resize(seamed.size() - 110);  // a quarter cycle short: the loop jumps
    const std::vector<std::string> faults = FindFaults({MeasureSound("hum", seamed)}, {"hum"});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("seam"), std::string::npos) << faults[0];
}

// A bar that rings into the next, and one that falls silent before its end.
constexpr char kRinging[] = R"(
tempo 120
instrument pad
wave saw
adsr 0.05 0.1 0.8 0.3
gate 1
lowpass 2000
track t pad
c4/2 e4/2 | g4/2 c4/2 |
)";

TEST(Music, DecodedMp3IsTheMixToTheSampleAndLoopsClean) {
    const StereoMix mix = RenderScore(ParseScore(kRinging, "ringing.score"));
    const StereoSamples decoded = DecodeMp3(EncodeMp3(mix.left, mix.right), "ringing.mp3");
    // MP3 coding adds delay and padding around the audio. Equal lengths mean both were taken off
    // again, without which the music would pause at each repeat. The check is fatal because the
    // lines below index both vectors with the same positions.
    ASSERT_EQ(decoded.left.size(), mix.left.size());
    // The points compared lie 2000 samples or more from either end. A shift in time would show up
    // as a difference in value, and the tolerance of 0.02 leaves room for lossy coding.
    for (std::size_t i : {std::size_t{2000}, mix.left.size() / 2, mix.left.size() - 2000})
        EXPECT_NEAR(decoded.left[i], mix.left[i], 0.02) << i;
    const LoopMeasure loop = MeasureLoop(decoded.left, decoded.right);
    EXPECT_FALSE(loop.Seam()) << loop.seam << " against " << loop.usualStep;
    EXPECT_FALSE(loop.Gap()) << loop.gap << " s";

    std::string staccato = kRinging;
    // Both strings fill the bar: two halves, or a quarter and a dotted half rest. The rest lasts
    // three beats, 1.5 s at tempo 120, far longer than the pad's release of 0.3 s, so real silence
    // is left before the loop restarts.
    staccato.replace(staccato.find("g4/2 c4/2"), 9, "g4/4 r/2.");
    const StereoMix gappy = RenderScore(ParseScore(staccato, "staccato.score"));
    EXPECT_TRUE(MeasureLoop(gappy.left, gappy.right).Gap());
}

TEST(Spectrogram, ATonesLineLiesAtItsPitch) {
    TempDir dir;
    // 64 wide and 90 high, so column 32 below is the middle of the tone, clear of its fades.
    WriteSpectrogram(Tone(0.5, 0.5, 1000), dir / "tone.png", 64, 90);
    const Pixmap picture = Pixmap::FromPng(dir / "tone.png");
    ASSERT_EQ(picture.Width(), 64);
    ASSERT_EQ(picture.Height(), 90);
    // Adds up the three colour bytes and leaves out the top one, so the measure does not depend on
    // the picture's palette being grey.
    auto brightness = [&](int y) {
        const std::uint32_t p = picture.At(32, y);
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    };
    int brightest = 0;
    for (int y = 0; y < picture.Height(); ++y)
        if (brightness(y) > brightness(brightest)) brightest = y;
    // 40 Hz at the bottom, 16 kHz at the top, octaves evenly spaced.
    const double expected = 90 * (1 - std::log(1000.0 / 40) / std::log(16000.0 / 40));
    EXPECT_NEAR(brightest, expected, 2);
}

// ------------------------------------------------------------------------------------------ the game's sounds

// Every sound effect the game plays, by name; numbered families as a prefix and a count.
const std::pair<const char*, int> kFamilies[] = {
    {"zombie_cut", 7},
    {"zombie_death", 8},
    {"zombie_eat", 5},
    {"zombie_idle", 7},
    {"zombie_feed", 4},
    {"zombie_bellydance", 4},
    {"zombie_explode", 2},
    {"belch", 3},
    {"fart", 4},
    {"commando_prepare", 8},
    {"commando_attack", 9},
    {"commando_retreat", 5},
    {"commando_takedamage", 3},
    {"punch", 3},
    {"girl_voice", 7},
    {"girl_rose", 7},
    {"girl_dance_start", 3},
    {"popcorn", 3},
};
// These names are compared letter for letter with the file names in the sounds folder, so an entry
// and its .wav have to change together.
const char* const kSingles[] = {
    "tap_button",
    "tap_hud",
    "tap_tab",
    "tap_select",
    "tap_card",
    "tap_corn",
    "tap_levelup",
    "disabled",
    "buy",
    "buy_upgrade",
    "achieved_something",
    "tutorial_step_done",
    "feature_unlocked",
    "levelup",
    "rankup",
    "star_up",
    "dailydouble",
    "reward_ready",
    "collect_reward",
    "claim_spin",
    "war_rank_message",
    "timeskip",
    "collect_gold",
    "collect_virus",
    "collect_cell",
    "collect_score",
    "collect_star",
    "collect_war_points",
    "zombie_head_explode",
    "zombie_drink_cocktail",
    "slice_ham",
    "revive",
    "infect_humans",
    "infect_humans_zombies",
    "infection_level_up",
    "boss_card_remove",
    "boss_zombie_unlocked",
    "zombox_acquire",
    "zombox_drop",
    "zombox_explode",
    "zombox_prepare_explode",
    "giftbox_open",
    "zombiepart_acquire",
    "zombiepart_duplicate",
    "zombiepart_show",
    "cat_has_gift",
    "cat_meow_long",
    "cat_meow_short",
    "cat_tap_meow",
    "cellextractor_speedup",
    "cellsextractor_done",
    "cellsextractor_start",
    "cocktail_add_ingredient",
    "cocktail_make",
    "cocktail_ready",
    "cocktail_ready_to_shake",
    "cocktail_serve",
    "cocktail_shake",
    "card_match",
    "shuffle",
    "ticktock",
    "timeout",
    "memory_game_finished",
    "spinthewheel_show",
    "spinthewheel_spin",
    "spinthewheel_click",
    "bellydance",
    "bellydance_readytocollect",
    "girl_dance_end",
    "whistle",
    "commando_shoot",
    "commando_offerrose",
    "commando_take_selfie",
    "chicken_voice",
    "cow_voice",
    "pig_voice",
    "goat_voice",
    "duck_voice",
    "sheep_voice",
    "chicken_death",
    "cow_death",
    "pig_death",
    "goat_death",
    "duck_death",
    "sheep_death",
    "chicken_catapult",
    "cow_catapult",
    "pig_catapult",
    "duck_catapult",
    "sheep_catapult",
    "pet_catapult",
    "pet_death",
    "pet_eat",
    "pet_grow",
};
// Played in a loop by the game: they end where they start.
const std::vector<std::string> kLoops{"ticktock", "bellydance"};

// Numbering starts at 1 and has no leading zeros: {"belch", 3} gives belch1, belch2 and belch3.
std::set<std::string> GameSoundNames() {
    std::set<std::string> names(std::begin(kSingles), std::end(kSingles));
    for (const auto& [prefix, count] : kFamilies)
        for (int n = 1; n <= count; ++n) names.insert(prefix + std::to_string(n));
    return names;
}

const fs::path kSounds = fs::path(MOLDACRE_ASSETS) / "sounds";

TEST(GameSounds, EveryNameTheGameAsksForIsBakedAndNoOther) {
    std::set<std::string> baked;
    // The stem drops the extension, so this test compares names alone; that each one is a .wav is
    // checked by the next test. Comparing whole sets catches a sound left in the folder after its
    // name was dropped as well as one that was never baked.
    for (const auto& entry : fs::directory_iterator(kSounds)) baked.insert(entry.path().stem().string());
    EXPECT_EQ(baked, GameSoundNames());
}

TEST(GameSounds, NoneIsSilentClipsClicksOrRepeatsAnother) {
    // All sounds are measured before any is judged, because level within a family and likeness
    // between two sounds can only be seen across the whole set.
    std::vector<SoundMeasure> sounds;
    for (const std::string& name : GameSoundNames()) {
        const std::string file = (kSounds / (name + ".wav")).string();
        // Fatal, so that a missing file is reported by its path before anything tries to read it.
        ASSERT_TRUE(fs::exists(file)) << file;
        sounds.push_back(MeasureSound(name, DecodeWav16(ReadWholeFile(file), file)));
    }
    EXPECT_EQ(FindFaults(sounds, kLoops), std::vector<std::string>{});
}

TEST(GameSounds, TheMusicLastsAMinuteAndLoopsWithoutASeam) {
    const std::string file = (fs::path(MOLDACRE_ASSETS) / "music" / "music.mp3").string();
    // Measures the decoded file, not the score's mix, so a seam or gap brought in by the coding
    // would count too.
    const StereoSamples music = DecodeMp3(ReadWholeFile(file), file);
    const LoopMeasure loop = MeasureLoop(music.left, music.right);
    EXPECT_GE(loop.seconds, 60.0);
    EXPECT_FALSE(loop.Seam()) << loop.seam << " against " << loop.usualStep;
    EXPECT_FALSE(loop.Gap()) << loop.gap << " s";
}

}  // namespace
}  // namespace bake
