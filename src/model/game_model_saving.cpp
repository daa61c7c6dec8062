// Saving and loading the game state through the archive: every key of the main screen named once, in
// state/saved_game.cpp, passed through whichever store the farm hands over (the device's or the cloud's).
#include "engine/clock.h"
#include "model/game_model.h"
#include "model/state/archive.h"

void GameModel::SaveGame(SaveStore& store, bool toCloud) {
    state_.timers.LastSaveTimestamp = engine::Clock::Get().Now();
    if (toCloud) ++state_.progress.CSCounter;
    Archive archive = Archive::Saving(store);
    state_.Persist(archive);
}

void GameModel::LoadGame(SaveStore& store, bool fromCloud) {
    Session& session = state_.session;
    session.LoadStateRunning = true;
    Archive archive = Archive::Loading(store);
    state_.Persist(archive);
    // A cloud copy is marked as such: its scores are not sent to the server as the player's own.
    if (fromCloud) {
        state_.online.WSCL = true;
        ++state_.progress.CLCounter;
    }
    state_.production.MarkAllDirty();
    session.MenuNews[MENU_NEWS_ACHIEVEMENT] = HasNewlyUnlockedAchievement(state_.achievements);
    if (state_.progress.PlayTimeStartTime == 0.0) state_.progress.PlayTimeStartTime = engine::Clock::Get().Now();
    session.LoadStateRunning = false;
}
