// The brain-cocktail bar's rules: the stocks bought for gold or won, the ingredients growing back, a cocktail made
// step by step, and what a served cocktail pays. The bar's dialog and the flying glass are the farm's.
#include <numeric>

#include "engine/clock.h"
#include "model/economy/cocktails.h"
#include "model/game_model.h"

namespace {

// Keeps two shelves of stock, ingredients and extras, and walks a cocktail through the saved
// states from choosing a recipe to ready. Adding to the cocktail moves units from a shelf into the
// recipe's own counts. Serving pays animal cards and score, then clears those counts and returns
// the bar to choosing.
constexpr int kIngredientPrice = 1;
constexpr int kPercent = 100;
// The ingredients grow from the fourth plot on.
constexpr int kCocktailBarPlots = 4;
// The bar's states as saved: closed until its plot, then a recipe to choose and the steps of making it.
enum CocktailState {
    COCKTAIL_CLOSED = 0,
    COCKTAIL_CHOOSE,
    COCKTAIL_INGREDIENTS,
    COCKTAIL_EXTRAS,
    COCKTAIL_SHAKE,
    COCKTAIL_READY
};

// The add and buy methods test an index with these before using it on the arrays; an index out of
// range changes nothing.
bool IsIngredient(int i) { return i >= 0 && i < kCocktailIngredients; }
bool IsExtra(int e) { return e >= 0 && e < kCocktailExtras; }

}  // namespace

// Takes the stock by reference so that both shelves share one rule. The limit is tested before the
// gold is taken, so a full shelf costs nothing, and a free unit obeys the limit too.
bool GameModel::RestockBrainCocktail(int& stock, bool free, const char* reason) {
    if (stock >= kCocktailStockMax) return false;
    if (!free) SubGold(kIngredientPrice, reason);
    ++stock;
    return true;
}

void GameModel::BuyBrainCocktailIngredient(int ingredient, bool free) {
    if (IsIngredient(ingredient))
        RestockBrainCocktail(state_.cocktails.IngredientOnStack[ingredient], free, "braincocktail_ingredient");
}

void GameModel::BuyBrainCocktailExtras(int extra, bool free) {
    if (IsExtra(extra)) RestockBrainCocktail(state_.cocktails.ExtrasOnStack[extra], free, "braincocktail_extras");
}

void GameModel::UpdateBrainCocktailIngredients(double seconds) {
    // Below four unlocked plots the time that passes is not counted towards growth.
    if (state_.progress.ZombiePlotsUnlocked < kCocktailBarPlots) return;
    BrainCocktails& cocktails = state_.cocktails;
    for (int i = 0; i < kCocktailIngredients; ++i) {
        const int grown =
            economy::RegrowIngredient(cocktails.IngredientOnStack[i], cocktails.IngredientProgress[i], seconds);
        // The listener hears once per ingredient with the number grown, so a long step is one call
        // rather than one per unit.
        if (grown > 0) listener_->OnBrainCocktailIngredientGrown(i, grown);
    }
}

void GameModel::SelectBrainCocktailRecipeToMake(int recipe) {
    BrainCocktails& cocktails = state_.cocktails;
    cocktails.BrainCocktailRecipeSelected = recipe;
    cocktails.RecipeIngredientAdded.fill(0);
    cocktails.BrainCocktailState = COCKTAIL_INGREDIENTS;
}

// Moves one unit from shelf to recipe: a stock of 3 with 0 added becomes 2 and 1. An empty shelf
// leaves both as they were, so the stock never drops below zero here.
void GameModel::AddIngredientToSelectedBrainCocktail(int ingredient) {
    BrainCocktails& cocktails = state_.cocktails;
    if (!IsIngredient(ingredient) || cocktails.IngredientOnStack[ingredient] <= 0) return;
    --cocktails.IngredientOnStack[ingredient];
    ++cocktails.RecipeIngredientAdded[ingredient];
}

void GameModel::SelectBrainCocktailRecipeExtras() {
    state_.cocktails.RecipeExtrasAdded.fill(0);
    state_.cocktails.BrainCocktailState = COCKTAIL_EXTRAS;
}

void GameModel::AddExtrasToSelectedBrainCocktail(int extra) {
    BrainCocktails& cocktails = state_.cocktails;
    if (!IsExtra(extra) || cocktails.ExtrasOnStack[extra] <= 0) return;
    --cocktails.ExtrasOnStack[extra];
    ++cocktails.RecipeExtrasAdded[extra];
}

// Only the total of added extras counts, not which ones: two of one kind and one of another give
// the chance for 3.
int GameModel::GetBrainCocktailDoublePuzzlePieceChance() const {
    const auto& added = state_.cocktails.RecipeExtrasAdded;
    return economy::GetDoublePuzzlePieceChance(std::accumulate(added.begin(), added.end(), 0));
}

void GameModel::ShakeBrainCocktail() { state_.cocktails.BrainCocktailState = COCKTAIL_SHAKE; }

void GameModel::BrainCocktailReady() { state_.cocktails.BrainCocktailState = COCKTAIL_READY; }

int GameModel::ServeBrainCocktail() {
    BrainCocktails& cocktails = state_.cocktails;
    ++cocktails.BrainCocktailsServed;
    int cards = economy::kCardsPerCocktail;
    AddAnimalCards(1);
    // The chance is in percent: at 30, remainders 0 to 29 win the second card. It is worked out
    // from the added extras, so this roll must come before they are cleared below.
    if (engine::Random::Next() % kPercent < GetBrainCocktailDoublePuzzlePieceChance()) {
        cards = 2;
        AddAnimalCards(1);
    }
    cocktails.BrainCocktailState = COCKTAIL_CHOOSE;
    cocktails.BrainCocktailRecipeSelected = kNoRecipe;
    cocktails.RecipeIngredientAdded.fill(0);
    cocktails.RecipeExtrasAdded.fill(0);
    AddScore(economy::kPointsPerCard * cards, false);
    return cards;
}
