// The nine plots' economy as the farm is set up: prices, production per zombie, growth and cycle time.
#pragma once

#include <string_view>

#include "engine/big_number.h"
#include "model/state/zombie_plot_record.h"

namespace economy {

// The plots bought that open the main menu's zombie lab and zomboxes, its babes and its pets.
inline constexpr int kZombieLabFromPlots = 4;
inline constexpr int kBabesFromPlots = 5;
inline constexpr int kPetsFromPlots = 6;
// The plots bought that open the wars; the plot whose purchase opens the sacrifice (the sixth).
inline constexpr int kWarsFromPlots = 3;
inline constexpr int kSacrificePlot = 5;

// Amounts are decimal texts in hundredths of a virus.
struct PlotSetup {
    std::string_view purchasePrice;
    std::string_view baseSpawnPrice;
    std::string_view baseVirusesPerZombie;
    int priceGrowthPercent;
    double baseCycleTime;  // seconds
};

const PlotSetup& GetPlotSetup(int plot);
// What the plot costs, as its label shows it. Once all nine are owned, the last three cost more.
engine::BigNumber GetZombiePlotPurchasePrice(int plot, int plotsUnlocked);
bool IsAllZombiePlotsUnlocked(int plotsUnlocked);
// The draw order of a plot: the nearer plots are drawn over the farther; -1 for no plot.
int GetZombiePlotZOrder(int plot);

}  // namespace economy
