// The currencies, the score, the achievements' counts and the production factors of the bought upgrades and the
// heads.
#include <array>

#include "engine/clock.h"
#include "model/catalogue/achievement_table.h"
#include "model/economy/plots.h"
#include "model/economy/production.h"
#include "model/economy/score.h"
#include "model/economy/upgrades.h"
#include "model/game_events.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "platform/services.h"

namespace {

// Spending 10 gold through SubGold adds 15 * 10 = 150 points.
constexpr int kScorePerGoldSpent = 15;
constexpr int kScorePerLevel = 100;
// The count for brag rewards 0 and 1; GetBragRewardCount answers 0 for any other.
constexpr int kBragReward = 3;
constexpr double kSacrificeWait = 86400.0;
constexpr double kStatsBragWait = 86400.0;

using game_events::LogEvent;

}  // namespace

// --- The wallet ---------------------------------------------------------------------------------------------

void GameModel::AddViruses(const engine::BigNumber& amount) {
    // The balance, the season total and the lifetime total grow together, but SubViruses takes
    // from the balance alone. So LifetimeViruses, which CalcSacrificeZombieHeads works from, does
    // not shrink when viruses are spent.
    state_.wallet.Viruses += amount;
    state_.wallet.SeasonViruses += amount;
    state_.wallet.LifetimeViruses += amount;
    // The amount's type picks the BigNumber overload, which adds to the group's big number and not
    // to its plain counter.
    IncrementAchievement(ACHIEVEMENT_EARNINGS, amount);
}

void GameModel::SubViruses(const engine::BigNumber& amount) { state_.wallet.Viruses -= amount; }

void GameModel::AcquireZombieHeads(const engine::BigNumber& heads) {
    state_.wallet.ZombieHeads += heads;
    state_.wallet.SeasonAcquiredZombieHeads += heads;
    // The new heads count for production at once.
    state_.production.ZombieHeadsTotalProductionBonusDirty = true;
}

void GameModel::SubZombieHeads(const engine::BigNumber& heads, bool countAsSpent) {
    state_.wallet.ZombieHeads -= heads;
    // With countAsSpent false the season's spent total stays as it was; the balance drops either
    // way.
    if (countAsSpent) state_.wallet.SeasonSpentZombieHeads += heads;
    // The total bonus is worked out from the heads in the wallet, so the cached one is stale after
    // heads are taken.
    state_.production.ZombieHeadsTotalProductionBonusDirty = true;
}

void GameModel::AddGold(int gold, bool logEvent) {
    state_.wallet.Gold += gold;
    // The flag governs the analytics event only; the gold is added in both cases.
    if (logEvent)
        LogEvent("earn_virtual_currency", {{"virtual_currency_name", "gold"}, {"value", std::to_string(gold)}});
}

void GameModel::SubGold(int gold, const std::string& reason) {
    state_.wallet.Gold -= gold;
    // Spent gold also scores, and through AddScore it can count for the war.
    AddScore(kScorePerGoldSpent * gold, false);
    LogEvent("spend_virtual_currency",
             {{"item_name", reason}, {"virtual_currency_name", "gold"}, {"value", std::to_string(gold)}});
}

// --- The score and the player level -------------------------------------------------------------------------

void GameModel::AddScore(int points, bool withSound) {
    // The player's own score grows in every case; the war's share depends on the tests below.
    MPProfile& online = state_.online;
    online.Score += points;
    if (CanParticipateInWar()) {
        // With a server cookie the points go straight to the war score, whether or not there is a
        // connection. With neither cookie nor connection they are set aside as pending points.
        if (!online.ServerCookie.empty())
            online.WarScore += points;
        else if (!Server().MPIsConnected())
            Server().SeasonNews().PendingWarPoints += points;  // added by the next session that starts
        listener_->OnWarScoreChanged();
    }
    if (withSound) listener_->OnScoreCollected();
}

bool GameModel::CanParticipateInWar() const {
    // No season runs at 0; a season not yet heard of (-1) may still be joined.
    if (state_.online.WarSeason == 0) return false;
    // A valid player name is enough by itself; the Facebook login is looked at only when there is
    // none.
    if (Server().MPIsPlayerNameValid()) return true;
    const FacebookManager* facebook = FacebookManager::Get();
    return facebook && facebook->IsLoggedIn();
}

// A group outside the table is ignored before the array is touched. The overload has to fit the
// group's kind: this one feeds the plain counter, the other the big number, and GetStepProgress
// reads just the one its kind names.
void GameModel::IncrementAchievement(int group, std::uint64_t amount) {
    if (group < 0 || group >= kAchievementGroupCount) return;
    state_.achievements[group].Increment(amount);
    OnAchievementChanged();
}

void GameModel::IncrementAchievement(int group, const engine::BigNumber& amount) {
    if (group < 0 || group >= kAchievementGroupCount) return;
    state_.achievements[group].Increment(amount);
    OnAchievementChanged();
}

void GameModel::OnAchievementChanged() {
    // Assigned afresh each time, so the news mark can go out as well as on. Code that changes a
    // group directly, as ChooseZombieForPlot does with SetProgress, has to call this afterwards.
    state_.session.MenuNews[MENU_NEWS_ACHIEVEMENT] = HasNewlyUnlockedAchievement(state_.achievements);
}

void GameModel::PlayerLevelUp() {
    // Stars beyond the target are not carried over.
    state_.progress.PlayerLevelCounter = 0;
    // Raised before the event is logged, so a player going from level 4 to 5 logs 5.
    ++state_.progress.PlayerLevel;
    AddScore(kScorePerLevel, false);
    IncrementAchievement(ACHIEVEMENT_PLAYER_LEVEL, 1);
    LogEvent("level_up", {{"level", std::to_string(state_.progress.PlayerLevel)}});
}

int GameModel::GetPlayerNextLevelCounter() const {
    return economy::GetPlayerNextLevelCounter(state_.progress.PlayerLevel);
}

int GameModel::GetBabeRank(int babe) const {
    const auto& babes = state_.catalogue.BabeItems;
    // An index outside the list answers 0 instead of reading past its end. The size is cast to int
    // to keep the comparison signed.
    return babe < 0 || babe >= static_cast<int>(babes.size()) ? 0 : babes[babe].rank;
}

int GameModel::GetPetRank(int pet) const {
    const auto& pets = state_.catalogue.PetItems;
    return pet < 0 || pet >= static_cast<int>(pets.size()) ? PetItem::kNotOwned : pets[pet].rank;
}

int GameModel::GetZombieRank(int zombie) const {
    const auto& ranks = state_.collection.ZombieRank;
    // An index outside the list counts as a locked zombie, so callers need not check it first.
    return zombie < 0 || zombie >= static_cast<int>(ranks.size()) ? kLockedZombie : ranks[zombie];
}

// --- Production factors -------------------------------------------------------------------------------------

double GameModel::GetPurchasedUpgradesProductionSpeedMultiplier() {
    // The getters below share this pattern: a dirty flag makes the next call recompute from the
    // catalogue, clear the flag and raise ProductionCacheChanged. Whoever changes an input has to
    // set the flag, or the old value keeps being returned.
    ProductionCache& cache = state_.production;
    if (cache.SpeedMultiplierDirty) {
        cache.SpeedMultiplier = economy::GetPurchasedUpgradesProductionSpeedMultiplier(state_.catalogue);
        cache.SpeedMultiplierDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.SpeedMultiplier;
}

// The reference points into the cache, so a later recomputation changes what its holder sees; copy
// the value to keep it.
const engine::BigNumber& GameModel::GetPurchasedUpgradesOnlyAllProductionMultiplier() {
    ProductionCache& cache = state_.production;
    if (cache.AllUpgradesMultiplierDirty) {
        cache.AllUpgradesMultiplier = economy::GetPurchasedUpgradesOnlyAllProductionMultiplier(state_.catalogue);
        cache.AllUpgradesMultiplierDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.AllUpgradesMultiplier;
}

engine::BigNumber GameModel::GetPurchasedUpgradesProductionMultiplier(int plot) {
    // Without a valid plot there is no plot part, and the multiplier for all production is the
    // whole answer.
    if (plot < 0 || plot >= kPlotCount) return GetPurchasedUpgradesOnlyAllProductionMultiplier();
    ProductionCache& cache = state_.production;
    if (cache.PlotUpgradesMultiplierDirty[plot]) {
        cache.PlotUpgradesMultiplier[plot] = economy::GetPurchasedUpgradesPlotOnlyMultiplier(state_.catalogue, plot);
        cache.PlotUpgradesMultiplierDirty[plot] = false;
        cache.ProductionCacheChanged = true;
    }
    // The two parts are cached apart, so a change to one does not recompute the other. A plot part
    // of 4 and a common part of 3 give 12.
    return cache.PlotUpgradesMultiplier[plot] * GetPurchasedUpgradesOnlyAllProductionMultiplier();
}

bool GameModel::IsPurchasedAutomateProductionUpgrade(int plot) const {
    return economy::IsPurchasedAutomateProductionUpgrade(state_.catalogue, plot);
}

int GameModel::GetZombieHeadsProductionBonusPerHead() {
    ProductionCache& cache = state_.production;
    if (cache.ZombieHeadsBonusPerHeadDirty) {
        cache.ZombieHeadsBonusPerHead = economy::GetZombieHeadsProductionBonusPerHead(state_.catalogue);
        cache.ZombieHeadsBonusPerHeadDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.ZombieHeadsBonusPerHead;
}

const engine::BigNumber& GameModel::GetZombieHeadsTotalProductionBonus() {
    ProductionCache& cache = state_.production;
    // The total depends on the heads and on the bonus per head, so either flag makes it stale. The
    // per-head flag has to be tested here first, because the getter called below clears it.
    if (cache.ZombieHeadsTotalProductionBonusDirty || cache.ZombieHeadsBonusPerHeadDirty) {
        if (state_.wallet.ZombieHeads.IsZero()) {
            // No heads give no bonus, and the bonus per head is not even asked for.
            cache.ZombieHeadsTotalProductionBonus = engine::BigNumber();
        } else {
            cache.ZombieHeadsTotalProductionBonus = economy::GetZombieHeadsTotalProductionBonus(
                GetZombieHeadsProductionBonusPerHead(), state_.wallet.ZombieHeads);
        }
        cache.ZombieHeadsTotalProductionBonusDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.ZombieHeadsTotalProductionBonus;
}

engine::BigNumber GameModel::CalcSacrificeZombieHeads() const {
    // Only works out the heads; nothing is paid or taken here.
    return economy::CalcSacrificeZombieHeads(state_.wallet.LifetimeViruses, state_.wallet.ZombieHeads);
}

bool GameModel::CanSacrifice() const {
    // There must be heads to gain and the wait must be over. The comparison is strict: after a
    // sacrifice at 1000 the answer turns true only past 87400.
    return !CalcSacrificeZombieHeads().IsZero() && engine::Now() > state_.timers.LastSacrificeTime + kSacrificeWait;
}

double GameModel::GetNextSacrificeWaitTime() const {
    // Turns negative once the wait is over. OpenPlotFeatures starts the clock when the sacrifice
    // plot is placed, so the first sacrifice has to wait too.
    return state_.timers.LastSacrificeTime + kSacrificeWait - engine::Now();
}

engine::BigNumber GameModel::GetZombiePlotPurchasePrice(int plot) const {
    // The price depends on how many plots are unlocked as well as on the plot asked about.
    return economy::GetZombiePlotPurchasePrice(plot, state_.progress.ZombiePlotsUnlocked);
}

engine::BigNumber GameModel::GetExchangeVirusForZomboxPrice() {
    return economy::GetExchangeVirusForZomboxPrice(state_.progress.ExchangeVirusForZomboxCount);
}

void GameModel::ResetUpgrades() {
    state_.catalogue.ForEachOneTimeList([](std::vector<Upgrade>& list) {
        for (Upgrade& upgrade : list) upgrade.purchased = upgrade.affordable = false;
    });
    ProductionCache& cache = state_.production;
    // These multipliers are computed from the catalogue's upgrades, so they have to be worked out
    // again now that the purchases are cleared.
    cache.SpeedMultiplierDirty = cache.AllUpgradesMultiplierDirty = true;
    cache.PlotUpgradesMultiplierDirty.fill(true);
}

// --- Videos and brags ---------------------------------------------------------------------------------------

int GameModel::GetBragRewardCount(int reward) const { return reward == 0 || reward == 1 ? kBragReward : 0; }

void GameModel::VideoAdWatchedNow(const std::string& placement) {
    // The time is noted even for an empty placement; only the event is left out.
    state_.timers.VideoAdWatchedLastTime = engine::Now();
    if (!placement.empty()) LogEvent("videoad", {{"item_name", placement}});
}

void GameModel::OnRewardStatsBragNow() { state_.timers.LastRewardStatsBragTime = engine::Now(); }

bool GameModel::CanRewardStatsBrag() const {
    // The brag is allowed from the very moment the wait ends, unlike the sacrifice, which needs a
    // later one.
    return engine::Now() >= state_.timers.LastRewardStatsBragTime + kStatsBragWait;
}
