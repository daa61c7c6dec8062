// The faces of the farm that the dialogs are handed answer as the farm screen itself does: a zombox won through
// them is one zombox, whether it drops on the farm or not, and a count of them is that count. The main menu is
// handed the farm itself, and its daily rewards' button asks for a calendar on a fresh date, not any calendar.
#include <gtest/gtest.h>

#include <string>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/sprite.h"
#include "harness/fresh_game.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_farm.h"
#include "menu/main_menu_layer.h"

namespace {

class FarmFaces : public harness::FreshGameTest {};

}  // namespace

TEST_F(FarmFaces, AZomboxWonThroughTheFarmsFaceIsOneAndACountIsThatCount) {
    LaunchFresh("farm-faces");
    GameManager& manager = *GameApp::sharedGameManager();
    FarmScreen& farm = *manager.GetFarm();
    const int& zomboxes = manager.GetMainLayer()->State().progress.UnclaimedZomboxCount;
    const int before = zomboxes;

    farm.AcquireZombox(false, "test");
    EXPECT_EQ(zomboxes, before + 1) << "dropped on the farm";
    farm.AcquireZombox(true, "test");
    EXPECT_EQ(zomboxes, before + 2) << "quietly";
    farm.AcquireZombox(3, "test");
    EXPECT_EQ(zomboxes, before + 5) << "by the count";
}

TEST_F(FarmFaces, TheMainMenuAsksTheFarmItselfAndShowsItsCalendarOnlyOnAFreshDate) {
    LaunchFresh("farm-faces-menu");
    GameManager& manager = *GameApp::sharedGameManager();
    MainLayer& main = *manager.GetMainLayer();
    MainMenuLayer& menu = *manager.GetMainMenuLayer();
    MainMenuFarm& face = menu.MenuFarm();
    EXPECT_EQ(&face, static_cast<MainMenuFarm*>(&main));

    main.State().tutorial.CurrentTutorialStep = TutorialStep::Done;
    Calendar& calendar = main.State().calendar;
    calendar.DailyRewardsStartDateTime = calendar.ServerDate = "2027-01-15 12:00:00";
    calendar.ServerDateStale = true;
    EXPECT_TRUE(face.HasDailyRewards(false));
    EXPECT_FALSE(face.HasDailyRewards(true));

    for (const bool stale : {true, false}) {
        calendar.ServerDateStale = stale;
        std::string error;
        ASSERT_TRUE(game_->Show(MENU_MAIN_MENU, &error)) << error;
        game_->Wait(0.5);
        EXPECT_EQ(menu.GetDailyRewardsButton()->IsVisible(), !stale) << "stale " << stale;
        game_->Tap(menu.GetCloseSprite()->GetPosition());
        game_->Wait(0.5);
        ASSERT_EQ(game_->Overlay(), std::nullopt);
    }
}
