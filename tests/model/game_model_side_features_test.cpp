// The popcorn, the zombies' hunger and the world infection on the model alone: what serving popcorn adds and
// wins, who grows hungry, and what spending the cells counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/clock.h"
#include "model/farm_plots.h"
#include "model/game_model.h"

namespace {

// The first plot bought or not, and what the model told of the popcorn, in order.
struct SideFarm : FarmPlots, GameModelListener {
    bool firstPlotBought = true;
    GameState* state = nullptr;
    std::vector<double> popcornTimeWhenServed;
    ZombiePlotState GetZombiePlotState(int plot) const override {
        return plot == 0 && firstPlotBought ? ZombiePlotState::Active : ZombiePlotState::Locked;
    }
    void OnPopcornServed() override {
        popcornTimeWhenServed.push_back(state->timers.PopcornStandActivatedRemainingTime);
    }
};

class SideFeatures : public ::testing::Test {
protected:
    SideFeatures() {
        farm.state = &model.State();
        model.SetListener(&farm);
        model.SetPlots(&farm);
    }
    ~SideFeatures() override {
        model.SetListener(nullptr);
        model.SetPlots(nullptr);
    }
    GameModel model;
    SideFarm farm;
};

}  // namespace

TEST_F(SideFeatures, PopcornAddsFourHoursUpToThirtyTwoAndNowAndThenAZombox) {
    engine::Random::Seed(11);
    constexpr int kServes = 200;
    int won = 0;
    for (int serve = 0; serve < kServes; ++serve) won += model.ServePopcorn() ? 1 : 0;

    ASSERT_EQ(farm.popcornTimeWhenServed.size(), std::size_t{kServes});
    // The stand hears of it with the time already added.
    EXPECT_EQ(farm.popcornTimeWhenServed[0], 14400.0);
    EXPECT_EQ(farm.popcornTimeWhenServed[1], 28800.0);
    EXPECT_EQ(model.State().timers.PopcornStandActivatedRemainingTime, 115200.0);
    // Each zombox won is counted, about one serve in four.
    EXPECT_EQ(model.State().progress.UnclaimedZomboxCount, won);
    EXPECT_GT(won, kServes / 8);
    EXPECT_LT(won, kServes * 3 / 8);
}

TEST_F(SideFeatures, TheZombiesGrowHungryOnlyOnceTheFirstPlotIsBought) {
    for (const bool bought : {false, true}) {
        farm.firstPlotBought = bought;
        model.State().feeding.ZombiesFedLevel = 0.5;
        model.DigestFood(8640.0);  // a tenth of a day
        EXPECT_NEAR(model.State().feeding.ZombiesFedLevel, bought ? 0.4 : 0.5, 1e-6) << bought;
    }
    model.State().feeding.ZombiesFedLevel = 0.01;
    model.DigestFood(86400.0);
    EXPECT_EQ(model.State().feeding.ZombiesFedLevel, 0.0);
}

TEST_F(SideFeatures, InfectingAContinentSpendsTheCellsAndCountsThePeopleAndAPointATenThousand) {
    GameState& state = model.State();
    state.wallet.InfectiousCells = 25000;
    model.InfectContinent(0);
    EXPECT_EQ(state.wallet.InfectiousCells, 0u);
    EXPECT_EQ(state.infection.ContinentInfectedPopulation[0], 25000u);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_INFECT_WORLD].GetProgressCounter(), 25000u);
    EXPECT_EQ(state.online.Score, 2);
    // The 5000 left over from the last points count towards the next.
    state.wallet.InfectiousCells = 5000;
    model.InfectContinent(0);
    EXPECT_EQ(state.online.Score, 3);
    // No such continent: the cells stay.
    state.wallet.InfectiousCells = 100;
    model.InfectContinent(6);
    EXPECT_EQ(state.wallet.InfectiousCells, 100u);
    EXPECT_EQ(state.online.Score, 3);
}
