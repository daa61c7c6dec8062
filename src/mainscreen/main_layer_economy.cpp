// The currencies, the score, and the production factors of the bought upgrades and the heads.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/store_build.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "model/economy/plots.h"
#include "model/economy/production.h"
#include "model/economy/score.h"
#include "model/economy/upgrades.h"
#include "online/social_gaming_manager.h"
#include "platform/services.h"

namespace {

constexpr int kScorePerGoldSpent = 15;
constexpr int kScorePerLevel = 100;
// The percent of a step that is complete.
constexpr float kAchievementComplete = 100.0f;
constexpr int kBragReward = 3;
constexpr double kSacrificeWait = 86400.0;
constexpr double kStatsBragWait = 86400.0;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

}  // namespace

engine::BigNumber MainLayer::GetVirusProductionPerTime(int seconds, bool allPlots) const {
    std::array<economy::PlotOutput, kPlotCount> plots;
    for (int index = 0; index < kPlotCount; ++index) {
        if (const ZombiePlot* plot = GetZombiePlot(index); plot && plot->GetNumberOfZombies() > 0)
            plots[index] = {plot->GetVirusProductionPerSec(), plot->GetNumberOfZombies(),
                            IsPurchasedAutomateProductionUpgrade(index)};
    }
    return economy::GetFarmProductionPerTime(plots, seconds, allPlots);
}

void MainLayer::AddViruses(const engine::BigNumber& amount) {
    state_.wallet.Viruses += amount;
    state_.wallet.SeasonViruses += amount;
    state_.wallet.LifetimeViruses += amount;
    IncrementAchievement(ACHIEVEMENT_EARNINGS, amount);
}

void MainLayer::SubViruses(const engine::BigNumber& amount) { state_.wallet.Viruses -= amount; }

void MainLayer::OnVirusesChanged() {
    UpdateZombiePlotForSale();
    if (state_.session.Mode == GameMode::Spawn) {
        for (int plot = 0; plot < kPlotCount; ++plot) {
            const ZombiePlot* zombiePlot = GetZombiePlot(plot);
            if (zombiePlot && state_.wallet.Viruses < zombiePlot->GetSpawnPrice())
                SetEnabledLevelUpMenuItem(plot, false);
        }
    }
    const int affordable = HasEnoughVirusForANewUpgrade();
    if (affordable != 0) state_.session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE] = affordable > 0;
    CheckTutorialVirusGoals();
}

void MainLayer::AcquireZombieHeads(const engine::BigNumber& heads) {
    state_.wallet.ZombieHeads += heads;
    state_.wallet.SeasonAcquiredZombieHeads += heads;
    // The new heads count for production at once.
    state_.production.ZombieHeadsTotalProductionBonusDirty = true;
}

void MainLayer::SubZombieHeads(const engine::BigNumber& heads, bool countAsSpent) {
    state_.wallet.ZombieHeads -= heads;
    if (countAsSpent) state_.wallet.SeasonSpentZombieHeads += heads;
    state_.production.ZombieHeadsTotalProductionBonusDirty = true;
}

void MainLayer::AddGold(int gold, bool logEvent) {
    state_.wallet.Gold += gold;
    if (auto& analytics = platform::Services().analytics; analytics && logEvent)
        analytics->LogEvent("earn_virtual_currency",
                            {{"virtual_currency_name", "gold"}, {"value", std::to_string(gold)}});
}

void MainLayer::SubGold(int gold, const std::string& reason) {
    state_.wallet.Gold -= gold;
    AddScore(kScorePerGoldSpent * gold, false);
    if (auto& analytics = platform::Services().analytics) {
        analytics->LogEvent(
            "spend_virtual_currency",
            {{"item_name", reason}, {"virtual_currency_name", "gold"}, {"value", std::to_string(gold)}});
    }
}

void MainLayer::AddEpicCoins(int coins) { state_.wallet.EpicCoins += coins; }
void MainLayer::SubEpicCoins(int coins) { state_.wallet.EpicCoins -= coins; }
void MainLayer::AddAnimalCards(int cards) { state_.wallet.AnimalCards += cards; }
void MainLayer::SubAnimalCards(int cards) { state_.wallet.AnimalCards -= cards; }
void MainLayer::AddInfectiousCells(std::uint64_t cells) { state_.wallet.InfectiousCells += cells; }

void MainLayer::AddScore(int points, bool withSound) {
    MPProfile& online = state_.online;
    online.Score += points;
    if (CanParticipateInWar()) {
        if (!online.ServerCookie.empty())
            online.WarScore += points;
        else if (!MPIsConnected())
            SeasonNews().PendingWarPoints += points;  // added by the next session that starts
        UpdateScoreLabel();
    }
    if (withSound) PlaySound("collect_score");
}

void MainLayer::IncrementAchievement(int group, std::uint64_t amount) {
    if (group < 0 || group >= kAchievementGroupCount) return;
    state_.achievements[group].Increment(amount);
    OnAchievementChanged();
}

void MainLayer::IncrementAchievement(int group, const engine::BigNumber& amount) {
    if (group < 0 || group >= kAchievementGroupCount) return;
    state_.achievements[group].Increment(amount);
    OnAchievementChanged();
}

// The steps whose percent rose since the last frame go to the game services: the Amazon build takes the percent,
// the others hear of a step once it is complete.
void MainLayer::ReportAchievements() {
    SocialGamingManager& games = *SocialGamingManager::Get();
    const bool amazon = CurrentStoreBuild() == ANDROID_PLATFORM_AMAZON;
    for (AchievementGroup& group : state_.achievements) {
        for (const AchievementReport& report : group.TakeReports()) {
            if (amazon)
                games.SubmitAchievement(report.name, report.percent);
            else if (report.percent == kAchievementComplete)
                games.UnlockAchievement(report.name);
        }
    }
}

void MainLayer::OnAchievementChanged() {
    state_.session.MenuNews[MENU_NEWS_ACHIEVEMENT] = HasNewlyUnlockedAchievement(state_.achievements);
}

void MainLayer::PlayerLevelUp() {
    // Stars beyond the target are not carried over.
    state_.progress.PlayerLevelCounter = 0;
    ++state_.progress.PlayerLevel;
    AddScore(kScorePerLevel, false);
    IncrementAchievement(ACHIEVEMENT_PLAYER_LEVEL, 1);
    if (auto& analytics = platform::Services().analytics)
        analytics->LogEvent("level_up", {{"level", std::to_string(state_.progress.PlayerLevel)}});
}

int MainLayer::GetPlayerNextLevelCounter() const {
    return economy::GetPlayerNextLevelCounter(state_.progress.PlayerLevel);
}

int MainLayer::GetBabeRank(int babe) const {
    const auto& babes = state_.catalogue.BabeItems;
    return babe < 0 || babe >= static_cast<int>(babes.size()) ? 0 : babes[babe].rank;
}

int MainLayer::GetPetRank(int pet) const {
    const auto& pets = state_.catalogue.PetItems;
    return pet < 0 || pet >= static_cast<int>(pets.size()) ? PetItem::kNotOwned : pets[pet].rank;
}

int MainLayer::GetZombieRank(int zombie) const {
    const auto& ranks = state_.collection.ZombieRank;
    return zombie < 0 || zombie >= static_cast<int>(ranks.size()) ? kLockedZombie : ranks[zombie];
}

double MainLayer::GetPurchasedUpgradesProductionSpeedMultiplier() {
    ProductionCache& cache = state_.production;
    if (cache.SpeedMultiplierDirty) {
        cache.SpeedMultiplier = economy::GetPurchasedUpgradesProductionSpeedMultiplier(state_.catalogue);
        cache.SpeedMultiplierDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.SpeedMultiplier;
}

const engine::BigNumber& MainLayer::GetPurchasedUpgradesOnlyAllProductionMultiplier() {
    ProductionCache& cache = state_.production;
    if (cache.AllUpgradesMultiplierDirty) {
        cache.AllUpgradesMultiplier = economy::GetPurchasedUpgradesOnlyAllProductionMultiplier(state_.catalogue);
        cache.AllUpgradesMultiplierDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.AllUpgradesMultiplier;
}

engine::BigNumber MainLayer::GetPurchasedUpgradesProductionMultiplier(int plot) {
    if (plot < 0 || plot >= kPlotCount) return GetPurchasedUpgradesOnlyAllProductionMultiplier();
    ProductionCache& cache = state_.production;
    if (cache.PlotUpgradesMultiplierDirty[plot]) {
        cache.PlotUpgradesMultiplier[plot] = economy::GetPurchasedUpgradesPlotOnlyMultiplier(state_.catalogue, plot);
        cache.PlotUpgradesMultiplierDirty[plot] = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.PlotUpgradesMultiplier[plot] * GetPurchasedUpgradesOnlyAllProductionMultiplier();
}

bool MainLayer::IsPurchasedAutomateProductionUpgrade(int plot) const {
    return economy::IsPurchasedAutomateProductionUpgrade(state_.catalogue, plot);
}

int MainLayer::GetZombieHeadsProductionBonusPerHead() {
    ProductionCache& cache = state_.production;
    if (cache.ZombieHeadsBonusPerHeadDirty) {
        cache.ZombieHeadsBonusPerHead = economy::GetZombieHeadsProductionBonusPerHead(state_.catalogue);
        cache.ZombieHeadsBonusPerHeadDirty = false;
        cache.ProductionCacheChanged = true;
    }
    return cache.ZombieHeadsBonusPerHead;
}

const engine::BigNumber& MainLayer::GetZombieHeadsTotalProductionBonus() {
    ProductionCache& cache = state_.production;
    if (cache.ZombieHeadsTotalProductionBonusDirty || cache.ZombieHeadsBonusPerHeadDirty) {
        if (state_.wallet.ZombieHeads.IsZero()) {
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

engine::BigNumber MainLayer::CalcSacrificeZombieHeads() {
    return economy::CalcSacrificeZombieHeads(state_.wallet.LifetimeViruses, state_.wallet.ZombieHeads);
}

bool MainLayer::CanSacrifice() const {
    const bool yields =
        !economy::CalcSacrificeZombieHeads(state_.wallet.LifetimeViruses, state_.wallet.ZombieHeads).IsZero();
    return yields && Now() > state_.timers.LastSacrificeTime + kSacrificeWait;
}

double MainLayer::GetNextSacrificeWaitTime() const { return state_.timers.LastSacrificeTime + kSacrificeWait - Now(); }

engine::BigNumber MainLayer::GetZombiePlotPurchasePrice(int plot) const {
    return economy::GetZombiePlotPurchasePrice(plot, state_.progress.ZombiePlotsUnlocked);
}

engine::BigNumber MainLayer::GetExchangeVirusForZomboxPrice() {
    return economy::GetExchangeVirusForZomboxPrice(state_.progress.ExchangeVirusForZomboxCount);
}

void MainLayer::ResetUpgrades() {
    state_.catalogue.ForEachOneTimeList([](std::vector<Upgrade>& list) {
        for (Upgrade& upgrade : list) upgrade.purchased = upgrade.affordable = false;
    });
    ProductionCache& cache = state_.production;
    cache.SpeedMultiplierDirty = cache.AllUpgradesMultiplierDirty = true;
    cache.PlotUpgradesMultiplierDirty.fill(true);
}

int MainLayer::GetBragRewardCount(int reward) const { return reward == 0 || reward == 1 ? kBragReward : 0; }

void MainLayer::VideoAdWatchedNow(const std::string& placement) {
    state_.timers.VideoAdWatchedLastTime = Now();
    if (auto& analytics = platform::Services().analytics; analytics && !placement.empty())
        analytics->LogEvent("videoad", {{"item_name", placement}});
}

void MainLayer::OnRewardStatsBragNow() { state_.timers.LastRewardStatsBragTime = Now(); }

bool MainLayer::CanRewardStatsBrag() const { return Now() >= state_.timers.LastRewardStatsBragTime + kStatsBragWait; }
