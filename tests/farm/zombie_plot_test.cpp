// The plots played in the real game: buying, producing, collecting to the HUD, spawning at x1, x10 and Max,
// milestones, and what survives a restart or a damaged save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "farm/hud_collector.h"
#include "farm/zombie.h"
#include "farm/zombie_plot.h"
#include "harness/harness.h"
#include "mainscreen/farm_pools.h"
#include "mainscreen/main_layer.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;

using Keys = std::vector<std::pair<std::string, std::string>>;

// One zombie of the first kind on plot 0, as a saved game holds it.
Keys OneZombieOnFirstPlot(const std::string& viruses) {
    // Tests override a value by appending a second pair with the same key: Launch sets the pairs
    // in order, so the later one wins.
    return {{"Viruses", viruses},
            {"CurrentTutorialStep", "13"},
            {"ZombiePlotsUnlocked", "1"},
            {"ZombiePlot0_State", "2"},
            {"ZombiePlot0_NumberOfZombies", "1"},
            {"ZombiePlot0_TotalZombiesSpawned", "1"},
            {"ZombiePlot0_ZombieType", "0"},
            {"ZombiePlot0_ZombieIndex", "0"}};
}

// Runs one game at a time on a folder of its own. References to a plot, the main layer or the
// harness end with the game they came from, so a test must fetch them again after Restart or
// LaunchFresh.
class Plots : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's saves; the
        // removal clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("moldacre-plots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // The game goes before the folder it works on.
        game_.reset();
        fs::remove_all(dir_);
    }

    // Starts a game on whatever the folder already holds, with the given keys set before the
    // launch so that loading sees them. Keeping the folder is what lets Restart find the save.
    harness::Harness& Launch(const Keys& keys = {}) {
        // Without this the old game would live until the assignment below, after the new harness
        // had been built on the same folder.
        game_.reset();
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        game_ = std::make_unique<harness::Harness>(options);
        for (const auto& [key, value] : keys) game_->Set(key, value);
        std::string error;
        // ASSERT_TRUE would not compile here, since it returns without a value; a failed launch is
        // reported and the test goes on.
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    // A new folder, with only these keys stored.
    harness::Harness& LaunchFresh(const Keys& keys) {
        // Launch resets the game too, but only after the folder would have been deleted under it.
        game_.reset();
        fs::remove_all(dir_);
        return Launch(keys);
    }
    // Saves, closes the game and starts it again on the same folder.
    harness::Harness& Restart() {
        game_->Save();
        game_->Quit();
        return Launch();
    }

    // These helpers look everything up at each call and dereference it unchecked, so they need a
    // launched game with its menu scene in place.
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static ZombiePlot& Plot(int plot) { return *Main().GetZombiePlot(plot); }
    // Amounts are in hundredths of a virus: "9600" stands for 96 viruses, while button and price
    // labels show whole ones.
    static std::string Viruses() { return Main().State().wallet.Viruses.ToString(); }
    static std::string SpawnButton(int plot) { return Main().HUD().LevelUpButtons[plot]->GetLabelText(); }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(Plots, ANewFarmSellsTheFirstPlotForNothingAndShowsTheOthersInGrey) {
    Launch();
    const char* labels[] = {"0", "60", "720", "45K", "20M", "3.5B", "730B", "1aa", "30bb"};
    for (int plot = 0; plot < kPlotCount; ++plot) {
        SCOPED_TRACE(plot);
        EXPECT_EQ(Plot(plot).GetPurchasePriceLabel()->GetString(), labels[plot]);
        EXPECT_TRUE(Plot(plot).GetPurchasePriceLabel()->IsVisible());
        EXPECT_EQ(Plot(plot).GetState(), plot == 0 ? ZombiePlotState::ForSale : ZombiePlotState::Locked);
        EXPECT_EQ(Plot(plot).GetPurchasePriceLabel()->GetColor(),
                  plot == 0 ? (engine::Color3B{255, 255, 255}) : (engine::Color3B{75, 75, 75}));
    }
}

TEST_F(Plots, TheSecondPlotIsForSaleExactlyWhileThePlayerHas60Viruses) {
    Launch(OneZombieOnFirstPlot("0"));
    // 60 viruses are 6000 hundredths, so 5999 is one short. Going back to 5999 checks that the
    // offer is withdrawn again, not just made once.
    const std::pair<const char*, ZombiePlotState> cases[] = {
        {"5999", ZombiePlotState::Locked}, {"6000", ZombiePlotState::ForSale}, {"5999", ZombiePlotState::Locked}};
    for (const auto& [viruses, state] : cases) {
        SCOPED_TRACE(viruses);
        Main().State().wallet.Viruses = engine::BigNumber::FromString(viruses);
        // The test writes the wallet field directly, so it has to give the notice on which the
        // plots reconsider their state.
        Main().OnVirusesChanged();
        EXPECT_EQ(Plot(1).GetState(), state);
    }
}

TEST_F(Plots, TheFirstZombieFillsTheStackOnceAndATapFliesItToTheCounter) {
    harness::Harness& game = Launch();
    ZombiePlot& plot = Plot(0);
    plot.PurchaseAndSpawnZombie(0, 0);
    plot.Activate();
    ASSERT_NE(plot.GetZombieFigure(), nullptr);
    EXPECT_EQ(plot.GetState(), ZombiePlotState::Active);

    // 0.5 s falls short of the 0.6 s cycle; the next 0.1 s completes it.
    plot.Update(0.5);
    EXPECT_TRUE(plot.IsVirusStackEmpty());
    plot.Update(0.1);
    EXPECT_EQ(plot.GetVirusesOnStack().ToString(), "100");  // one virus, in hundredths
    EXPECT_FALSE(plot.IsActivated());                       // without the automate upgrade it waits
    // Five more seconds would hold eight further cycles, so an unchanged stack shows that
    // production really stopped.
    plot.Update(5.0);
    EXPECT_EQ(plot.GetVirusesOnStack().ToString(), "100");
    EXPECT_EQ(plot.GetStackLabel()->GetString(), "1");

    plot.CollectViruses();
    // The wallet is paid at the tap, before any frame of the flight has run; the collector only
    // shows the transfer.
    EXPECT_EQ(Viruses(), "100");
    EXPECT_TRUE(plot.IsVirusStackEmpty());
    FarmPools& pools = Main().GetPools();
    ASSERT_EQ(pools.virusCollectors.ActiveCount(), 1u);
    // The pool keeps the object after its flight, which is why this reference can still be read
    // once ActiveCount is back to 0.
    const VirusCollector& collector = *pools.virusCollectors.Active()[0];
    EXPECT_EQ(collector.GetTo(), Main().HUD().HUDVirusIcon->GetPosition());
    EXPECT_EQ(collector.GetIcon()->GetParent(), &collector);
    // A quarter of a second in, the collector should be within 40 units of the midpoint's height;
    // after 0.55 s in all it must have landed and let go of its icon and parent.
    game.Wait(0.25);
    const engine::Vec2 halfway = collector.GetFrom() + (collector.GetTo() - collector.GetFrom()) * 0.5f;
    EXPECT_NEAR(collector.engine::Node::GetPosition().y, halfway.y, 40.0f);
    game.Wait(0.3);
    EXPECT_EQ(pools.virusCollectors.ActiveCount(), 0u);
    EXPECT_EQ(pools.virusCollectors.FreeCount(), 1u);
    EXPECT_EQ(collector.GetIcon(), nullptr);
    EXPECT_EQ(collector.GetParent(), nullptr);

    // The tap started the next cycle; a second collect reuses the collector.
    plot.Activate();
    plot.Update(0.6);
    plot.CollectViruses();
    EXPECT_EQ(Viruses(), "200");
    EXPECT_EQ(pools.virusCollectors.ActiveCount(), 1u);
    EXPECT_EQ(pools.virusCollectors.FreeCount(), 0u);
}

TEST_F(Plots, AnAutomatedPlotConsumesALongStepInWholeCycles) {
    Launch(OneZombieOnFirstPlot("0"));
    // Marks the upgrade as owned without a purchase, before the plot is activated.
    for (Upgrade& upgrade : Main().State().catalogue.PlotVirusUpgrades[0]) {
        if (upgrade.kind == UpgradeType::Automate) upgrade.purchased = true;
    }
    ZombiePlot& plot = Plot(0);
    plot.Activate();
    plot.Update(6.3);  // ten cycles of 0.6 s and half of the next
    // One zombie makes 100 hundredths a cycle, so ten cycles give 1000. The 0.3 s left over is
    // spent on the eleventh cycle, leaving 0.6 - 0.3 = 0.3 s, compared with a tolerance because
    // these decimals have no exact binary form.
    EXPECT_EQ(plot.GetVirusesOnStack().ToString(), "1000");
    EXPECT_NEAR(plot.GetVirusProductionTimeLeft(), 0.3, 1e-9);
}

TEST_F(Plots, SpawnButtonsPriceAndBuyOneTenOrAsManyAsAffordable) {
    struct Case {
        SpawnMultiplier choice;
        const char* label;
        int zombies;
        const char* viruses;
    };
    // Each case starts with 100 viruses and one zombie. One costs 10000 - 9600 = 400, shown as 4.
    // Ten costs 6361, shown as 63, and makes 11 zombies. Max buys 13 for 9776, which shows as 97,
    // not 98, because the label cuts the fraction off; the 224 left is below even the first price
    // of 400.
    const Case cases[] = {{SpawnMultiplier::One, "4", 2, "9600"},
                          {SpawnMultiplier::Ten, "63", 11, "3639"},
                          {SpawnMultiplier::Max, "97", 14, "224"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder per case keeps the zombies and viruses of the previous purchase out of
        // the next one.
        LaunchFresh(OneZombieOnFirstPlot("10000"));
        Main().State().session.SpawnMultiplierIndex = c.choice;
        Main().UpdateSpawnPriceInfo(0);
        EXPECT_EQ(SpawnButton(0), c.label);
        // The price has to be settled when the update returns, as the spawn event follows at once
        // with no frame in between.
        EXPECT_FALSE(Plot(0).IsSpawnSimulationRunning());
        Main().OnSpawnEvent(0);
        EXPECT_EQ(Plot(0).GetNumberOfZombies(), c.zombies);
        EXPECT_EQ(Viruses(), c.viruses);
    }
}

TEST_F(Plots, ATenBuyOutOfReachBuysNothing) {
    // 50 viruses would pay for several single zombies but not for the 63.61 that ten cost; the
    // choice of ten must not turn into a smaller purchase.
    Launch(OneZombieOnFirstPlot("5000"));
    Main().State().session.SpawnMultiplierIndex = SpawnMultiplier::Ten;
    Main().UpdateSpawnPriceInfo(-1);
    EXPECT_EQ(SpawnButton(0), "63");
    EXPECT_FALSE(Main().HUD().LevelUpButtons[0]->IsEnabled());
    // Calls the handler although the button is disabled: the handler must refuse by itself and not
    // rely on the button.
    Main().OnSpawnEvent(0);
    EXPECT_EQ(Plot(0).GetNumberOfZombies(), 1);
    EXPECT_EQ(Viruses(), "5000");
    EXPECT_FALSE(Main().HUD().LevelUpButtons[0]->IsEnabled());
}

TEST_F(Plots, MilestonesHalveTheCycleThenMultiplyProduction) {
    Keys keys = OneZombieOnFirstPlot("100000000000");
    // 24 zombies are one short of the first milestone at 25, and the wallet is large enough that
    // the price plays no part.
    keys.emplace_back("ZombiePlot0_NumberOfZombies", "24");
    harness::Harness& game = Launch(keys);
    ZombiePlot& plot = Plot(0);
    EXPECT_DOUBLE_EQ(plot.GetVirusProductionTime(), 0.6);
    Main().OnSpawnEvent(0);
    EXPECT_EQ(plot.GetMilestonesReached(), 1);
    EXPECT_DOUBLE_EQ(plot.GetVirusProductionTime(), 0.3);
    EXPECT_EQ(Main().HUD().HUDMessageStatusLabel->GetString(), "-50% virus production time");
    const std::vector<std::string> sounds = game.TakeStats().sounds;
    // Counts the exact name, so a milestone that played its sound twice would fail as well.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "levelup.wav"), 1);

    Keys later = OneZombieOnFirstPlot("1000000000000000000000000000000");
    later.emplace_back("ZombiePlot0_NumberOfZombies", "299");
    // With four milestones stored as reached, going from 299 to 300 zombies adds just the fifth,
    // the one that triples production instead of halving the cycle.
    later.emplace_back("ZombiePlot0_MilestonesReached", "4");
    // This ends the first game, so plot and game above no longer refer to anything; the checks
    // below call Plot(0) anew.
    LaunchFresh(later);
    Main().OnSpawnEvent(0);
    EXPECT_EQ(Plot(0).GetMilestonesReached(), 5);
    EXPECT_EQ(Main().HUD().HUDMessageStatusLabel->GetString(), "virus production X3");
    EXPECT_EQ(Plot(0).GetVirusProductionMultiplier(false).ToString(), "3");
}

TEST_F(Plots, EachModeShowsItsOwnCountOnThePlot) {
    Keys keys = OneZombieOnFirstPlot("0");
    keys.emplace_back("ZombiePlot0_NumberOfZombies", "30");
    keys.emplace_back("ZombiePlot0_TotalZombiesSpawned", "30");
    keys.emplace_back("ZombiePlot0_TotalZombiesExtracted", "23");
    keys.emplace_back("ZombiePlot0_MilestonesReached", "1");
    Launch(keys);
    ZombiePlot& plot = Plot(0);
    const auto enter = [](GameMode mode) {
        // The old mode must be read before the session is overwritten, because the notice takes
        // both.
        const GameMode previous = Main().GetGameMode();
        Main().State().session.Mode = mode;
        Main().OnZombiePlotsGameModeChanged(mode, previous);
    };
    enter(GameMode::Spawn);
    EXPECT_EQ(plot.GetStackLabel()->GetString(), "30");
    EXPECT_FALSE(plot.GetVirusIcon()->IsVisible());
    // The bar measures the way from one milestone to the next: 30 zombies are 5 past 25, with 25
    // to go from there to 50, so it fills a fifth of 225, which is 45.
    EXPECT_FLOAT_EQ(plot.GetLevelUpBar()->GetTextureRect().size.width, 5.0f / 25.0f * 225.0f);
    enter(GameMode::Extract);
    // 30 zombies less the 23 already extracted leave 7.
    EXPECT_EQ(plot.GetStackLabel()->GetString(), "x7");
    enter(GameMode::Normal);
    EXPECT_EQ(plot.GetStackLabel()->GetString(), "0");
    EXPECT_FALSE(plot.GetLevelUpBar()->IsVisible());
    // The plot that is not owned must have its price back after the other modes had their turn.
    EXPECT_FALSE(Plot(1).GetPurchasePriceLabel()->GetString().empty());
    EXPECT_TRUE(Plot(1).GetPurchasePriceLabel()->IsVisible());
}

TEST_F(Plots, CountsStacksAndTheRunningCycleSurviveARestart) {
    Launch(OneZombieOnFirstPlot("0"));
    ZombiePlot& plot = Plot(0);
    plot.SpawnZombies(29, false);  // 30 zombies: milestone 1
    plot.Activate();
    plot.Update(0.3);  // a cycle of 0.3 s ends and the next waits
    plot.Activate();
    // Leaves about 0.2 s on the clock, so the save catches a cycle that is under way.
    plot.Update(0.1);
    // Copies are taken now because Restart destroys the plot they come from.
    const std::string stack = plot.GetVirusesOnStack().ToString();
    const std::string price = plot.GetUndiscountedSpawnPrice().ToString();
    const double left = plot.GetVirusProductionTimeLeft();

    Restart();
    ZombiePlot& loaded = Plot(0);
    EXPECT_EQ(loaded.GetNumberOfZombies(), 30);
    EXPECT_EQ(loaded.GetMilestonesReached(), 1);
    EXPECT_EQ(loaded.GetVirusesOnStack().ToString(), stack);
    EXPECT_EQ(loaded.GetUndiscountedSpawnPrice().ToString(), price);
    // The first frame after the start has run the cycle on by one frame.
    EXPECT_NEAR(loaded.GetVirusProductionTimeLeft(), left - harness::Harness::kFrame, 1e-6);
    // The halving of milestone 1 must be in force after loading exactly once: 0.6 would mean it
    // was lost, 0.15 that it was applied twice.
    EXPECT_DOUBLE_EQ(loaded.GetVirusProductionTime(), 0.3);
    ASSERT_NE(loaded.GetZombieFigure(), nullptr);
    EXPECT_FALSE(loaded.GetPurchasePriceLabel()->IsVisible());
}

TEST_F(Plots, DamagedOrKilledPlotsLoadWithUsableZombies) {
    struct Case {
        const char* name;
        Keys keys;
        int zombies;
        int type;
        int index;
    };
    // Zombies stored as killed come back alive, 12 of them with their kind kept. Type 2 ends at
    // index 4, so index 7 is out of range and, like a missing kind, falls back to type 0, index 3.
    // A state of 7 with a count that is no number gives an empty plot, whose kind reads -1, -1.
    const Case cases[] = {
        {"killed in a raid",
         {{"ZombiePlot3_State", "2"},
          {"ZombiePlot3_Killed", "12"},
          {"ZombiePlot3_ZombieType", "1"},
          {"ZombiePlot3_ZombieIndex", "4"}},
         12,
         1,
         4},
        {"kind out of range",
         {{"ZombiePlot3_State", "2"},
          {"ZombiePlot3_NumberOfZombies", "5"},
          {"ZombiePlot3_ZombieType", "2"},
          {"ZombiePlot3_ZombieIndex", "7"}},
         5,
         0,
         3},
        {"kind missing", {{"ZombiePlot3_State", "2"}, {"ZombiePlot3_NumberOfZombies", "5"}}, 5, 0, 3},
        {"rubbish count", {{"ZombiePlot3_State", "7"}, {"ZombiePlot3_NumberOfZombies", "many"}}, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchFresh(c.keys);
        ZombiePlot& plot = Plot(3);
        EXPECT_EQ(plot.GetNumberOfZombies(), c.zombies);
        EXPECT_EQ(plot.GetZombieType(), c.type);
        EXPECT_EQ(plot.GetZombieIndex(), c.index);
        // A figure exists exactly when the plot holds zombies, so an empty plot must give null
        // here.
        EXPECT_EQ(plot.GetZombieFigure() != nullptr, c.zombies > 0);
        if (plot.GetZombieFigure()) {
            EXPECT_EQ(plot.GetZombieFigure()->GetIndex(), c.index);
        }
    }
}

TEST_F(Plots, OnceAllNinePlotsWereOwnedTheLastThreeChargeWhatTheyShow) {
    Keys keys;
    keys.emplace_back("ZombiePlotsUnlocked", "9");
    Launch(keys);
    // The same plots show 730B, 1aa and 30bb on a new farm; a stored count of nine unlocked plots
    // raises them.
    const std::pair<int, const char*> cases[] = {{6, "2.2T"}, {7, "60aa"}, {8, "900bb"}};
    for (const auto& [index, label] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Plot(index).GetPurchasePriceLabel()->GetString(), label);
        // The label is shortened, so the exact amount the plot would charge is compared with the
        // model's.
        EXPECT_EQ(Plot(index).GetPurchasePrice(), Main().Model().GetZombiePlotPurchasePrice(index));
    }
}

TEST_F(Plots, AStartedOverPlotKeepsOneFigureAndAKilledOneShowsItsGraveAtOnce) {
    harness::Harness& game = Launch(OneZombieOnFirstPlot("0"));
    ZombiePlot& plot = Plot(0);
    const auto figures = [] {
        int count = 0;
        // Counts the zombies that hang directly under the main layer, which finds a leftover
        // figure that the plot itself no longer points to.
        for (const auto& child : Main().GetChildren()) count += dynamic_cast<Zombie*>(child.get()) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(figures(), 1);
    plot.KillZombies();
    EXPECT_TRUE(Main().IsSomeZombiePlotRIP());
    plot.PurchaseAndSpawnZombie(0, 5);
    game.Wait(0.1);
    EXPECT_EQ(figures(), 1);
    EXPECT_EQ(plot.GetZombieFigure()->GetIndex(), 5);
    // The grave made by the first kill stays in existence after the new purchase and is merely
    // hidden.
    ASSERT_NE(plot.GetRIPSprite(), nullptr);
    EXPECT_FALSE(plot.GetRIPSprite()->IsVisible());

    // Killed again during a replay: the existing grave shows at once, full size.
    Main().State().session.OfflineReplayRunning = true;
    plot.KillZombies();
    Main().State().session.OfflineReplayRunning = false;
    EXPECT_TRUE(plot.GetRIPSprite()->IsVisible());
    // No frame has run since the kill, so a grave that grew or faded in would fail here.
    EXPECT_FLOAT_EQ(plot.GetRIPSprite()->GetScale(), 1.0f);
}

TEST_F(Plots, ARevivedPlotGetsItsZombiesAndTheirPriceBack) {
    Keys keys = OneZombieOnFirstPlot("0");
    keys.emplace_back("ZombiePlot0_NumberOfZombies", "12");
    keys.emplace_back("ZombiePlot0_TotalZombiesSpawned", "12");
    Launch(keys);
    ZombiePlot& plot = Plot(0);
    const std::string price = plot.GetUndiscountedSpawnPrice().ToString();
    // Killing moves the 12 from the living to the killed count and takes them off the total
    // spawned; reviving has to undo all of it, or the spawn price would not return to its old
    // value.
    plot.KillZombies();
    EXPECT_EQ(plot.GetNumberOfZombies(), 0);
    EXPECT_EQ(plot.GetKilled(), 12);
    EXPECT_EQ(plot.GetTotalZombiesSpawned(), 0);
    // The figure is hidden and not removed, so the pointer still holds and the revive can show it
    // again.
    EXPECT_FALSE(plot.GetZombieFigure()->IsVisible());
    plot.Revive();
    EXPECT_EQ(plot.GetNumberOfZombies(), 12);
    EXPECT_EQ(plot.GetKilled(), 0);
    EXPECT_EQ(plot.GetTotalZombiesSpawned(), 12);
    EXPECT_EQ(plot.GetUndiscountedSpawnPrice().ToString(), price);
    EXPECT_TRUE(plot.GetZombieFigure()->IsVisible());
    EXPECT_FALSE(plot.GetRIPSprite()->IsVisible());
    EXPECT_TRUE(plot.IsActivated());  // a revive starts a cycle, automated or not
}

TEST_F(Plots, TimeSkipsAddUpAndANewStartForgetsTheOldFarmsViruses) {
    Keys keys = OneZombieOnFirstPlot("0");
    keys.emplace_back("ZombiePlot0_NumberOfZombies", "10");
    Launch(keys);
    ZombiePlot& plot = Plot(0);
    // Ten zombies at a 0.6 s cycle count one cycle a second: 10 viruses a second.
    plot.OnTimeSkip(3600.0f);
    plot.OnTimeSkip(3600.0f);
    // 10 viruses a second for 3600 s are 36000 viruses, or 3600000 hundredths, and the second skip
    // adds the same again.
    EXPECT_EQ(plot.GetVirusesWithTimeSkip().ToString(), "7200000");
    Main().State().session.OfflineReplayRunning = true;
    // The plot is not automated, so it needs this start for its cycle. One cycle of ten zombies
    // during the replay is 10 viruses, counted as 1000 in the offline tally.
    plot.Activate();
    plot.Update(0.6);
    Main().State().session.OfflineReplayRunning = false;
    EXPECT_EQ(plot.GetOfflineViruses().ToString(), "1000");

    ZombiePlot::Prices prices;
    prices.cycleTime = 0.6;
    // Starting the plot over must clear both tallies, or the old farm's viruses would count for
    // the new one.
    plot.SetupPlay(prices);
    EXPECT_TRUE(plot.GetVirusesWithTimeSkip().IsZero());
    EXPECT_TRUE(plot.GetOfflineViruses().IsZero());
}

TEST_F(Plots, TheCollectBonusIsPaidAtTheFifthCollectAndItsProgressSurvivesARestart) {
    Launch(OneZombieOnFirstPlot("0"));
    ZombiePlot& plot = Plot(0);
    for (int collect = 1; collect <= 4; ++collect) {
        plot.Activate();
        plot.Update(0.6);
        plot.CollectViruses();
    }
    // Level 0: 4 x 0 + 0 + 1 = 1 virus a collect, with one zombie on the farm.
    EXPECT_EQ(plot.GetVirusCollectBonusCounter(), 4);
    // Four collects have each put 100 aside; nothing of it is paid yet.
    EXPECT_EQ(plot.GetVirusCollectBonusOnStack().ToString(), "400");
    Restart();
    ZombiePlot& loaded = Plot(0);
    EXPECT_EQ(loaded.GetVirusCollectBonusCounter(), 4);
    EXPECT_EQ(loaded.GetVirusCollectBonusOnStack().ToString(), "400");
    loaded.Activate();
    loaded.Update(0.6);
    loaded.CollectViruses();
    // The fifth collect pays the bonus out and sets the counter back to 0, so the next round
    // begins empty.
    EXPECT_EQ(loaded.GetVirusCollectBonusCounter(), 0);
    EXPECT_TRUE(loaded.GetVirusCollectBonusOnStack().IsZero());
    EXPECT_EQ(Viruses(), "1000");  // five collects of one virus and the bonus of five
    // The lifetime figure takes the bonus alone, 5 x 100, without the 500 that came from the
    // collects themselves.
    EXPECT_EQ(Main().State().wallet.LifetimeVirusCollectBonus.ToString(), "500");
    // The first bonus after the tutorial's fourth step explains itself.
    EXPECT_EQ(Main().State().tutorial.VirusCollectBonusInfoDoneCount, 1);
}

}  // namespace
