// The world infection: the player's infectious cells spent on a continent count for the achievement and the score.
// The map and its numbers are the mini-game's.
#include "model/catalogue/achievement_table.h"
#include "model/economy/infection.h"
#include "model/game_model.h"

void GameModel::InfectContinent(int continent) {
    const economy::InfectionResult result =
        economy::InfectContinent(state_.infection, state_.wallet.InfectiousCells, continent);
    IncrementAchievement(ACHIEVEMENT_INFECT_WORLD, result.newlyInfected);
    AddScore(result.score, false);
}
