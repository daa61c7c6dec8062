// The brain-cocktail bar on the model alone: what a stock costs and where it stops, the ingredients growing back
// once the bar is open, a cocktail made step by step, and what serving it pays.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/clock.h"
#include "model/game_model.h"

namespace {

struct BarListener : GameModelListener {
    std::vector<std::pair<int, int>> grown;  // ingredient, units
    void OnBrainCocktailIngredientGrown(int ingredient, int units) override { grown.emplace_back(ingredient, units); }
};

constexpr double kRegrow = 28800.0;  // eight hours an ingredient

}  // namespace

TEST(GameModelCocktails, AStockCostsAGoldUnlessWonAndStopsAtFive) {
    GameModel model;
    GameState& state = model.State();
    state.wallet.Gold = 10;
    model.BuyBrainCocktailIngredient(2, false);
    model.BuyBrainCocktailExtras(1, true);
    EXPECT_EQ(state.cocktails.IngredientOnStack[2], 1);
    EXPECT_EQ(state.cocktails.ExtrasOnStack[1], 1);
    EXPECT_EQ(state.wallet.Gold, 9);
    // A full stock takes no more, and charges nothing; a kind the bar does not have is refused.
    state.cocktails.IngredientOnStack[2] = kCocktailStockMax;
    model.BuyBrainCocktailIngredient(2, false);
    model.BuyBrainCocktailIngredient(kCocktailIngredients, false);
    model.BuyBrainCocktailExtras(-1, false);
    EXPECT_EQ(state.cocktails.IngredientOnStack[2], kCocktailStockMax);
    EXPECT_EQ(state.wallet.Gold, 9);
}

TEST(GameModelCocktails, IngredientsGrowBackFromTheFourthPlotOnAndTheBarHearsOfEach) {
    for (const int plots : {3, 4}) {
        GameModel model;
        BarListener listener;
        model.SetListener(&listener);
        model.State().progress.ZombiePlotsUnlocked = plots;
        model.State().cocktails.IngredientOnStack[0] = 4;

        model.UpdateBrainCocktailIngredients(2 * kRegrow);

        const bool open = plots >= 4;
        EXPECT_EQ(model.State().cocktails.IngredientOnStack[0], open ? kCocktailStockMax : 4) << plots;
        EXPECT_EQ(model.State().cocktails.IngredientOnStack[1], open ? 2 : 0) << plots;
        EXPECT_EQ(listener.grown.size(), open ? std::size_t{kCocktailIngredients} : 0u) << plots;
        if (open) {
            EXPECT_EQ(listener.grown.front(), std::make_pair(0, 1));
        }
        model.SetListener(nullptr);
    }
}

TEST(GameModelCocktails, ACocktailIsMadeFromTheStocksAndServingItPaysItsCardsAndReadiesTheBar) {
    engine::Random::Seed(3);
    GameModel model;
    BrainCocktails& cocktails = model.State().cocktails;
    cocktails.IngredientOnStack[1] = 1;
    cocktails.ExtrasOnStack.fill(3);

    model.SelectBrainCocktailRecipeToMake(2);
    model.AddIngredientToSelectedBrainCocktail(1);
    model.AddIngredientToSelectedBrainCocktail(1);  // the stock is empty now
    EXPECT_EQ(cocktails.IngredientOnStack[1], 0);
    EXPECT_EQ(cocktails.RecipeIngredientAdded[1], 1);
    model.SelectBrainCocktailRecipeExtras();
    EXPECT_EQ(model.GetBrainCocktailDoublePuzzlePieceChance(), 0);
    for (int extra = 0; extra < kCocktailExtras; ++extra) model.AddExtrasToSelectedBrainCocktail(extra);
    EXPECT_EQ(model.GetBrainCocktailDoublePuzzlePieceChance(), 30);
    for (int extra = 0; extra < kCocktailExtras; ++extra)
        for (int unit = 0; unit < 2; ++unit) model.AddExtrasToSelectedBrainCocktail(extra);
    // Nine extras make a second card sure.
    EXPECT_EQ(model.GetBrainCocktailDoublePuzzlePieceChance(), 100);
    model.ShakeBrainCocktail();
    model.BrainCocktailReady();

    EXPECT_EQ(model.ServeBrainCocktail(), 2);

    EXPECT_EQ(model.State().wallet.AnimalCards, 2);
    EXPECT_EQ(model.State().online.Score, 2 * 175);
    EXPECT_EQ(cocktails.BrainCocktailsServed, 1);
    EXPECT_EQ(cocktails.BrainCocktailRecipeSelected, kNoRecipe);
    EXPECT_EQ(cocktails.RecipeIngredientAdded[1], 0);
    EXPECT_EQ(cocktails.RecipeExtrasAdded[0], 0);
    // Without extras a second card is never drawn.
    EXPECT_EQ(model.ServeBrainCocktail(), 1);
    EXPECT_EQ(model.State().wallet.AnimalCards, 3);
}
