// The brain-cocktail bar's rules: the recipes, the regrowth of the ingredients and the chance of a second card.
#pragma once

#include <array>

namespace economy {

inline constexpr double kIngredientRegrowSeconds = 28800.0;
// Units of one extra that go into one cocktail.
inline constexpr int kMaxExtrasOfOneKind = 3;
inline constexpr int kCardsPerCocktail = 1;
inline constexpr int kPointsPerCard = 175;

enum BrainCocktailRecipe {
    RECIPE_BLOODY_BARON = 0,
    RECIPE_DEADBITE,
    RECIPE_ZOMBIE_ON_THE_BEACH,
    RECIPE_BRAIN_BOMB,
    RECIPE_CORPSE_REVIVER
};
enum BrainCocktailIngredient { WATER = 0, BLOOD, BRAIN, EYE, FLESH, WORMS };
enum BrainCocktailExtra { ICE = 0, LEMON, PEPPER };

// Units of water, blood, brain, eye, flesh and worms that each recipe needs: ten in all, one ingredient left out.
inline constexpr std::array<std::array<int, 6>, 5> kRecipeIngredients{{
    {0, 3, 1, 2, 3, 1},
    {1, 2, 2, 0, 2, 3},
    {2, 1, 2, 3, 0, 2},
    {3, 0, 3, 1, 1, 2},
    {2, 2, 1, 2, 3, 0},
}};

// The recipe's need of an ingredient; 0 outside the tables.
int GetCocktailRecipeIngredientCount(int recipe, int ingredient);

// Percent: 10 for each extra in the cocktail, and a sure second card with all nine.
int GetDoublePuzzlePieceChance(int extrasAdded);

// Adds `seconds` of growth to one ingredient; a long time away fills several units at once. The units grown.
int RegrowIngredient(int& stock, double& progress, double seconds);

}  // namespace economy
