// What one plot keeps in the saved game, under the keys "ZombiePlot0_State" and so on.
#pragma once

#include <string>

#include "engine/big_number.h"

class Archive;

// 0 locked, 1 for sale (the next plot the player can buy), 2 bought: holds zombies, or held them before a raid.
enum class ZombiePlotState : int { Locked = 0, ForSale = 1, Active = 2 };

// The farm's plots, nine in a diamond; plot 0 at its bottom.
inline constexpr int kPlotCount = 9;

// No zombie kind chosen yet.
inline constexpr int kNoZombieKind = -1;

struct ZombiePlotRecord {
    ZombiePlotState State = ZombiePlotState::Locked;
    int NumberOfZombies = 0;
    engine::BigNumber VirusesOnStack;
    double VirusProductionTimeLeft = 0.0;  // 0 or less: no cycle runs
    int MilestonesReached = 0;
    int TotalZombiesSpawned = 0;    // killed zombies are taken off until revived
    int TotalZombiesExtracted = 0;  // TotalZombiesSpawned at the last cells extraction
    int ZombieType = kNoZombieKind;
    int ZombieIndex = kNoZombieKind;
    double Health = 1.0;
    int Killed = 0;
    engine::BigNumber StartOverPrice;
    std::string ZombiesSpawnHistory;  // "0_03,2_04": the kinds bought, newest first
    int WarPointsOnStack = 0;
    float WarPointsGenerateTimeLeft = 0.0f;
    engine::BigNumber VirusCollectBonusOnStack;
    int VirusCollectBonusCounter = 0;

    void Persist(Archive& archive, int plot);
};
