/*
 * Looks up cocktail recipes, turns added extras into a chance and regrows ingredients over time.
 */
#include "model/economy/cocktails.h"

#include <algorithm>

#include "model/state/side_features.h"

namespace economy {
namespace {

constexpr int kAllExtras = 9;
constexpr int kChancePerExtra = 10;
constexpr int kSureChance = 100;

}  // namespace

int GetCocktailRecipeIngredientCount(int recipe, int ingredient) {
    if (recipe < 0 || recipe >= kCocktailRecipes || ingredient < 0 || ingredient >= kCocktailIngredients) return 0;
    return kRecipeIngredients[static_cast<std::size_t>(recipe)][static_cast<std::size_t>(ingredient)];
}

// Eight extras give 80, but the ninth jumps to 100 instead of 90; negative counts give 0.
int GetDoublePuzzlePieceChance(int extrasAdded) {
    return extrasAdded >= kAllExtras ? kSureChance : kChancePerExtra * std::max(extrasAdded, 0);
}

int RegrowIngredient(int& stock, double& progress, double seconds) {
    int grown = 0;
    while (seconds > 0.0 && stock < kCocktailStockMax) {
        // A step stops at the next ingredient at the latest, so a long absence grows several in
        // turn. Seconds left over at full stock are dropped.
        const double step = std::min(seconds, kIngredientRegrowSeconds - progress);
        progress += step;
        seconds -= step;
        if (progress >= kIngredientRegrowSeconds) {
            ++stock;
            ++grown;
            progress = 0.0;
        }
    }
    return grown;
}

}  // namespace economy
