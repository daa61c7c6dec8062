// The cells extractor, the brain-cocktail bar, the world infection map and the commando raids.
#pragma once

#include <array>
#include <cstdint>

#include "engine/big_number.h"

class Archive;

enum class ExtractionState { Idle = 0, Extracting = 1, Done = 2, RankingUp = 3 };
inline constexpr int kTopCellsExtractorRank = 10;

struct CellsExtraction {
    int CellsExtractionState = 0;
    double CellsExtractionRemainingTime = 0.0;
    std::uint64_t CellsExtractionCells = 0;
    float CellsExtractionPetBonus = 0.0f;  // percent
    int CellsExtractorRank = 0;

    void Persist(Archive& archive);
};

inline constexpr int kCocktailIngredients = 6;
inline constexpr int kCocktailExtras = 3;
inline constexpr int kCocktailRecipes = 5;
inline constexpr int kCocktailStockMax = 5;
inline constexpr int kNoRecipe = -1;

struct BrainCocktails {
    int BrainCocktailState = 0;
    int BrainCocktailRecipeSelected = kNoRecipe;
    std::array<int, kCocktailIngredients> IngredientOnStack{};
    std::array<double, kCocktailIngredients> IngredientProgress{};  // seconds towards the next free unit
    std::array<int, kCocktailIngredients> RecipeIngredientAdded{};
    std::array<int, kCocktailExtras> ExtrasOnStack{};
    std::array<int, kCocktailExtras> RecipeExtrasAdded{};
    int BrainCocktailsServed = 0;

    void Persist(Archive& archive);
};

inline constexpr int kContinents = 6;
inline constexpr int kTopWorldInfectionLevel = 17;

struct WorldInfection {
    std::array<std::uint64_t, kContinents> ContinentInfectedPopulation{};
    int WorldInfectionLevel = 0;
    int ScoreCalcInfectReminder = 0;  // infected people not yet turned into score

    void Persist(Archive& archive);
};

inline constexpr int kCommandos = 2;
// A raid's phases as `CommandoAttackState` keeps them: none, announced, the commandos eating their sandwiches, their
// shooting, their retreat.
inline constexpr int kRaidNone = 0;
inline constexpr int kRaidAnnounced = 1;
inline constexpr int kRaidPreparation = 2;
inline constexpr int kRaidAttack = 3;
inline constexpr int kRaidRetreat = 4;

struct CommandoRaid {
    int CommandoAttackState = kRaidNone;  // a raid does not survive a restart
    double CommandoAttackTime = 0.0;
    std::array<int, kCommandos> CommandoAttackPlots{};
    engine::BigNumber CommandoAttackVirusesCollected;
    int CommandoAttackCellsCollected = 0;
    int CommandoAttackWarPointsCollected = 0;
    int CommandosAttackCount = 0;

    void Persist(Archive& archive);
};
