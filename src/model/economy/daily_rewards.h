// The 14-day daily rewards calendar: reading the server's text, the calendar day, and what a claim pays.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/state/calendar.h"

namespace economy {

enum DailyRewardKind {
    DAILY_REWARD_GOLD = 0,
    DAILY_REWARD_VIRUSES = 1,
    DAILY_REWARD_TIME_SKIP_5H = 2,
    DAILY_REWARD_TIME_SKIP_24H = 3,
    DAILY_REWARD_ZOMBOXES = 4,
    DAILY_REWARD_ANIMAL_CARDS = 5,
    DAILY_REWARD_SPINS = 6,
    DAILY_REWARD_ZOMBIE_HEADS = 7,
    DAILY_REWARD_INFECTIOUS_CELLS = 8,
    DAILY_REWARD_EXTRAS = 9,
    DAILY_REWARD_ZOMBIE = 10,
    DAILY_REWARD_EPIC_COINS = 11,
};

inline constexpr int kSecondsPerDay = 86400;
inline constexpr int kDailyRewardPointsPerDay = 140;
inline constexpr int kDailyRewardZombiePoints = 500;
// Seconds of production that a time skip pays.
inline constexpr int kTimeSkip5hSeconds = 18000;
inline constexpr int kTimeSkip24hSeconds = 86400;

// Fills `calendar` from the server's text: records split at ",", pairs at "&", key and value at the first "=".
// Exactly 14 typed records make a calendar; any other number, a value that is not a number, a negative count or a
// featured zombie that does not exist empties it instead. Either way the last claim and close dates are cleared,
// except when the server sends again the calendar held (the same start and records): its claims stay, so that no
// day is paid twice. True when a calendar was loaded.
bool ProcessDailyRewardsText(std::string_view text, Calendar& calendar);

// Day 1 during the first 86400 s after the start, −1 before the start.
int GetDailyRewardsDay(double secondsSinceStart);

// Whether the calendar's featured zombie is one of the game's zombies (a regular one of the 45, or an animal or
// epic one).
bool IsDailyRewardZombieKnown(int zombieType, int zombieIndex);

// What the next claim of the calendar pays.
struct DailyRewardClaim {
    int slot = -1;  // -1: every slot is claimed, the claim does nothing
    int kind = -1;
    int multiplier = 1;       // below 2 counts as 1
    std::int64_t amount = 0;  // count × multiplier, 0 for a negative count, at most the 32-bit maximum
    int points = 0;           // 140 for each day of the slot
};
DailyRewardClaim PlanDailyRewardClaim(const Calendar& calendar);

}  // namespace economy
