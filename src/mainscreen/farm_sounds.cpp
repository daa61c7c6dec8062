/*
 * PlayFullBelly draws the family first, then Play has the game manager draw one of its recordings,
 * so two draws are made.
 */
#include "mainscreen/farm_sounds.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"

namespace farm_sounds {
namespace {

// Out of 100.
constexpr int kBelchChance = 50;

}  // namespace

int Play(const SoundFamily& family) { return Manager().PlayRandomAudio(family.prefix, family.count, ""); }

void PlayFullBelly() { Play(engine::Random::Next() % 100 < kBelchChance ? kBelch : kFart); }

}  // namespace farm_sounds
