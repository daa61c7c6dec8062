// Production factors of the bought upgrades and the zombie heads, recomputed on their next use after a change.
#pragma once

#include <array>

#include "engine/big_number.h"
#include "model/state/zombie_plot_record.h"

struct ProductionCache {
    double SpeedMultiplier = 1.0;
    bool SpeedMultiplierDirty = true;
    engine::BigNumber AllUpgradesMultiplier{1};
    bool AllUpgradesMultiplierDirty = true;
    std::array<engine::BigNumber, kPlotCount> PlotUpgradesMultiplier{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<bool, kPlotCount> PlotUpgradesMultiplierDirty{true, true, true, true, true, true, true, true, true};
    int ZombieHeadsBonusPerHead = 2;  // percent of production per zombie head
    bool ZombieHeadsBonusPerHeadDirty = true;
    engine::BigNumber ZombieHeadsTotalProductionBonus;  // percent
    bool ZombieHeadsTotalProductionBonusDirty = true;
    // A factor was recomputed: the viruses-per-second counter is refreshed.
    bool ProductionCacheChanged = false;

    // Every factor is recomputed on its next use.
    void MarkAllDirty() {
        SpeedMultiplierDirty = AllUpgradesMultiplierDirty = true;
        PlotUpgradesMultiplierDirty.fill(true);
        ZombieHeadsBonusPerHeadDirty = ZombieHeadsTotalProductionBonusDirty = true;
    }
};
