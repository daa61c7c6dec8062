// The world infection: the player's infectious cells spent on a continent.
#include "mainscreen/main_layer.h"
#include "model/economy/infection.h"

void MainLayer::InfectContinent(int continent) {
    const economy::InfectionResult result =
        economy::InfectContinent(state_.infection, state_.wallet.InfectiousCells, continent);
    model_->IncrementAchievement(ACHIEVEMENT_INFECT_WORLD, result.newlyInfected);
    AddScore(result.score, false);
}
