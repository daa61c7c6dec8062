// The seasons: a sacrifice begins the game's next season, and the server's war seasons end with a reward or the
// word that the player missed one.
#include "engine/clock.h"
#include "model/catalogue/achievement_table.h"
#include "model/game_model.h"
#include "online/mp_server.h"

namespace {

constexpr int kSacrificeScore = 50;

}  // namespace

engine::BigNumber GameModel::StartNewSeason(bool instant) {
    Wallet& wallet = state_.wallet;
    ++state_.progress.Season;
    state_.timers.LastSacrificeTime = engine::Clock::Get().Now();
    // The heads are topped up to what the lifetime viruses are worth; spent heads come back.
    const engine::BigNumber heads = CalcSacrificeZombieHeads();
    wallet.ZombieHeads += heads;
    wallet.LifetimeZombieHeads += heads;
    wallet.SeasonViruses = engine::BigNumber{};
    wallet.SeasonAcquiredZombieHeads = engine::BigNumber{};
    if (!instant) {
        wallet.Viruses = engine::BigNumber{};
        ResetUpgrades();
        AddScore(kSacrificeScore, false);
    }
    state_.production.ZombieHeadsBonusPerHeadDirty = true;
    state_.production.ZombieHeadsTotalProductionBonusDirty = true;
    IncrementAchievement(ACHIEVEMENT_SACRIFICE, std::uint64_t{1});
    return heads;
}

WarSeasonEnd GameModel::GetWarSeasonEnd() const {
    const MPProfile& online = state_.online;
    if (online.EndedSeasonRank != kNoRank) return WarSeasonEnd::Ranked;
    if (!Server().SeasonNews().NewSeasonStarted) return WarSeasonEnd::None;
    return online.WarParticipatedInAtLeastOneSeason ? WarSeasonEnd::Missed : WarSeasonEnd::FirstSeason;
}

// The new season is no longer news, the player counts as taking part from now on, and the old season's ranks
// are forgotten until the server tells the new one's.
void GameModel::OnWarSeasonEndTold() {
    MPProfile& online = state_.online;
    Server().SeasonNews().NewSeasonStarted = false;
    online.WarParticipatedInAtLeastOneSeason = true;
    state_.war.MeWarRank = state_.war.MeWarRankPrev = kNoRank;
    online.MPLastGetMeRankTimestamp = engine::Clock::Get().Now();
}
