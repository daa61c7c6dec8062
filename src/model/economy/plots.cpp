/*
 * Looks up the fixed tables of the nine plots by an index from 0 to 8. Each function has its own
 * answer for an index outside them: the first plot's setup, an empty number or -1.
 */
#include "model/economy/plots.h"

#include <array>

namespace economy {

namespace {

// The amounts are text because the largest do not fit in 64 bits.
constexpr std::array<PlotSetup, kPlotCount> kPlotSetups{{
    {"0", "400", "100", 10, 0.6},
    {"6000", "6000", "1200", 20, 5},
    {"72000", "72000", "15000", 30, 15},
    {"4500000", "4500000", "1125000", 40, 45},
    {"2000000000", "200000000", "67500000", 50, 135},
    {"350000000000", "3500000000", "1012500000", 60, 405},
    {"73000000000000", "22000000000", "60750000000", 70, 1215},
    {"100000000000000000", "60000000000", "911250000000", 80, 3645},
    {"3000000000000000000000", "9000000000000", "54675000000000", 90, 10935},
}};

// Plots 6 to 8 once all nine have been owned.
constexpr int kFirstLatePlot = 6;
constexpr std::array<std::string_view, 3> kLatePurchasePrices{"220000000000000", "6000000000000000000",
                                                              "90000000000000000000000"};

constexpr std::array kPlotZOrders{13, 11, 9, 11, 9, 7, 9, 7, 5};

}  // namespace

// The table lives as long as the program, so the returned reference stays valid.
const PlotSetup& GetPlotSetup(int plot) { return kPlotSetups[plot < 0 || plot >= kPlotCount ? 0 : plot]; }

engine::BigNumber GetZombiePlotPurchasePrice(int plot, int plotsUnlocked) {
    if (plot < 0 || plot >= kPlotCount) return {};
    // The same plot can thus have two prices: plot 6 costs 73000000000000 until all nine are
    // owned, then 220000000000000.
    if (IsAllZombiePlotsUnlocked(plotsUnlocked) && plot >= kFirstLatePlot) {
        return engine::BigNumber::FromString(kLatePurchasePrices[plot - kFirstLatePlot]);
    }
    return engine::BigNumber::FromString(kPlotSetups[plot].purchasePrice);
}

bool IsAllZombiePlotsUnlocked(int plotsUnlocked) { return plotsUnlocked == kPlotCount; }

int GetZombiePlotZOrder(int plot) { return plot < 0 || plot >= kPlotCount ? -1 : kPlotZOrders[plot]; }

}  // namespace economy
