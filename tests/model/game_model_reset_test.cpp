// Starting over and the free games' clocks on the model alone: what a reset takes back and keeps, when the offer to
// double the viruses earned away comes back, and the waits of the free spin and memory game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/clock.h"
#include "model/game_model.h"

namespace {

using engine::BigNumber;

constexpr double kNow = 1800000000.0;

class StartingOver : public ::testing::Test {
protected:
    StartingOver() { engine::Clock::Install(std::make_unique<engine::ManualClock>(kNow)); }
    ~StartingOver() override { engine::Clock::Install(nullptr); }
    GameModel model;
    GameState& State() { return model.State(); }
};

int PurchasedUpgrades(GameState& state) {
    int purchased = 0;
    state.catalogue.ForEachOneTimeList([&](std::vector<Upgrade>& list) {
        for (const Upgrade& upgrade : list) purchased += upgrade.purchased ? 1 : 0;
    });
    return purchased;
}

}  // namespace

TEST_F(StartingOver, AResetTakesTheFarmBackButKeepsThePlayerAndStartsThePlayTimeNow) {
    State().catalogue.ForEachOneTimeList([](std::vector<Upgrade>& list) {
        for (Upgrade& upgrade : list) upgrade.purchased = upgrade.affordable = true;
    });
    ASSERT_GT(PurchasedUpgrades(State()), 0);
    State().wallet.Viruses = BigNumber(123456);
    State().wallet.Gold = 77;
    State().progress.PlayTimeStartTime = kNow - 5000.0;
    State().session.SpawnMultiplierIndex = SpawnMultiplier::Max;
    State().production.SpeedMultiplierDirty = false;
    State().online.PlayerName = "Mo";

    model.ResetGame();

    EXPECT_EQ(PurchasedUpgrades(State()), 0);
    EXPECT_TRUE(State().wallet.Viruses.IsZero());
    EXPECT_EQ(State().wallet.Gold, GameState{}.wallet.Gold);
    EXPECT_EQ(State().progress.PlayTimeStartTime, kNow);
    EXPECT_EQ(State().session.SpawnMultiplierIndex, SpawnMultiplier::One);
    EXPECT_TRUE(State().production.SpeedMultiplierDirty);
    EXPECT_EQ(State().online.PlayerName, "Mo");
}

TEST_F(StartingOver, TheDoubleOfferComesTwoHoursAfterTheLastOneOrAfterPlayBegan) {
    struct Case {
        const char* what;
        double lastDouble;
        double playStart;
        bool available;
    };
    const Case cases[] = {
        {"never doubled, played two hours", 0.0, kNow - 7200.5, true},
        {"never doubled, played under two hours", 0.0, kNow - 7199.0, false},
        {"doubled two hours ago, whatever the play time", kNow - 7201.0, kNow, true},
        {"doubled an hour ago", kNow - 3600.0, kNow - 90000.0, false},
    };
    for (const Case& c : cases) {
        GameModel fresh;
        fresh.State().timers.LastDoubleOfflineVirusesTime = c.lastDouble;
        fresh.State().progress.PlayTimeStartTime = c.playStart;
        EXPECT_EQ(fresh.IsDoubleOfflineVirusesAvailable(), c.available) << c.what;
    }
    // Doubling now puts the next offer two hours off.
    State().progress.PlayTimeStartTime = kNow - 90000.0;
    ASSERT_TRUE(model.IsDoubleOfflineVirusesAvailable());
    model.DoubleOfflineVirusesDone();
    EXPECT_EQ(State().timers.LastDoubleOfflineVirusesTime, kNow);
    EXPECT_FALSE(model.IsDoubleOfflineVirusesAvailable());
}

TEST_F(StartingOver, TheFreeGamesAreDueAfterTheirWaitsShortForANewFarm) {
    EXPECT_EQ(model.SetNextFreeSpinAndWinTime(true), 180.0);
    EXPECT_EQ(State().timers.NextFreeSpinAndWinTime, kNow + 180.0);
    EXPECT_EQ(model.SetNextFreeSpinAndWinTime(false), 43200.0);
    EXPECT_EQ(State().timers.NextFreeSpinAndWinTime, kNow + 43200.0);
    EXPECT_EQ(model.SetNextFreeEpicMemGameTime(true), 30.0);
    EXPECT_EQ(State().timers.NextFreeEpicMemGameTime, kNow + 30.0);
    EXPECT_EQ(model.SetNextFreeEpicMemGameTime(false), 28800.0);
    EXPECT_EQ(State().timers.NextFreeEpicMemGameTime, kNow + 28800.0);
}
