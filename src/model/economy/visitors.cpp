/*
 * Draws the gift cat's kind and count and works out a punch's pay. One roll picks the rare group,
 * the farm group or plain viruses; in a group a second roll picks a band, and what the farm cannot
 * use slides to a later band and in the end to viruses. The facts handed in are only read; the
 * double-gift counter belongs to the caller and is changed in place.
 */
#include "model/economy/visitors.h"

#include <algorithm>
#include <vector>

#include "engine/clock.h"
#include "model/state/side_features.h"

namespace economy {
namespace {

int Rand() { return engine::Random::Next(); }
// rand() % 100 + 1: the game's draws of 1 to 100.
int Percent() { return Rand() % 100 + 1; }

constexpr std::array kCellsBaseByLevel{10,   20,   50,   100,  200,  400,  600,  800,
                                       1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
constexpr int kCellsBaseOutsideLevels = 5;
constexpr int kTopInfectionLevelForCells = 17;
constexpr int kCornPlots = 6;
constexpr int kIngredientPlots = 4;
constexpr int kLowStock = 1;

// Indexed by the value of CatGiftKind, so the order must match the enum.
constexpr std::array<const char*, kCatGiftKinds> kIcons{"icon_virus.png",
                                                        "icon_gold.png",
                                                        "animal_card.png",
                                                        "icon_epic_coin.png",
                                                        "icon_cells.png",
                                                        "icon_corn.png",
                                                        "icon_ingredient_water.png",
                                                        "icon_ingredient_blood.png",
                                                        "icon_ingredient_brain.png",
                                                        "icon_ingredient_eye.png",
                                                        "icon_ingredient_flesh.png",
                                                        "icon_ingredient_worms.png",
                                                        "icon_ingredient_ice.png",
                                                        "icon_ingredient_lemon.png",
                                                        "icon_ingredient_pepper.png",
                                                        "icon_zombox.png",
                                                        "icon_spin.png"};

CatGiftKind Kind(int value) { return static_cast<CatGiftKind>(value); }

// Rare gifts: spins, gold, zomboxes, cards and coins, each falling through to the next when it is of no use.
CatGiftKind DrawRareGift(const CatGiftFacts& facts) {
    // One roll serves the whole chain, so a refused band widens the next open one: a roll of 30
    // with no zombie below rank 5 gives an animal card, if an animal zombie is still incomplete.
    const int t = Percent();
    if (t <= 5) return facts.firstSpinAndWinDone ? CatGiftKind::Spin : CatGiftKind::Gold;
    if (t <= 20) return CatGiftKind::Gold;
    if (t <= 35 && facts.anyRegularZombieBelowRank5) return CatGiftKind::Zombox;
    if (t <= 50 && facts.anyAnimalZombieIncomplete) return CatGiftKind::AnimalCard;
    if (t <= 65 && facts.anyEpicZombieIncomplete) return CatGiftKind::EpicCoins;
    return CatGiftKind::Viruses;
}

// A cocktail ingredient or extra of which little is left; viruses when none is low or the bar is far off.
CatGiftKind DrawIngredientGift(const CatGiftFacts& facts, int o) {
    if (!facts.anyAnimalZombieIncomplete || facts.unlockedPlots < kIngredientPlots) return CatGiftKind::Viruses;
    std::vector<int> candidates;
    // `o` is the farm roll already tested for corn and cells. With both open, ingredients get 30
    // to 44; with both refused, 1 to 44.
    if (o <= 44) {
        for (int i = 0; i < kGiftIngredients; ++i)
            if (facts.ingredients[i] <= kLowStock)
                candidates.push_back(static_cast<int>(CatGiftKind::FirstIngredient) + i);
    } else if (o <= 59) {
        for (int i = 0; i < kGiftExtras; ++i)
            if (facts.extras[i] <= kLowStock) candidates.push_back(static_cast<int>(CatGiftKind::FirstExtra) + i);
    }
    // Also reached with a roll above 59, where nothing was gathered; the return keeps the modulo
    // below from dividing by zero.
    if (candidates.empty()) return CatGiftKind::Viruses;
    return Kind(candidates[Rand() % static_cast<int>(candidates.size())]);
}

// Farm goods: corn, cells and the cocktail bar's stock.
CatGiftKind DrawFarmGift(const CatGiftFacts& facts) {
    const int o = Percent();
    // Corn stops coming once the stock passes 2 plus the pets: with 3 pets, 5 corn still allows it
    // and 6 does not.
    if (o <= 14 && facts.tutorialStep >= TutorialStep::Done && facts.unlockedPlots >= kCornPlots &&
        facts.corn <= 2 + facts.petsOwned)
        return CatGiftKind::Corn;
    if (o <= 29 && facts.worldInfectionLevel < kTopInfectionLevelForCells) return CatGiftKind::InfectiousCells;
    return DrawIngredientGift(facts, o);
}

}  // namespace

CatGiftKind DrawCatGiftKind(const CatGiftFacts& facts) {
    if (facts.hintActive) return CatGiftKind::Viruses;
    // 24 in 100 go to the rare group, 25 to the farm group and 51 straight to viruses.
    const int v = Percent();
    if (v <= 24) return DrawRareGift(facts);
    if (v <= 49) return DrawFarmGift(facts);
    return CatGiftKind::Viruses;
}

int GetCatGiftCellsBase(int worldInfectionLevel) {
    // Level 1 reads index 0 and level 16 the last entry; level 0 or 17 gets 5 instead of reading
    // outside the table.
    if (worldInfectionLevel < 1 || worldInfectionLevel > static_cast<int>(kCellsBaseByLevel.size()))
        return kCellsBaseOutsideLevels;
    return kCellsBaseByLevel[worldInfectionLevel - 1];
}

int DrawCatGiftCount(CatGiftKind kind, int worldInfectionLevel) {
    const int k = static_cast<int>(kind);
    switch (kind) {
        case CatGiftKind::Viruses:
            return 20 + Rand() % 21;
        case CatGiftKind::EpicCoins:
            return 1 + Rand() % 2;
        case CatGiftKind::InfectiousCells: {
            const int b = GetCatGiftCellsBase(worldInfectionLevel);
            // The remainder runs from 0 to b, both included: at level 3, b is 50 and the gift 50
            // to 100.
            return b + Rand() % (b + 1);
        }
        case CatGiftKind::Corn:
            return 2 + Rand() % 3;
        default:
            break;
    }
    // The enum names just the first ingredient and the first extra, so the others are caught by
    // range, 6 to 14.
    if (k >= static_cast<int>(CatGiftKind::FirstIngredient) && k < static_cast<int>(CatGiftKind::Zombox))
        return 1 + Rand() % 2;
    return 1;
}

const char* GetCatGiftIcon(CatGiftKind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kCatGiftKinds ? kIcons[k] : kIcons[0];
}

bool AdvanceDoubleCatGiftCounter(int& giftsUntilOffer, bool videoAvailable) {
    // `before` is the value ahead of the decrement: from 3, the calls see 3, 2 and 1, and the
    // third makes the offer. Without a video that call leaves 0, and the next one sets 4 to 6.
    const int before = giftsUntilOffer--;
    if (before <= 0) {
        giftsUntilOffer = 4 + Rand() % 3;
        return false;
    }
    if (before != 1 || !videoAvailable) return false;
    giftsUntilOffer = 4 + Rand() % 3;
    return true;
}

PunchReward GetCommandoPunchReward(int raidPhase, int extractorBonusPercent) {
    constexpr int kCells = 10;
    constexpr int kWarPoints = 10;
    const int bonus = std::max(extractorBonusPercent, 0);
    switch (raidPhase) {
        case kRaidPreparation:
            return {kPunchProductionSeconds, 0, 0};
        case kRaidAttack:
            // Adding 99 rounds the integer division up: a bonus of 25 gives (250 + 99) / 100 = 3,
            // so 13 cells.
            return {0, kCells + (bonus * kCells + 99) / 100, 0};
        case kRaidRetreat:
            return {0, 0, kWarPoints};
        default:
            return {};
    }
}

}  // namespace economy
