/*
 * Checks how RegrowIngredient turns elapsed seconds into stock, one unit per 28800 s, by changing
 * stock and progress in place.
 */
#include "mainscreen/economy/cocktails.h"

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
        int stock = c.stock;
        double progress = c.progress;
        // Three periods and 10 s from empty give stock 3 with 10 s carried over; reaching five
        // drops the remainder to 0.
        RegrowIngredient(stock, progress, c.seconds);
        EXPECT_EQ(stock, c.stockAfter) << c.seconds;
        EXPECT_DOUBLE_EQ(progress, c.progressAfter) << c.seconds;
    }
}
