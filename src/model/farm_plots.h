// The nine plots as the model reads them. Their zombies, cycles and prices still lie with the farm's plots, which
// answer these questions; a model without a farm sees nine locked, empty plots.
#pragma once

#include "engine/big_number.h"
#include "model/state/zombie_plot_record.h"

class FarmPlots {
public:
    virtual ~FarmPlots() = default;

    virtual ZombiePlotState GetZombiePlotState(int /*plot*/) const { return ZombiePlotState::Locked; }
    virtual int GetZombiePlotZombieCount(int /*plot*/) const { return 0; }
    // What the plot's zombies make a second, with every bonus.
    virtual engine::BigNumber GetZombiePlotProductionPerSec(int /*plot*/) const { return {}; }
    // What starting the killed plot over costs.
    virtual const engine::BigNumber& GetPlotStartOverPrice(int /*plot*/) const {
        static const engine::BigNumber kNone;
        return kNone;
    }
};
