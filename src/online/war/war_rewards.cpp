/*
 * Maps a final rank to a reward group and looks up what the group pays, from constant tables
 * alone. GetRewardGroup() comes first; its result and a slot then go to both GetRewardKind() and
 * GetRewardCount(), which belong together.
 */
#include "online/war/war_rewards.h"

#include <array>

namespace war {
namespace {

// The lowest place of each group but the last.
constexpr std::array kGroupLowestPlace{1, 2, 3, 10, 25, 50, 100};

using Row = std::array<int, kRewardSlots>;

// Groups 4 to 6 share one row of kinds.
constexpr std::array<Row, 6> kKinds{{
    {WAR_REWARD_TROPHY_1ST, WAR_REWARD_GOLD, WAR_REWARD_ZOMBOXES, WAR_REWARD_SPINS},
    {WAR_REWARD_TROPHY_2ND, WAR_REWARD_GOLD, WAR_REWARD_ZOMBOXES, WAR_REWARD_SPINS},
    {WAR_REWARD_TROPHY_3RD, WAR_REWARD_GOLD, WAR_REWARD_ZOMBOXES, WAR_REWARD_SPINS},
    {WAR_REWARD_MEDAL, WAR_REWARD_GOLD, WAR_REWARD_ZOMBOXES, WAR_REWARD_VIRUSES},
    {WAR_REWARD_NONE, WAR_REWARD_GOLD, WAR_REWARD_ZOMBOXES, WAR_REWARD_VIRUSES},
    {WAR_REWARD_NONE, WAR_REWARD_NONE, WAR_REWARD_NONE, WAR_REWARD_VIRUSES},
}};
constexpr std::array<int, kRewardGroups> kKindRowOfGroup{0, 1, 2, 3, 4, 4, 4, 5};

// Columns follow the slots of kKinds: the last one counts spins for groups 0 to 2 and hours of
// viruses from group 3 on. A 0 stands where the kind is WAR_REWARD_NONE.
constexpr std::array<Row, kRewardGroups> kCounts{{
    {1, 20, 20, 5},
    {1, 15, 15, 4},
    {1, 10, 10, 3},
    {1, 5, 5, 24},
    {0, 3, 3, 12},
    {0, 2, 2, 6},
    {0, 1, 1, 3},
    {0, 0, 0, 1},
}};

// Written by hand, so it has to change together with kGroupLowestPlace.
constexpr std::array<const char*, kRewardGroups> kPlaces{"1", "2", "3", "4-10", "11-25", "26-50", "51-100", "101-"};

bool InTable(int group, int slot) { return group >= 0 && group < kRewardGroups && slot >= 0 && slot < kRewardSlots; }

}  // namespace

int GetRewardGroup(int rank) {
    if (rank < 1) return kLowestRewardGroup;
    // The limits must stay ascending, since the first one that is not below the rank wins: rank 7
    // passes 1, 2 and 3, then meets 10 at index 3.
    for (int group = 0; group < static_cast<int>(kGroupLowestPlace.size()); ++group)
        if (rank <= kGroupLowestPlace[group]) return group;
    return kLowestRewardGroup;
}

// Group 5, slot 3 goes through row 4 to WAR_REWARD_VIRUSES, with a count of 6.
int GetRewardKind(int group, int slot) {
    return InTable(group, slot) ? kKinds[kKindRowOfGroup[group]][slot] : WAR_REWARD_NONE;
}

int GetRewardCount(int group, int slot) { return InTable(group, slot) ? kCounts[group][slot] : 0; }

std::string GetRewardGroupPlaces(int group) {
    return group >= 0 && group < kRewardGroups ? kPlaces[group] : std::string();
}

}  // namespace war
