#include "model/state/new_game.h"

#include "model/state/archive.h"
#include "model/state/game_state.h"

namespace {

// What a reset keeps, copied back over the new game's values.
void KeepAcrossReset(const GameState& old, GameState& state) {
    state.progress.CSCounter = old.progress.CSCounter;
    state.progress.CLCounter = old.progress.CLCounter;

    // The war ranks and the award counts: their hash is written again from these at the next save.
    state.war = old.war;

    const MPProfile& was = old.online;
    MPProfile& online = state.online;
    online.WSCL = was.WSCL;
    online.MPLastGetMeRankTimestamp = was.MPLastGetMeRankTimestamp;
    online.AvatarId = was.AvatarId;
    online.AvatarIdTemp = was.AvatarIdTemp;
    online.WarSeason = was.WarSeason;
    online.WarSeasonDateTime = was.WarSeasonDateTime;
    online.WarSeasonTimeZone = was.WarSeasonTimeZone;
    online.WarParticipatedInAtLeastOneSeason = was.WarParticipatedInAtLeastOneSeason;
    online.UserId = was.UserId;
    online.PlayerName = was.PlayerName;
    online.PlayerNameTemp = was.PlayerNameTemp;
    online.FBUserId = was.FBUserId;
    online.FBUserName = was.FBUserName;
    online.FBUserNameTemp = was.FBUserNameTemp;
    online.ServerCookie = was.ServerCookie;
    // A season's reward that waits for its dialog is owed to the player, whatever farm it lands on.
    online.EndedSeasonRank = was.EndedSeasonRank;
    online.EndedSeasonScore = was.EndedSeasonScore;

    // The Facebook rewards, the added friends and the picture caches.
    state.social = old.social;

    state.tutorial.CloudSyncIntroDone = old.tutorial.CloudSyncIntroDone;
    state.tutorial.VirusCollectBonusInfoDoneCount = old.tutorial.VirusCollectBonusInfoDoneCount;
    state.tutorial.VirusCollectBonusInfoNextCounter = old.tutorial.VirusCollectBonusInfoNextCounter;

    state.tickets.FirstSpinAndWinDone = old.tickets.FirstSpinAndWinDone;
    state.tickets.NewFreeEpicMemoryGame = old.tickets.NewFreeEpicMemoryGame;
    state.tickets.EpicMemoryGameCanPlayAgainWithVideoAd = old.tickets.EpicMemoryGameCanPlayAgainWithVideoAd;
    // A running time-skip offer goes on over the new farm.
    state.timers.TimeSkipWithVideoAdStartTime = old.timers.TimeSkipWithVideoAdStartTime;

    state.rating.RateGameOfferTime = old.rating.RateGameOfferTime;
    state.rating.RateGameLaunchCounter = old.rating.RateGameLaunchCounter;
    state.rating.RateGameDoneForBuild = old.rating.RateGameDoneForBuild;
    state.rating.DoubleCatGiftNextCounter = old.rating.DoubleCatGiftNextCounter;

    state.raid.CommandoAttackVirusesCollected = old.raid.CommandoAttackVirusesCollected;
    state.raid.CommandoAttackCellsCollected = old.raid.CommandoAttackCellsCollected;
    state.raid.CommandoAttackWarPointsCollected = old.raid.CommandoAttackWarPointsCollected;
}

}  // namespace

void ResetForNewGame(GameState& state) {
    const GameState old = state;
    Archive reset = Archive::Resetting();
    state.Persist(reset);
    KeepAcrossReset(old, state);
    // The old war score is gone: the next save writes 0, with or without a server session to sign it.
    state.online.WarScoreResetPending = true;
}
