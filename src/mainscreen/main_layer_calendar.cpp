// The 14-day daily rewards calendar that the server sends: which day it is, whether a reward waits, and the claim.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "model/economy/daily_rewards.h"

namespace {

// Only regular zombies rank up by the calendar.
constexpr int kRegularZombieType = 0;

// Whole days between two server date-times, −1 when the first is missing.
int DaysSince(const std::string& date, const std::string& now) {
    if (date.empty()) return -1;
    return Manager().GetDaysBetweenDateTimes(date, now);
}

std::uint64_t AsCount(std::int64_t amount) { return amount > 0 ? static_cast<std::uint64_t>(amount) : 0; }

// A counted balance takes `count` more, stopping at the 32-bit maximum rather than wrap round.
int UpTo(int count, int balance) { return std::min(count, std::numeric_limits<int>::max() - std::max(balance, 0)); }

}  // namespace

bool MainLayer::IsDailyRewardsAllowed() const {
    return state_.tutorial.CurrentTutorialStep > TutorialStep::SpawnFirstZombie;
}

int MainLayer::GetDailyRewardsCurrentDay() const {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardsStartDateTime.empty() || calendar.ServerDate.empty()) return -1;
    return economy::GetDailyRewardsDay(
        Manager().GetTimeIntervalBetweenDates(calendar.DailyRewardsStartDateTime, calendar.ServerDate));
}

int MainLayer::GetDailyRewardsDaysSinceLastClaim() const {
    return DaysSince(state_.calendar.DailyRewardsLastClaimDate, state_.calendar.ServerDate);
}

int MainLayer::GetDailyRewardsDaysSinceWindowClose() const {
    return DaysSince(state_.calendar.DailyRewardsWindowCloseDate, state_.calendar.ServerDate);
}

// The calendar offers itself once a day while a reward waits; closed unclaimed, it waits for the next server day.
void MainLayer::OfferDailyRewards() {
    const Calendar& calendar = state_.calendar;
    if (IsOverlayVisible() || !calendar.DailyRewardsOfferAllowed || GetGameMode() != GameMode::Normal) return;
    // The calendar opens by itself only once the tutorial has shown the farm.
    if (state_.tutorial.CurrentTutorialStep < TutorialStep::ServePopcorn || !HasNewDailyReward()) return;
    if (GetDailyRewardsDaysSinceWindowClose() == 0) return;
    ShowOverlayMenu(MENU_DAILY_REWARDS, -1, -1);
}

void MainLayer::OnDailyRewardsClosed() {
    if (HasNewDailyReward()) state_.calendar.DailyRewardsWindowCloseDate = state_.calendar.ServerDate;
}

bool MainLayer::HasDailyRewards(bool needCurrentDate) const {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardsStartDateTime.empty()) return false;
    const bool dateKnown = !calendar.ServerDate.empty();
    // Past its fourteen days a calendar has nothing more to give, whatever it still holds.
    if (dateKnown) {
        const int day = GetDailyRewardsCurrentDay();
        if (day < 1 || day > kDailyRewardDays) return false;
    }
    if (needCurrentDate) return dateKnown && !calendar.ServerDateStale;
    return true;
}

bool MainLayer::HasNewDailyReward() const {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardsStartDateTime.empty() || calendar.ServerDate.empty() || calendar.ServerDateStale)
        return false;
    const int day = GetDailyRewardsCurrentDay();
    return day >= 1 && day <= kDailyRewardDays && GetDailyRewardsDaysSinceLastClaim() != 0;
}

void MainLayer::ClaimDailyReward() {
    Calendar& calendar = state_.calendar;
    const economy::DailyRewardClaim claim = economy::PlanDailyRewardClaim(calendar);
    if (claim.slot < 0) return;  // every slot is claimed already
    calendar.DailyRewardsLastClaimDate = calendar.ServerDate;
    calendar.Slots[claim.slot].Claimed = true;
    PayDailyReward(claim);
    AddScore(claim.points, false);
}

void MainLayer::PayDailyReward(const economy::DailyRewardClaim& claim) {
    const std::uint64_t n = AsCount(claim.amount);
    const int count = static_cast<int>(claim.amount);
    switch (claim.kind) {
        case economy::DAILY_REWARD_GOLD:
            AddGold(UpTo(count, state_.wallet.Gold), true);
            break;
        case economy::DAILY_REWARD_VIRUSES:
            PayDailyRewardViruses(state_.wallet.Viruses * engine::BigNumber(n));
            break;
        case economy::DAILY_REWARD_TIME_SKIP_5H:
        case economy::DAILY_REWARD_TIME_SKIP_24H:
            PayDailyRewardTimeSkip(claim);
            break;
        case economy::DAILY_REWARD_ZOMBOXES:
            PayDailyRewardZomboxes(UpTo(count, state_.progress.UnclaimedZomboxCount));
            break;
        case economy::DAILY_REWARD_ANIMAL_CARDS:
            model_->AddAnimalCards(UpTo(count, state_.wallet.AnimalCards));
            break;
        case economy::DAILY_REWARD_SPINS:
            state_.tickets.SpinAndWinSpinsCount += UpTo(count, state_.tickets.SpinAndWinSpinsCount);
            break;
        case economy::DAILY_REWARD_ZOMBIE_HEADS:
            model_->AcquireZombieHeads(engine::BigNumber(n));
            break;
        case economy::DAILY_REWARD_INFECTIOUS_CELLS:
            model_->AddInfectiousCells(n);
            break;
        case economy::DAILY_REWARD_EXTRAS:
            PayDailyRewardExtras(n);
            break;
        case economy::DAILY_REWARD_ZOMBIE:
            PayDailyRewardZombie();
            break;
        case economy::DAILY_REWARD_EPIC_COINS:
            AddEpicCoins(UpTo(count, state_.wallet.EpicCoins));
            break;
        default:
            break;
    }
}

// A time skip pays what the stocked plots make in its hours, times the claim's multiplier.
void MainLayer::PayDailyRewardTimeSkip(const economy::DailyRewardClaim& claim) {
    const int seconds =
        claim.kind == economy::DAILY_REWARD_TIME_SKIP_5H ? economy::kTimeSkip5hSeconds : economy::kTimeSkip24hSeconds;
    engine::BigNumber viruses;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        if (HasPlotZombies(plot)) viruses += GetZombiePlot(plot)->GetVirusProductionPerSec();
    }
    PayDailyRewardViruses(viruses * engine::BigNumber(static_cast<std::uint64_t>(seconds) *
                                                      static_cast<std::uint64_t>(claim.multiplier)));
}

// Each of `n` rounds stocks one more of every cocktail extra, up to the shelf's limit.
void MainLayer::PayDailyRewardExtras(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && i < kCocktailStockMax; ++i) {
        for (int& stock : state_.cocktails.ExtrasOnStack)
            if (stock < kCocktailStockMax) ++stock;
    }
}

void MainLayer::PayDailyRewardViruses(const engine::BigNumber& amount) {
    model_->AddViruses(amount);
    OnVirusesChanged();
}

void MainLayer::PayDailyRewardZomboxes(int count) { AcquireZombox(count, "dailyrewards"); }

void MainLayer::PayDailyRewardZombie() {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardZombieType != kRegularZombieType || !HasDailyRewardZombie()) return;
    const int zombie = calendar.DailyRewardZombieIndex;
    ZombieCollection& collection = state_.collection;
    int& rank = collection.ZombieRank[zombie];
    if (rank >= kTopZombieRank) return;
    if (rank == kLockedZombie) {
        rank = 0;
    } else {
        ++rank;
        model_->IncrementAchievement(ACHIEVEMENT_RANK_UP_ZOMBIES, 1);
    }
    collection.ZombiePartHead[zombie] = collection.ZombiePartBody[zombie] = false;
    collection.ZombiePartArm1[zombie] = collection.ZombiePartArm2[zombie] = false;
    AddScore(economy::kDailyRewardZombiePoints, false);
}

bool MainLayer::GetDailyRewardClaimed(int slot) const {
    return slot >= 0 && slot < kDailyRewardDays && state_.calendar.Slots[slot].Claimed;
}
int MainLayer::GetDailyRewardType(int slot) const {
    return slot >= 0 && slot < kDailyRewardDays ? state_.calendar.Slots[slot].Type : -1;
}
int MainLayer::GetDailyRewardCount(int slot) const {
    return slot >= 0 && slot < kDailyRewardDays ? state_.calendar.Slots[slot].Count : -1;
}
int MainLayer::GetDailyRewardFacebookMultiplier(int slot) const {
    return slot >= 0 && slot < kDailyRewardDays ? state_.calendar.Slots[slot].FacebookMultiplier : -1;
}

bool MainLayer::HasDailyRewardZombie() const {
    return economy::IsDailyRewardZombieKnown(state_.calendar.DailyRewardZombieType,
                                             state_.calendar.DailyRewardZombieIndex);
}

void MainLayer::SetDailyRewardsServerDate(const std::string& date, bool stale) {
    state_.calendar.ServerDate = date;
    state_.calendar.ServerDateStale = stale;
}
