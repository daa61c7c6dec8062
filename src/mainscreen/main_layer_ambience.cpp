// The farm's sounds between the player's doings: the zombies murmur now and then, chew and belch after a meal,
// and grow louder while hams fly or the dancer dances.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "mainscreen/farm_sounds.h"
#include "mainscreen/main_layer.h"

namespace {

using farm_sounds::kBelch;
using farm_sounds::kFart;
using farm_sounds::Play;
using farm_sounds::SoundFamily;
constexpr SoundFamily kEat = farm_sounds::kZombieEat;
constexpr SoundFamily kIdle{"zombie_idle", 7};
constexpr SoundFamily kFeed{"zombie_feed", 4};
constexpr SoundFamily kDance{"zombie_bellydance", 4};

enum AmbientState { kIdleMurmurs = 0, kEatingDue = 1, kBelchDue = 2 };

// Waits, as a + r b seconds.
constexpr double kIdleWait = 15.0, kIdleSpread = 10.0;
constexpr double kEatWait = 1.5, kEatSpread = 0.5;
constexpr double kFeedWait = 2.0, kFeedSpread = 1.0;
constexpr double kDanceWait = 1.0, kDanceSpread = 1.0;
constexpr float kEatingDelay = 0.7f;
// A mode that brings its own noise shortens a long wait to this.
constexpr float kLongWait = 3.0f;
// Out of 100: during a feeding, once a ham is cut, farts and belches.
constexpr int kFeedFartsUpTo = 29;
constexpr int kFeedBelchesUpTo = 59;

float Wait(double a, double b) { return static_cast<float>(engine::Random::Between(a, b)); }

}  // namespace

void MainLayer::RestartAmbientSounds() { ambientSoundTimer_ = Wait(kIdleWait, kIdleSpread); }

void MainLayer::QueueAmbientEating() {
    ambientSoundState_ = kEatingDue;
    ambientSoundTimer_ = kEatingDelay;
}

void MainLayer::OnAmbienceGameModeChanged(GameMode mode) {
    if (ambientSoundTimer_ <= kLongWait) return;
    if (mode == GameMode::Feed) ambientSoundTimer_ = Wait(kFeedWait, kFeedSpread);
    if (mode == GameMode::BellyDance) ambientSoundTimer_ = Wait(kDanceWait, kDanceSpread);
}

void MainLayer::UpdateAmbientSounds(float dt) {
    if (!HasZombies()) return;
    ambientSoundTimer_ -= dt;
    if (ambientSoundTimer_ > 0.0f) return;
    if (ambientSoundState_ == kBelchDue) {
        ambientSoundState_ = kIdleMurmurs;
        farm_sounds::PlayFullBelly();
        return;
    }
    if (ambientSoundState_ == kEatingDue) {
        ambientSoundTimer_ = Wait(kEatWait, kEatSpread);
        ambientSoundState_ = kBelchDue;
        Play(kEat);
        return;
    }
    switch (GetGameMode()) {
        case GameMode::Normal:
        case GameMode::Spawn:
        case GameMode::Extract:
            ambientSoundTimer_ = Wait(kIdleWait, kIdleSpread);
            Play(kIdle);
            break;
        case GameMode::Feed: {
            ambientSoundTimer_ = Wait(kFeedWait, kFeedSpread);
            if (hamsSliced_ < 1) {
                Play(kFeed);
                break;
            }
            const int n = engine::Random::Next() % 100 + 1;
            Play(n <= kFeedFartsUpTo ? kFart : n <= kFeedBelchesUpTo ? kBelch : kFeed);
            break;
        }
        case GameMode::BellyDance:
            ambientSoundTimer_ = Wait(kDanceWait, kDanceSpread);
            Play(kDance);
            break;
        case GameMode::Sacrifice:
        case GameMode::CocktailServed:
            // Their own sounds fill the farm; the timer waits at zero for the mode to end.
            break;
    }
}
