/*
 * Checks the cocktail rules, each test calling one function: ingredients that regrow with time,
 * the recipe table, and the chance of a doubled puzzle piece.
 */
#include "model/economy/cocktails.h"

#include <gtest/gtest.h>

using namespace economy;

TEST(CocktailIngredients, GrowOneUnitEveryEightHoursUpToFive) {
    const struct {
        int stock;
        double progress;
        double seconds;
        int stockAfter;
        double progressAfter;
    } cases[] = {
        {0, 0.0, 28799.0, 0, 28799.0},    {0, 28799.0, 2.0, 1, 1.0}, {0, 0.0, 3 * 28800.0 + 10.0, 3, 10.0},
        {4, 100.0, 10 * 28800.0, 5, 0.0}, {5, 0.0, 28800.0, 5, 0.0},
    };
    for (const auto& c : cases) {
        // RegrowIngredient changes both arguments in place, so each row works on copies. Seconds
        // carry over: 28799 + 2 passes 28800 by 1, giving one unit and 1 second. At five units the
        // remainder is dropped.
        int stock = c.stock;
        double progress = c.progress;
        RegrowIngredient(stock, progress, c.seconds);
        EXPECT_EQ(stock, c.stockAfter) << c.seconds;
        EXPECT_DOUBLE_EQ(progress, c.progressAfter) << c.seconds;
    }
}

TEST(CocktailRecipes, TenUnitsEachAndOneIngredientLeftOut) {
    constexpr int kLeftOut[] = {WATER, EYE, FLESH, BLOOD, WORMS};
    for (int recipe = 0; recipe < 5; ++recipe) {
        int units = 0;
        for (int ingredient = 0; ingredient < 6; ++ingredient) {
            const int count = GetCocktailRecipeIngredientCount(recipe, ingredient);
            units += count;
            EXPECT_EQ(count == 0, ingredient == kLeftOut[recipe]) << recipe << " " << ingredient;
        }
        EXPECT_EQ(units, 10) << recipe;
    }
    // A recipe or ingredient outside the table counts as 0 units.
    EXPECT_EQ(GetCocktailRecipeIngredientCount(5, 0), 0);
    EXPECT_EQ(GetCocktailRecipeIngredientCount(0, 6), 0);
    EXPECT_EQ(GetCocktailRecipeIngredientCount(-1, 1), 0);
}

TEST(CocktailExtras, EachAddsTenPercentAndAllNineMakeItSure) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 10}, {4, 40}, {8, 80}, {9, 100}};
    // Eight extras give 80, but the ninth jumps to 100, not 90.
    for (const auto& [extras, chance] : cases) EXPECT_EQ(GetDoublePuzzlePieceChance(extras), chance) << extras;
}
