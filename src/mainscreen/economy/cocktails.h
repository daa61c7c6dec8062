// The brain-cocktail bar's stocks: an ingredient grows back one unit every 8 hours, up to 5.
#pragma once

namespace economy {

inline constexpr double kIngredientRegrowSeconds = 28800.0;

// Adds `seconds` of growth to one ingredient; a long time away fills several units at once.
void RegrowIngredient(int& stock, double& progress, double seconds);

}  // namespace economy
