// Starting over and the time away on the model alone: what a reset takes back and keeps, how the time away is
// replayed, when the offer to double the viruses earned away comes back, and the waits of the free games.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/clock.h"
#include "model/farm_plots.h"
#include "model/game_model.h"

namespace {

using engine::BigNumber;

// A fixed present, in seconds. Whole and half seconds of this size are exact in a double, so sums
// such as kNow + 180.0 can be compared with EXPECT_EQ.
constexpr double kNow = 1800000000.0;

// Members are built before the constructor body runs, so the model exists before the manual clock
// is installed, and only calls made from a test body read kNow. The clock is shared by the whole
// process, so the destructor takes it out again and later tests do not run on it.
class StartingOver : public ::testing::Test {
protected:
    StartingOver() { engine::Clock::Install(std::make_unique<engine::ManualClock>(kNow)); }
    ~StartingOver() override { engine::Clock::Install(nullptr); }
    GameModel model;
    GameState& State() { return model.State(); }
};

// The catalogue hands each list to the visitor by mutable reference, which is why the state is not
// const here although nothing is changed.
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
    // Guards the check after the reset: with an empty catalogue a count of 0 would prove nothing.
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
    // Compared with a newly built state and not with a number, so the starting gold can change
    // without touching this test.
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
    // The wait is 7200 seconds, counted from the last doubling, or from the start of play when
    // that time is 0. In the third row play has only just begun, yet the 7201 seconds since the
    // last doubling decide; in the fourth 90000 seconds of play do not help, as only 3600 have
    // passed since the doubling.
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
    // The doubling is stamped with the present, so no time has passed since and the long play
    // before it no longer counts.
    EXPECT_EQ(State().timers.LastDoubleOfflineVirusesTime, kNow);
    EXPECT_FALSE(model.IsDoubleOfflineVirusesAvailable());
}

TEST_F(StartingOver, TheFreeGamesAreDueAfterTheirWaitsShortForANewFarm) {
    // Each call returns the wait and also stores the moment it ends, replacing the one stored
    // before. The flag picks the short wait: 3 minutes against 12 hours here, 30 seconds against 8
    // hours for the other game.
    EXPECT_EQ(model.SetNextFreeSpinAndWinTime(true), 180.0);
    EXPECT_EQ(State().timers.NextFreeSpinAndWinTime, kNow + 180.0);
    EXPECT_EQ(model.SetNextFreeSpinAndWinTime(false), 43200.0);
    EXPECT_EQ(State().timers.NextFreeSpinAndWinTime, kNow + 43200.0);
    EXPECT_EQ(model.SetNextFreeEpicMemGameTime(true), 30.0);
    EXPECT_EQ(State().timers.NextFreeEpicMemGameTime, kNow + 30.0);
    EXPECT_EQ(model.SetNextFreeEpicMemGameTime(false), 28800.0);
    EXPECT_EQ(State().timers.NextFreeEpicMemGameTime, kNow + 28800.0);
}

namespace {

// Records the steps in which the plots ran; the first plot is bought unless told otherwise.
struct AwayFarm : FarmPlots, GameModelListener {
    std::vector<double> steps;
    bool firstPlotBought = true;
    // Only plot 0 can be active, so the flag alone decides whether anybody eats.
    ZombiePlotState GetZombiePlotState(int plot) const override {
        return plot == 0 && firstPlotBought ? ZombiePlotState::Active : ZombiePlotState::Locked;
    }
    void OnTimeAwayStep(double seconds) override { steps.push_back(seconds); }
};

constexpr double kDay = 86400.0;  // a full belly lasts a day

}  // namespace

TEST_F(StartingOver, TheTimeAwayIsCountedFromTheLastSaveAndNeverBackwards) {
    struct Case {
        const char* what;
        double lastSave;
        double away;
    };
    // A last save of 0 means no save, not a save at time zero, so it gives 0 and not 1800000000
    // seconds. A save 60 seconds ahead would give -60 and is held at 0.
    const Case cases[] = {
        {"never saved", 0.0, 0.0},
        {"saved an hour ago", kNow - 3600.0, 3600.0},
        {"the clock was set back", kNow + 60.0, 0.0},
    };
    for (const Case& c : cases) {
        State().timers.LastSaveTimestamp = c.lastSave;
        EXPECT_EQ(model.GetTimeAway(), c.away) << c.what;
    }
}

TEST_F(StartingOver, TheTimeAwayIsReplayedInStepsCutWhereThePopcornOrTheFoodRunsOut) {
    struct Case {
        const char* what;
        double fed;
        double popcorn;
        bool firstPlotBought;
        std::vector<double> steps;
        double fedAfter;
    };
    // All rows replay 18000 seconds in steps of at most 7200. In the first, the popcorn ends after
    // 3600 and the 14400 left make two full steps. In the second, 0.1 of a day is 8640 seconds of
    // food, so a step of 7200 is followed by one of 1440, and the last 9360 seconds bring no step.
    // In the third, nothing is eaten and the level stays at 0.5.
    const Case cases[] = {
        {"fed, with an hour of popcorn", 1.0, 3600.0, true, {3600.0, 7200.0, 7200.0}, 1.0 - 18000.0 / kDay},
        {"the food runs out on the way", 0.1, 0.0, true, {7200.0, 0.1 * kDay - 7200.0}, 0.0},
        {"nobody eats before the first plot is bought", 0.5, 0.0, false, {7200.0, 7200.0, 3600.0}, 0.5},
    };
    for (const Case& c : cases) {
        GameModel fresh;
        AwayFarm farm;
        farm.firstPlotBought = c.firstPlotBought;
        // The one object plays both parts, so it has to be registered twice: as the listener that
        // hears the steps and as the plots the model asks.
        fresh.SetListener(&farm);
        fresh.SetPlots(&farm);
        fresh.State().feeding.ZombiesFedLevel = c.fed;
        fresh.State().timers.PopcornStandActivatedRemainingTime = c.popcorn;

        fresh.ReplayTimeAway(18000.0);

        // This must stop the test on a mismatch, since the loop below indexes the recorded steps
        // by the expected count.
        ASSERT_EQ(farm.steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_NEAR(farm.steps[i], c.steps[i], 1e-3) << c.what;
        EXPECT_NEAR(fresh.State().feeding.ZombiesFedLevel, c.fedAfter, 1e-9) << c.what;
        EXPECT_EQ(fresh.State().timers.PopcornStandActivatedRemainingTime, 0.0) << c.what;
        // The farm is declared after the model and so destroyed first; the model has to let go of
        // it before the loop body ends.
        fresh.SetListener(nullptr);
        fresh.SetPlots(nullptr);
    }
}

TEST_F(StartingOver, TheTicketsComeBackOverTheWholeTimeAwayEvenWhenTheFoodRanOut) {
    Tickets& tickets = State().tickets;
    tickets.RuruzivuraFirstTicketsDone = true;
    // Both refills are a full eight hours away and the replay lasts just as long, so each pays out
    // once, three tickets. The cinema's refill also needs the first-tickets flag set above,
    // without which it brings none.
    tickets.RuruzivuraAddTicketTimeLeft = tickets.VideoForZomboxAddTicketTimeLeft = 28800.0;
    State().feeding.ZombiesFedLevel = 0.0;
    model.ReplayTimeAway(28800.0);
    EXPECT_EQ(tickets.RuruzivuraTickets, 3);
    EXPECT_EQ(tickets.VideoForZomboxTickets, 3);
}
