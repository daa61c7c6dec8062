// Stand-ins for methods of other groups that the plots already call. Each goes as soon as its own group
// defines it.
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"

// TODO(online): stand-in until the war rules say who takes part.
bool MainLayer::CanParticipateInWar() const { return false; }

// TODO(economy): stand-in until the currencies' group reports the farm's production.
engine::BigNumber MainLayer::GetVirusProductionPerTime(int seconds, bool allPlots) {
    engine::BigNumber total;
    for (int index = 0; index < kPlotCount; ++index) {
        const ZombiePlot* plot = GetZombiePlot(index);
        if (!plot || plot->GetNumberOfZombies() <= 0) continue;
        if (!allPlots && !IsPurchasedAutomateProductionUpgrade(index)) continue;
        total += plot->GetVirusProductionPerSec();
    }
    return total * engine::BigNumber(static_cast<std::uint64_t>(seconds > 0 ? seconds : 0));
}
