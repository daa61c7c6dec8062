// The brain-cocktail bar's stocks: ingredients and extras bought for gold or won.
#include "mainscreen/main_layer.h"

namespace {

constexpr int kIngredientPrice = 1;

}  // namespace

void MainLayer::BuyBrainCocktailIngredient(int ingredient, bool free) {
    if (ingredient < 0 || ingredient >= kCocktailIngredients) return;
    int& stock = state_.cocktails.IngredientOnStack[ingredient];
    if (stock >= kCocktailStockMax) return;
    if (!free) SubGold(kIngredientPrice, "braincocktail_ingredient");
    ++stock;
}

void MainLayer::BuyBrainCocktailExtras(int extra, bool free) {
    if (extra < 0 || extra >= kCocktailExtras) return;
    int& stock = state_.cocktails.ExtrasOnStack[extra];
    if (stock >= kCocktailStockMax) return;
    if (!free) SubGold(kIngredientPrice, "braincocktail_extras");
    ++stock;
}
