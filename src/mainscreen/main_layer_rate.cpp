// The HUD's viruses per second: the nine plots' production in big numbers is worked out again only when one of
// the inputs it reads changed, so the figure is the same as a full recomputation at every frame.
#include <utility>

#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "model/game_model.h"

void MainLayer::ReadVirusesPerSecInputs(VirusesPerSecInputs& inputs) {
    bool anyZombies = false;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        VirusesPerSecInputs::Plot& read = inputs.plots[plot];
        read.zombies = GetZombiePlotZombieCount(plot);
        if (read.zombies <= 0) {
            // An empty plot makes nothing: what it would read does not matter.
            read = VirusesPerSecInputs::Plot{};
            continue;
        }
        anyZombies = true;
        const ZombiePlot& zombiePlot = *GetZombiePlot(plot);
        read.milestones = zombiePlot.GetMilestonesReached();
        read.zombieRank = model_->GetZombieRank(zombiePlot.GetZombieIndex());
        read.automated = model_->IsPurchasedAutomateProductionUpgrade(plot);
        read.cycleTime = zombiePlot.GetVirusProductionTime();
        read.virusesPerZombie = zombiePlot.GetVirusesPerZombie();
        // A stale factor is settled first, as the production's own reading would.
        if (state_.production.PlotUpgradesMultiplierDirty[plot]) model_->GetPurchasedUpgradesProductionMultiplier(plot);
        read.upgradesMultiplier = state_.production.PlotUpgradesMultiplier[plot];
    }
    if (!anyZombies) {
        inputs.allUpgradesMultiplier = engine::BigNumber();
        inputs.headsBonusPercent = engine::BigNumber();
        inputs.babe0Rank = inputs.friendsBonusPercent = 0;
        inputs.popcorn = inputs.bellyDance = false;
        return;
    }
    inputs.allUpgradesMultiplier = model_->GetPurchasedUpgradesOnlyAllProductionMultiplier();
    inputs.headsBonusPercent = model_->GetZombieHeadsTotalProductionBonus();
    inputs.babe0Rank = model_->GetBabeRank(kVirusesBabe);
    inputs.friendsBonusPercent = model_->GetPlayWithFriendsProductionBonus();
    inputs.popcorn = IsServingPopcorn();
    inputs.bellyDance = IsBellyDancing();
}

const engine::BigNumber& MainLayer::GetCachedVirusesPerSec() {
    ReadVirusesPerSecInputs(virusesPerSecReading_);
    if (!virusesPerSecKnown_ || virusesPerSecReading_ != virusesPerSecInputs_) {
        std::swap(virusesPerSecInputs_, virusesPerSecReading_);
        virusesPerSec_ = GetShownVirusesPerSec();
        virusesPerSecKnown_ = true;
    }
    return virusesPerSec_;
}
