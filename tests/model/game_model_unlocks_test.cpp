// The plots on the model alone: what a first purchase unlocks and announces, what a start-over costs, what the
// model tells the farm, and what the plots' stars and zombies count for.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "model/farm_plots.h"
#include "model/game_model.h"
#include "model/state/archive.h"

namespace {

using engine::BigNumber;

// The manual clock stands at this moment, so offers and stamps can be checked as exact distances
// from it.
constexpr double kNow = 1800000000.0;

// The plots' states and start-over prices; a zombie placed makes its plot bought.
struct PlacingFarm : FarmPlots, GameModelListener {
    std::array<ZombiePlotState, kPlotCount> states{};
    std::array<BigNumber, kPlotCount> startOver{};
    std::vector<int> placed;
    std::vector<int> unlocked;
    int sacrificeShown = 0;
    int tutorialGoals = 0;

    ZombiePlotState GetZombiePlotState(int plot) const override { return states[plot]; }
    // Returns a reference into the farm's own array, so a price has to be set before the model
    // asks and the farm must outlive that use.
    const BigNumber& GetPlotStartOverPrice(int plot) const override { return startOver[plot]; }
    // Besides recording the call this marks the plot active, as the farm's answer is all the model
    // can ask about a plot; otherwise it would still be reported as unbought after the purchase.
    void OnZombiePlaced(int plot, int, int) override {
        placed.push_back(plot);
        states[plot] = ZombiePlotState::Active;
    }
    void OnPlotUnlocked(int plot) override { unlocked.push_back(plot); }
    void OnSacrificeAvailable() override { ++sacrificeShown; }
    void OnTutorialAdvanced(TutorialStep) override { ++tutorialGoals; }
};

// The farm is declared after the model and would be destroyed first. The destructor body runs
// before either goes, so it is the place to detach the farm and take out the process-wide clock.
class PlotChoice : public ::testing::Test {
protected:
    PlotChoice() {
        engine::Clock::Install(std::make_unique<engine::ManualClock>(kNow));
        model.SetListener(&farm);
        model.SetPlots(&farm);
    }
    ~PlotChoice() override {
        model.SetListener(nullptr);
        model.SetPlots(nullptr);
        engine::Clock::Install(nullptr);
    }

    // Plots 0 to `count` - 1 bought earlier.
    void Bought(int count) {
        // What has been bought is held in three places: the farm's states, the count in the
        // progress and the plots achievement. They are set together, since a purchase is judged
        // and counted against them.
        for (int plot = 0; plot < count; ++plot) farm.states[plot] = ZombiePlotState::Active;
        State().progress.ZombiePlotsUnlocked = count;
        State().achievements[ACHIEVEMENT_PLOTS].SetProgress(count);
    }
    GameState& State() { return model.State(); }
    std::uint64_t PlotsAchievement() { return State().achievements[ACHIEVEMENT_PLOTS].GetProgressCounter(); }

    GameModel model;
    PlacingFarm farm;
};

}  // namespace

TEST_F(PlotChoice, TheThirdPlotUnlocksAnnouncesTheWarsAndSchedulesTheFirstTimeSkipOffer) {
    Bought(2);
    // With the tutorial over, the purchase cannot also move a step, so the count of tutorial calls
    // must stay 0.
    State().tutorial.CurrentTutorialStep = TutorialStep::Done;

    model.ChooseZombieForPlot(2, 0, 2);

    EXPECT_EQ(farm.placed, std::vector<int>{2});
    EXPECT_EQ(farm.unlocked, std::vector<int>{2});
    EXPECT_EQ(State().progress.ZombiePlotsUnlocked, 3);
    EXPECT_EQ(PlotsAchievement(), 3u);
    // Here 0 is the number of a feature waiting to be announced, not an empty value; nothing
    // pending is -1. The announcement waits for the half second below.
    EXPECT_EQ(State().session.PendingFeatureUnlocked, 0);
    EXPECT_DOUBLE_EQ(State().session.FeatureUnlockedDelay, 0.5);
    EXPECT_DOUBLE_EQ(State().timers.NextTimeSkipWithVideoAdTime, kNow + 15.0);
    EXPECT_EQ(farm.tutorialGoals, 0);

    // An offer already running is not rescheduled by a plot bought again.
    State().timers.NextTimeSkipWithVideoAdTime = 0.0;
    // A start time other than 0 marks the offer as running. The next time is put to 0 first, so
    // that a new schedule would show.
    State().timers.TimeSkipWithVideoAdStartTime = kNow - 60.0;
    // Count and state are both wound back, so the same plot goes through a first purchase once
    // more.
    State().progress.ZombiePlotsUnlocked = 2;
    farm.states[2] = ZombiePlotState::Locked;
    model.ChooseZombieForPlot(2, 0, 2);
    EXPECT_DOUBLE_EQ(State().timers.NextTimeSkipWithVideoAdTime, 0.0);
}

// The page opens with the very plot that flags it as news in the menu.
TEST_F(PlotChoice, TheLabTheBabesAndThePetsOpenWithThePlotThatFlagsTheirPage) {
    struct Case {
        int plot;
        int news;
        // A pointer to a const member function lets each row name its own check, called below
        // through model.*c.open.
        bool (GameModel::*open)() const;
    };
    const Case cases[] = {
        {3, MENU_NEWS_ZOMBIE_LAB, &GameModel::IsZombieLabUnlocked},
        {4, MENU_NEWS_BABES, &GameModel::IsBabesUnlocked},
        {5, MENU_NEWS_PETS, &GameModel::IsPetsUnlocked},
    };
    // The model is shared by the rows, so the plots add up. Plots count from 0: for plot 3 the
    // first three are bought, the page is still closed, and the fourth purchase opens it.
    for (const Case& c : cases) {
        Bought(c.plot);
        // Cleared so that a true afterwards can only come from this row's purchase.
        State().session.MenuNews[c.news] = false;
        EXPECT_FALSE((model.*c.open)()) << c.plot;

        model.ChooseZombieForPlot(c.plot, 0, c.plot);

        EXPECT_TRUE((model.*c.open)()) << c.plot;
        EXPECT_TRUE(State().session.MenuNews[c.news]) << c.plot;
    }
}

TEST_F(PlotChoice, AKilledPlotStartsOverForItsPriceWithoutCountingOrAnnouncingAgain) {
    struct Case {
        const char* what;
        std::uint64_t viruses;
        std::uint64_t price;
        std::uint64_t left;
    };
    // The price is taken in full when there is enough, 1000 - 300 = 700. With 200 against 300 the
    // wallet stops at 0 instead of going below it.
    const Case cases[] = {
        {"paid", 1000, 300, 700},
        {"a shortfall leaves nothing", 200, 300, 0},
    };
    for (const Case& c : cases) {
        PlacingFarm fresh;
        GameModel other;
        other.SetListener(&fresh);
        other.SetPlots(&fresh);
        for (int plot = 0; plot < 6; ++plot) fresh.states[plot] = ZombiePlotState::Active;
        GameState& state = other.State();
        // The count of 6 already includes plot 5, which makes the choice below a start-over and
        // not a first purchase. The achievement therefore stays at 6 and no unlock is told.
        state.progress.ZombiePlotsUnlocked = 6;
        state.achievements[ACHIEVEMENT_PLOTS].SetProgress(6);
        state.wallet.Viruses = BigNumber(c.viruses);
        fresh.startOver[5] = BigNumber(c.price);

        other.ChooseZombieForPlot(5, 0, 7);

        EXPECT_EQ(state.wallet.Viruses, BigNumber(c.left)) << c.what;
        EXPECT_EQ(state.achievements[ACHIEVEMENT_PLOTS].GetProgressCounter(), 6u) << c.what;
        EXPECT_TRUE(fresh.unlocked.empty()) << c.what;
        // Still -1: a plot that was unlocked before has no feature left to announce.
        EXPECT_EQ(state.session.PendingFeatureUnlocked, -1) << c.what;
        EXPECT_FALSE(state.session.MenuNews[MENU_NEWS_PETS]) << c.what;
        // The sacrifice's button comes again all the same.
        EXPECT_EQ(fresh.sacrificeShown, 1) << c.what;
        other.SetListener(nullptr);
        other.SetPlots(nullptr);
    }
}

TEST_F(PlotChoice, TheSixthPlotOpensTheSacrificeAndEndsTheTutorialStepThatAskedForIt) {
    // Plots 0 to 4 are bought, so the choice of plot 5 below is the sixth purchase.
    Bought(5);
    State().tutorial.CurrentTutorialStep = TutorialStep::UnlockSixthPlot;

    model.ChooseZombieForPlot(5, 0, 5);

    EXPECT_EQ(farm.sacrificeShown, 1);
    EXPECT_EQ(farm.tutorialGoals, 1);
    EXPECT_EQ(State().tutorial.CurrentTutorialStep, TutorialStep::Done);
    // The stamp is set when the sacrifice opens, although none has been made, so time since the
    // last one counts from here.
    EXPECT_DOUBLE_EQ(State().timers.LastSacrificeTime, kNow);
    // The offer to rate the game is put three days ahead, 3 * 86400 seconds.
    EXPECT_DOUBLE_EQ(State().rating.RateGameOfferTime, kNow + 259200.0);
    EXPECT_TRUE(State().session.MenuNews[MENU_NEWS_PETS]);
    EXPECT_EQ(State().session.PendingFeatureUnlocked, 3);
    EXPECT_EQ(PlotsAchievement(), 6u);
}

TEST_F(PlotChoice, TheFourthPlotOpensTheCocktailBarOnlyWhileAnimalZombiesAreLeftToWin) {
    for (const bool allAnimalsWon : {false, true}) {
        PlacingFarm fresh;
        GameModel other;
        // No listener is attached, so the purchase also has to work with nobody to tell.
        other.SetPlots(&fresh);
        for (int plot = 0; plot < 3; ++plot) fresh.states[plot] = ZombiePlotState::Active;
        GameState& state = other.State();
        state.progress.ZombiePlotsUnlocked = 3;
        if (allAnimalsWon)
            for (auto& pieces : state.collection.AnimalZombiePiecesUnlocked) pieces.fill(true);

        other.ChooseZombieForPlot(3, 0, 3);

        // State 1 is the opened bar, and 0 means it was left closed. The lab's news below comes in
        // both cases, as it does not depend on the animals.
        EXPECT_EQ(state.cocktails.BrainCocktailState, allAnimalsWon ? 0 : 1) << allAnimalsWon;
        EXPECT_TRUE(state.session.MenuNews[MENU_NEWS_ZOMBIE_LAB]) << allAnimalsWon;
        other.SetPlots(nullptr);
    }
}

TEST_F(PlotChoice, StarsLevelThePlayerUpWithAGoldAndPlotsCountTheirAverageZombies) {
    // Asked of the model, so the test holds whatever the first level costs. One star short gives
    // no level; the next star completes it, puts the counter back to 0 and pays one gold and 100
    // points.
    const int target = model.GetPlayerNextLevelCounter();
    EXPECT_FALSE(model.CollectStars(target - 1));
    EXPECT_TRUE(model.CollectStars(1));
    EXPECT_EQ(State().progress.PlayerLevelCounter, 0);
    EXPECT_EQ(State().wallet.Gold, 1);
    EXPECT_EQ(State().online.Score, 100);
    EXPECT_EQ(State().achievements[ACHIEVEMENT_PLAYER_LEVEL].GetProgressCounter(), 1u);

    // Answers only the zombie counts and takes the fixture farm's place as the model's plots.
    struct CountingPlots : FarmPlots {
        std::array<int, kPlotCount> zombies{};
        int GetZombiePlotZombieCount(int plot) const override { return zombies[plot]; }
    } counted;
    model.SetPlots(&counted);
    AchievementGroup& perPlot = State().achievements[ACHIEVEMENT_ZOMBIES_PER_PLOT];
    std::uint64_t first = 0;
    // The threshold is kept as text and has to be parsed. The test stops here if it is no number,
    // as the sums below rest on it.
    ASSERT_TRUE(ParseUint64(perPlot.GetThreshold(0), first));
    // A crowded plot counts only up to the step's target.
    counted.zombies[0] = static_cast<int>(first) * 5;
    counted.zombies[1] = 9;
    model.OnZombieCountChanged();
    // Plot 0 holds five times the target but counts as `first`, plot 1 counts its 9, and the empty
    // plots count 0. The sum is divided by all the plots in whole numbers, so a remainder is
    // dropped.
    EXPECT_EQ(perPlot.GetProgressCounter(), (first + 9) / kPlotCount);
    // `counted` is local and gone before the fixture's destructor runs, so it has to be detached
    // here.
    model.SetPlots(nullptr);
}
