/*
 * Growth advances in steps that end at each unit's boundary: 60000 seconds from zero progress add
 * two units and leave 2400; at the maximum, leftover time is dropped.
 */
#include "mainscreen/economy/cocktails.h"

#include <algorithm>

#include "mainscreen/state/side_features.h"

namespace economy {

void RegrowIngredient(int& stock, double& progress, double seconds) {
    while (seconds > 0.0 && stock < kCocktailStockMax) {
        const double step = std::min(seconds, kIngredientRegrowSeconds - progress);
        progress += step;
        seconds -= step;
        if (progress >= kIngredientRegrowSeconds) {
            ++stock;
            progress = 0.0;
        }
    }
}

}  // namespace economy
