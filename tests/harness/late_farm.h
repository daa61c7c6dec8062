// A farm late in the game, preset before launch: the tutorial done and nine full, automated plots.
#pragma once

#include <string>

#include "harness/harness.h"
#include "model/catalogue/catalogue.h"

namespace harness {

// Zombies on each plot of the late farm.
constexpr int kLateFarmZombies = 1000;

// `amount` is the viruses in the wallet and on every plot's stack, in decimal digits.
inline void PresetLateFarm(Harness& game, const std::string& amount) {
    game.Set("CurrentTutorialStep", "13");
    game.Set("ZombiePlotsUnlocked", "9");
    game.Set("Viruses", amount);
    game.Set("LifetimeViruses", amount);
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const std::string p = "ZombiePlot" + std::to_string(plot) + "_";
        game.Set(p + "State", "2");
        game.Set(p + "NumberOfZombies", std::to_string(kLateFarmZombies));
        game.Set(p + "TotalZombiesSpawned", std::to_string(kLateFarmZombies));
        game.Set(p + "ZombieType", "0");
        game.Set(p + "ZombieIndex", std::to_string(plot));
        game.Set(p + "VirusProductionTimeLeft", "0.1");
        game.Set(p + "VirusesOnStack", amount);
        game.Set("PurchasedPlotVirusUpgrades" + std::to_string(plot), "0");
    }
}

}  // namespace harness
