// The visitors' rules that need no figure: what the gift cat brings, how often its gift is offered twice, and
// what a commando's punch pays in each phase of a raid.
#pragma once

#include <array>

#include "model/state/tutorial.h"

namespace economy {

// What a gift box holds. The double-gift dialog is handed the same kind.
enum class CatGiftKind : int {
    Viruses = 0,
    Gold = 1,
    AnimalCard = 2,
    EpicCoins = 3,
    InfectiousCells = 4,
    Corn = 5,
    FirstIngredient = 6,  // water, blood, brain, eye, flesh, worms: 6 to 11
    FirstExtra = 12,      // ice, lemon, pepper: 12 to 14
    Zombox = 15,
    Spin = 16,
};
inline constexpr int kCatGiftKinds = 17;
inline constexpr int kGiftIngredients = 6;
inline constexpr int kGiftExtras = 3;

// The farm as the gift draw sees it.
struct CatGiftFacts {
    bool hintActive = false;  // the first gift under the hint is always viruses
    bool firstSpinAndWinDone = false;
    bool anyRegularZombieBelowRank5 = false;
    bool anyAnimalZombieIncomplete = false;
    bool anyEpicZombieIncomplete = false;
    TutorialStep tutorialStep = TutorialStep::NotStarted;
    int unlockedPlots = 0;
    int corn = 0;
    int petsOwned = 0;
    int worldInfectionLevel = 0;
    std::array<int, kGiftIngredients> ingredients{};
    std::array<int, kGiftExtras> extras{};
};

// Draws the kind of one gift with the game's random source.
CatGiftKind DrawCatGiftKind(const CatGiftFacts& facts);
// Draws the gift's n: the amount, or for viruses the seconds of production it is worth (20 to 40).
int DrawCatGiftCount(CatGiftKind kind, int worldInfectionLevel);
// The cells gift's base b (a gift is b to 2b), by world infection level.
int GetCatGiftCellsBase(int worldInfectionLevel);

// The icon of a gift's floating label.
const char* GetCatGiftIcon(CatGiftKind kind);

// The virus gift under the first-gift hint, and the least virus gift, in hundredths.
inline constexpr int kCatHintGiftViruses = 10000;
inline constexpr int kCatMinimumGiftViruses = 1000;
// Every gift pays these score points.
inline constexpr int kCatGiftScore = 60;

// Counts a gift down to the next double-gift offer; the counter is saved. True when this gift is offered
// again for a video. Without a video at the offer's turn the offer is lost and the next gift restarts the count.
bool AdvanceDoubleCatGiftCounter(int& giftsUntilOffer, bool videoAvailable);

// Seconds of production a raid's punch pays in the preparation phase.
inline constexpr int kPunchProductionSeconds = 10;

// What one paying punch earns, by raid phase: viruses (as seconds of production), cells or war points.
struct PunchReward {
    int productionSeconds = 0;
    int cells = 0;
    int warPoints = 0;
};
// The preparation pays production, the attack cells (10, and a tenth more per 100 % of the extractor's rank bonus),
// the retreat war points (the phases of `CommandoRaid`); the other phases nothing.
PunchReward GetCommandoPunchReward(int raidPhase, int extractorBonusPercent);
// Every this many punches on a commando pay once.
inline constexpr int kPunchesPerReward = 30;

}  // namespace economy
