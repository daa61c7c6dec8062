// The thirty achievements of three steps each, indexed by AchievementGroupId.
#pragma once

#include <array>

#include "model/state/achievement_group.h"

inline constexpr int kAchievementGroupCount = 30;

enum AchievementGroupId {
    ACHIEVEMENT_PLOTS = 0,
    ACHIEVEMENT_PLAYER_LEVEL = 1,
    ACHIEVEMENT_SACRIFICE = 2,
    ACHIEVEMENT_VIRUS_UPGRADES = 3,
    ACHIEVEMENT_HEAD_UPGRADES = 4,
    ACHIEVEMENT_GOLD_UPGRADES = 5,
    ACHIEVEMENT_EARNINGS = 6,
    ACHIEVEMENT_FEED_ZOMBIES = 7,
    ACHIEVEMENT_WATCH_ADS_FOR_GOLD = 8,
    ACHIEVEMENT_RANK_UP_ZOMBIES = 9,
    ACHIEVEMENT_KILL_COMMANDOS = 10,
    ACHIEVEMENT_INFECT_WORLD = 11,
    ACHIEVEMENT_ZOMBIES_PER_PLOT = 12,
    ACHIEVEMENT_SKIP_TIME = 13,
    ACHIEVEMENT_SERVE_CHICKEN = 14,  // to 19, one per PetKind
    ACHIEVEMENT_ANIMAL_PIECES = 20,
    ACHIEVEMENT_REVIVE_ZOMBIES = 21,
    ACHIEVEMENT_FIND_ALL_PAIRS = 22,
    ACHIEVEMENT_EPIC_PIECES = 23,
    ACHIEVEMENT_CAT_PLAY = 24,
    ACHIEVEMENT_WAR_POINTS = 25,
    ACHIEVEMENT_WARS_TOP_100 = 26,
    ACHIEVEMENT_WARS_GET_AWARD = 27,
    ACHIEVEMENT_SKIP_TIME_WITH_VIDEO = 28,
    ACHIEVEMENT_VIRUS_COLLECT_BONUS = 29,
};

using AchievementGroups = std::array<AchievementGroup, kAchievementGroupCount>;

// The thirty groups in id order, each with its progress form, its three targets and the names it reports under.
AchievementGroups SetupAchievements();

// True while some group has a step unlocked whose reward waits: the menu button shows news.
bool HasNewlyUnlockedAchievement(const AchievementGroups& groups);
