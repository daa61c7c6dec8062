// A new player's first days, played by touches and waiting alone: from an empty store through the thirteen
// tutorial steps, as a player who follows the hand would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "engine/dump.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/zombie_plot.h"
#include "features/popcorn/popcorn_stand.h"
#include "harness/farm_player.h"
#include "mainscreen/main_layer.h"
#include "toolkit/my_menu_item.h"

namespace {
using engine::Vec2;

constexpr double kHour = 3600.0;
constexpr int kPlotsToTheSacrifice = 6;

class TutorialPlay : public harness::FarmPlayerTest {
protected:
    void SetUp() override { Start("tutorial"); }
};

TEST_F(TutorialPlay, FromAnEmptyStoreToTheEndOfTheTutorial) {
    harness::Harness& game = *game_;
    game.Wait(1.0);
    ASSERT_EQ(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
    CloseDialog();
    ASSERT_EQ(Step(), TutorialStep::SpawnFirstZombie);

    ChooseZombieFor(0);
    ASSERT_EQ(Step(), TutorialStep::CollectTenViruses);
    CollectUntilStep(TutorialStep::SpawnMoreZombies, 30.0);
    ASSERT_EQ(Step(), TutorialStep::SpawnMoreZombies);

    // Spawn more: the button, plot 0's level-up button until it can no longer be paid, and back.
    Tap(OnScreen(Main().HUD().HUDSpawnButton));
    ASSERT_EQ(Main().GetGameMode(), GameMode::Spawn);
    for (int spawns = 0; spawns < 5 && Main().HUD().LevelUpButtons[0]->IsEnabled(); ++spawns)
        Tap(OnScreen(Main().HUD().LevelUpButtons[0]));
    Tap(OnScreen(Main().HUD().HUDCloseButton));
    ASSERT_EQ(Step(), TutorialStep::UnlockSecondPlot);

    CollectUntilStep(TutorialStep::SpawnOnSecondPlot, 120.0);
    ASSERT_EQ(Step(), TutorialStep::SpawnOnSecondPlot);
    ChooseZombieFor(1);
    ASSERT_EQ(Step(), TutorialStep::Collect500Viruses);
    CollectUntilStep(TutorialStep::AutomateFirstPlot, 300.0);
    ASSERT_EQ(Step(), TutorialStep::AutomateFirstPlot);

    // The hammer: the first page offers plot 0's automation.
    BuyBestUpgrades();
    ASSERT_TRUE(Main().Model().IsPurchasedAutomateProductionUpgrade(0));
    ASSERT_EQ(Step(), TutorialStep::ServePopcorn);

    ServePopcornWithAVideo();
    ASSERT_EQ(Step(), TutorialStep::Collect100KViruses);

    for (int day = 0; day < 10 && Step() < TutorialStep::WatchBellyDance; ++day) PlayADay(8 * kHour);
    ASSERT_EQ(Step(), TutorialStep::WatchBellyDance);

    // The dancer: her dialog, its video, thirty seconds of swipes, and her stack under the hint.
    StartTheBellyDanceWithAVideo();
    ASSERT_FALSE(game.Overlay().has_value());
    ASSERT_EQ(Step(), TutorialStep::Collect20MViruses);
    ASSERT_TRUE(Main().IsBellyDancing());
    Collect(31.0);
    ASSERT_FALSE(Main().IsBellyDancing());
    CollectTheDancersStack();

    for (int day = 0; day < 60 && Step() < TutorialStep::Done; ++day) PlayADay(20 * kHour);
    EXPECT_EQ(Step(), TutorialStep::Done);
    EXPECT_GE(Main().State().progress.ZombiePlotsUnlocked, kPlotsToTheSacrifice);
    // The tutorial opened the cinema on its way.
    EXPECT_TRUE(Main().State().tickets.RuruzivuraFirstTicketsDone);
}

// The collect that ends a collecting step leaves plot 0 idle when the next step waits for spawning: its stack
// stays empty, and the spawned zombies' first cycle is the one that pays.
TEST_F(TutorialPlay, TheCollectThatEndsAStepLeavesThePlotIdleForTheSpawn) {
    harness::Harness& game = *game_;
    game.Wait(1.0);
    CloseDialog();
    ChooseZombieFor(0);
    CollectUntilStep(TutorialStep::SpawnMoreZombies, 30.0);
    ASSERT_EQ(Step(), TutorialStep::SpawnMoreZombies);
    const ZombiePlot& plot = *Main().GetZombiePlot(0);
    EXPECT_FALSE(plot.IsActivated());
    game.Wait(30.0);
    EXPECT_TRUE(plot.IsVirusStackEmpty());

    Tap(OnScreen(Main().HUD().HUDSpawnButton));
    for (int spawns = 0; spawns < 5 && Main().HUD().LevelUpButtons[0]->IsEnabled(); ++spawns)
        Tap(OnScreen(Main().HUD().LevelUpButtons[0]));
    Tap(OnScreen(Main().HUD().HUDCloseButton));
    ASSERT_EQ(Step(), TutorialStep::UnlockSecondPlot);
    CollectUntilStep(TutorialStep::SpawnOnSecondPlot, 120.0);
    ASSERT_EQ(Step(), TutorialStep::SpawnOnSecondPlot);
    EXPECT_FALSE(plot.IsActivated());
    game.Wait(30.0);
    EXPECT_TRUE(plot.IsVirusStackEmpty());
}

}  // namespace
