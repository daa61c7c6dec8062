// What a war season pays for its final position: a group of places, and for each group a trophy or medal (slot 0)
// and up to three rewards (slots 1 to 3). The season-end dialog pays from this table and the war tab shows it.
#pragma once

#include <string>

namespace war {

enum WarRewardKind {
    WAR_REWARD_NONE = -1,
    WAR_REWARD_TROPHY_1ST = 0,
    WAR_REWARD_TROPHY_2ND = 1,
    WAR_REWARD_TROPHY_3RD = 2,
    WAR_REWARD_MEDAL = 3,
    WAR_REWARD_GOLD = 4,
    WAR_REWARD_SPINS = 5,
    WAR_REWARD_ZOMBOXES = 6,
    WAR_REWARD_VIRUSES = 7,  // hours of the production of every plot
};

inline constexpr int kRewardGroups = 8;
inline constexpr int kRewardSlots = 4;
inline constexpr int kLowestRewardGroup = kRewardGroups - 1;  // 101 and below, or no place at all

// 1, 2, 3 -> 0, 1, 2; 4-10 -> 3; 11-25 -> 4; 26-50 -> 5; 51-100 -> 6; anything else -> 7.
int GetRewardGroup(int rank);
// WAR_REWARD_NONE and 0 outside the table.
int GetRewardKind(int group, int slot);
int GetRewardCount(int group, int slot);
// The places of a group as the rewards page names them: "1", "4-10", "101-".
std::string GetRewardGroupPlaces(int group);

}  // namespace war
