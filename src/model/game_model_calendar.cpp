// The 14-day daily rewards calendar that the server sends: which day it is by the server's clock, whether a
// reward waits, and the claim with what each kind of reward pays.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "model/catalogue/achievement_table.h"
#include "model/economy/collection.h"
#include "model/economy/daily_rewards.h"
#include "model/farm_plots.h"
#include "model/game_model.h"
#include "online/mp_server.h"
#include "platform/services.h"

namespace {

// Only regular zombies rank up by the calendar.

// Whole days between two server date-times, -1 when the first is missing.
int DaysSince(const std::string& date, const std::string& now) {
    return date.empty() ? -1 : platform::DaysBetweenDateTimes(date, now);
}

std::uint64_t AsCount(std::int64_t amount) { return amount > 0 ? static_cast<std::uint64_t>(amount) : 0; }

// A counted balance takes `count` more, stopping at the 32-bit maximum rather than wrap round.
int UpTo(int count, int balance) { return std::min(count, std::numeric_limits<int>::max() - std::max(balance, 0)); }

bool IsSlot(int slot) { return slot >= 0 && slot < kDailyRewardDays; }

}  // namespace

bool GameModel::IsDailyRewardsAllowed() const {
    return state_.tutorial.CurrentTutorialStep > TutorialStep::SpawnFirstZombie;
}

int GameModel::GetDailyRewardsCurrentDay() const {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardsStartDateTime.empty() || calendar.ServerDate.empty()) return -1;
    return economy::GetDailyRewardsDay(
        platform::SecondsBetweenDates(calendar.DailyRewardsStartDateTime, calendar.ServerDate));
}

int GameModel::GetDailyRewardsDaysSinceLastClaim() const {
    return DaysSince(state_.calendar.DailyRewardsLastClaimDate, state_.calendar.ServerDate);
}

int GameModel::GetDailyRewardsDaysSinceWindowClose() const {
    return DaysSince(state_.calendar.DailyRewardsWindowCloseDate, state_.calendar.ServerDate);
}

bool GameModel::HasDailyRewards(bool needCurrentDate) const {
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

bool GameModel::HasNewDailyReward() const {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardsStartDateTime.empty() || calendar.ServerDate.empty() || calendar.ServerDateStale)
        return false;
    const int day = GetDailyRewardsCurrentDay();
    return day >= 1 && day <= kDailyRewardDays && GetDailyRewardsDaysSinceLastClaim() != 0;
}

bool GameModel::IsDailyRewardsCalendarDue() const {
    if (state_.calendar.DailyRewardsStartDateTime.empty()) return true;
    const int day = GetDailyRewardsCurrentDay();
    return !Server().GetServerDate().empty() && (day < 1 || day > kDailyRewardDays);
}

// Without a fresh server date, or once today's slot is taken, nothing is paid: a claim can never be repeated
// within a server day, nor dated by nothing.
bool GameModel::ClaimDailyReward() {
    if (!HasNewDailyReward()) return false;
    Calendar& calendar = state_.calendar;
    const economy::DailyRewardClaim claim = economy::PlanDailyRewardClaim(calendar);
    if (claim.slot < 0) return false;  // every slot is claimed already
    calendar.DailyRewardsLastClaimDate = calendar.ServerDate;
    calendar.Slots[claim.slot].Claimed = true;
    PayDailyReward(claim);
    AddScore(claim.points, false);
    return true;
}

void GameModel::PayDailyReward(const economy::DailyRewardClaim& claim) {
    const std::uint64_t n = AsCount(claim.amount);
    const int count = static_cast<int>(claim.amount);
    Wallet& wallet = state_.wallet;
    switch (claim.kind) {
        case economy::DAILY_REWARD_GOLD:
            AddGold(UpTo(count, wallet.Gold), true);
            break;
        case economy::DAILY_REWARD_VIRUSES:
            PayDailyRewardViruses(wallet.Viruses * engine::BigNumber(n));
            break;
        case economy::DAILY_REWARD_TIME_SKIP_5H:
        case economy::DAILY_REWARD_TIME_SKIP_24H:
            PayDailyRewardTimeSkip(claim);
            break;
        case economy::DAILY_REWARD_ZOMBOXES:
            AcquireZombox(UpTo(count, state_.progress.UnclaimedZomboxCount), "dailyrewards");
            break;
        case economy::DAILY_REWARD_ANIMAL_CARDS:
            AddAnimalCards(UpTo(count, wallet.AnimalCards));
            break;
        case economy::DAILY_REWARD_SPINS:
            AcquireSpinAndWinSpins(UpTo(count, state_.tickets.SpinAndWinSpinsCount));
            break;
        case economy::DAILY_REWARD_ZOMBIE_HEADS:
            AcquireZombieHeads(engine::BigNumber(n));
            break;
        case economy::DAILY_REWARD_INFECTIOUS_CELLS:
            AddInfectiousCells(n);
            break;
        case economy::DAILY_REWARD_EXTRAS:
            PayDailyRewardExtras(n);
            break;
        case economy::DAILY_REWARD_ZOMBIE:
            PayDailyRewardZombie();
            break;
        case economy::DAILY_REWARD_EPIC_COINS:
            AddEpicCoins(UpTo(count, wallet.EpicCoins));
            break;
        default:
            break;
    }
}

// What the stocked plots make in the skip's hours, times the claim's multiplier; the count is not used.
void GameModel::PayDailyRewardTimeSkip(const economy::DailyRewardClaim& claim) {
    const int seconds =
        claim.kind == economy::DAILY_REWARD_TIME_SKIP_5H ? economy::kTimeSkip5hSeconds : economy::kTimeSkip24hSeconds;
    engine::BigNumber perSec;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        if (Plots().GetZombiePlotZombieCount(plot) > 0) perSec += Plots().GetZombiePlotProductionPerSec(plot);
    }
    PayDailyRewardViruses(
        perSec * engine::BigNumber(static_cast<std::uint64_t>(seconds) * static_cast<std::uint64_t>(claim.multiplier)));
}

void GameModel::PayDailyRewardViruses(const engine::BigNumber& amount) {
    AddViruses(amount);
    listener_->OnVirusesChanged();
}

// Each round stocks one more of every cocktail extra, up to the shelf's limit.
void GameModel::PayDailyRewardExtras(std::uint64_t rounds) {
    for (std::uint64_t i = 0; i < rounds && i < kCocktailStockMax; ++i) {
        for (int& stock : state_.cocktails.ExtrasOnStack)
            if (stock < kCocktailStockMax) ++stock;
    }
}

void GameModel::PayDailyRewardZombie() {
    const Calendar& calendar = state_.calendar;
    if (calendar.DailyRewardZombieType != economy::kZombieTypeRegular || !HasDailyRewardZombie()) return;
    const int zombie = calendar.DailyRewardZombieIndex;
    ZombieCollection& collection = state_.collection;
    int& rank = collection.ZombieRank[zombie];
    if (rank >= kTopZombieRank) return;
    if (rank == kLockedZombie) {
        rank = 0;
    } else {
        ++rank;
        IncrementAchievement(ACHIEVEMENT_RANK_UP_ZOMBIES, std::uint64_t{1});
    }
    collection.ZombiePartHead[zombie] = collection.ZombiePartBody[zombie] = false;
    collection.ZombiePartArm1[zombie] = collection.ZombiePartArm2[zombie] = false;
    AddScore(economy::kDailyRewardZombiePoints, false);
}

bool GameModel::GetDailyRewardClaimed(int slot) const { return IsSlot(slot) && state_.calendar.Slots[slot].Claimed; }
int GameModel::GetDailyRewardType(int slot) const { return IsSlot(slot) ? state_.calendar.Slots[slot].Type : -1; }
int GameModel::GetDailyRewardCount(int slot) const { return IsSlot(slot) ? state_.calendar.Slots[slot].Count : -1; }
int GameModel::GetDailyRewardFacebookMultiplier(int slot) const {
    return IsSlot(slot) ? state_.calendar.Slots[slot].FacebookMultiplier : -1;
}

bool GameModel::HasDailyRewardZombie() const {
    return economy::IsDailyRewardZombieKnown(state_.calendar.DailyRewardZombieType,
                                             state_.calendar.DailyRewardZombieIndex);
}

void GameModel::SetDailyRewardsServerDate(const std::string& date, bool stale) {
    state_.calendar.ServerDate = date;
    state_.calendar.ServerDateStale = stale;
}

// Told only when the client's date changes, so that a date set by hand stands until the server's next word.
void GameModel::FollowServerDate() {
    const std::string& date = Server().GetServerDate();
    const bool stale = date.empty() || Server().MPNeedToUpdateDate();
    if (date == toldServerDate_ && stale == toldServerDateStale_) return;
    toldServerDate_ = date;
    toldServerDateStale_ = stale;
    SetDailyRewardsServerDate(date, stale);
}

void GameModel::OnDailyRewardsClosed() {
    if (HasNewDailyReward()) state_.calendar.DailyRewardsWindowCloseDate = state_.calendar.ServerDate;
}
