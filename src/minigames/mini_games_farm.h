// What the mini-games' screens ask of the farm: the cocktail bar's making and serving, the calendar's days and
// claims, the infection of a continent, the free games' next times, the corn and the non-regular zombies the wheel
// pays in, and the epic coins that fly to their counter. The farm screen answers it; every screen that derives from
// `MiniGameScreen` is handed it when it is made (app/menu_table.cpp).
#pragma once

#include "engine/geometry.h"

namespace engine {
class Node;
}

class MiniGamesFarm {
public:
    virtual ~MiniGamesFarm() = default;

    // --- The cocktail bar ---------------------------------------------------------------------------------
    virtual void SelectBrainCocktailRecipeToMake(int recipe) = 0;
    virtual void AddIngredientToSelectedBrainCocktail(int ingredient) = 0;
    virtual void SelectBrainCocktailRecipeExtras() = 0;
    virtual void AddExtrasToSelectedBrainCocktail(int extra) = 0;
    virtual void ShakeBrainCocktail() = 0;
    virtual void BrainCocktailReady() = 0;
    // Pays one or two animal cards and flies the glass from `point` down to the farm.
    virtual void ServeBrainCocktail(engine::Vec2 point) = 0;
    // One more of an ingredient or extra, up to the stock of 5; unless free it costs 1 gold.
    virtual void BuyBrainCocktailIngredient(int ingredient, bool free) = 0;
    virtual void BuyBrainCocktailExtras(int extra, bool free) = 0;
    virtual int GetBrainCocktailDoublePuzzlePieceChance() const = 0;

    // --- The daily rewards' calendar ----------------------------------------------------------------------
    virtual bool HasNewDailyReward() const = 0;
    virtual int GetDailyRewardsCurrentDay() const = 0;
    virtual int GetDailyRewardsDaysSinceLastClaim() const = 0;
    // Pays the next unclaimed slot; with every slot claimed it does nothing.
    virtual void ClaimDailyReward() = 0;
    virtual bool GetDailyRewardClaimed(int slot) const = 0;
    virtual int GetDailyRewardType(int slot) const = 0;
    virtual int GetDailyRewardCount(int slot) const = 0;
    virtual int GetDailyRewardFacebookMultiplier(int slot) const = 0;
    virtual bool HasDailyRewardZombie() const = 0;

    // --- The map, the free games and what the wheel pays --------------------------------------------------
    virtual void InfectContinent(int continent) = 0;
    virtual void SetNextFreeSpinAndWinTime(bool schedule, bool shortWait) = 0;
    virtual void SetNextFreeEpicMemGameTime(bool schedule, bool shortWait) = 0;
    virtual void AcquireCorn() = 0;
    virtual int GetCornOnStackMax() const = 0;
    // Pets may be won or fed: the tutorial is done and six plots are bought.
    virtual bool IsPetsAllowed() const = 0;
    virtual bool IsAllNonRegularZombiesUnlocked(int type) const = 0;
    virtual bool IsNonRegularZombieUnlocked(int type, int index) const = 0;
    // In `parent`: a screen that shows its own counter.
    virtual void SpawnEpicCoinCollector(engine::Vec2 from, engine::Vec2 to, engine::Node* parent, int amount) = 0;
};

// The side of a mini-game's screen that is handed the farm's mini-games.
class MiniGameScreen {
public:
    void HandMiniGames(MiniGamesFarm& games) { games_ = &games; }
    MiniGamesFarm& Games() const { return *games_; }

private:
    MiniGamesFarm* games_ = nullptr;
};
