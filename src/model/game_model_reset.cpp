// Starting the farm over: what a reset takes back and what the new farm begins with. The plots, the tutorial's
// nodes and the HUD are set up anew by the farm.
#include "engine/clock.h"
#include "model/game_model.h"
#include "model/state/new_game.h"

void GameModel::ResetGame() {
    ResetUpgrades();
    ResetForNewGame(state_);
    state_.session.SpawnMultiplierIndex = SpawnMultiplier::One;
    state_.production.MarkAllDirty();
    state_.progress.PlayTimeStartTime = engine::Clock::Get().Now();
}
