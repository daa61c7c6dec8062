// The 14-day daily rewards calendar as the server sent it, and what has been claimed.
#pragma once

#include <array>
#include <string>

class Archive;

inline constexpr int kDailyRewardDays = 14;

struct DailyRewardSlot {
    int Type = -1;  // DailyRewardKind, -1 for an empty slot
    int Count = -1;
    int FacebookMultiplier = -1;
    bool Claimed = false;
};

struct Calendar {
    std::array<DailyRewardSlot, kDailyRewardDays> Slots{};
    int DailyRewardZombieType = -1;
    int DailyRewardZombieIndex = -1;
    std::string DailyRewardsStartDateTime;
    std::string DailyRewardsLastClaimDate;
    std::string DailyRewardsWindowCloseDate;
    std::string DailyRewardsTimeZone;

    // Not saved.
    bool DailyRewardBoughtZombie = false;
    bool DailyRewardsOfferAllowed = false;
    // The server's date-time as its client last heard it; stale until the client has a fresh one.
    std::string ServerDate;
    bool ServerDateStale = true;

    // Empties the calendar; the window's close date stays.
    void ResetDailyRewards();
    void Persist(Archive& archive);
};
