// The faces of the farm that the dialogs are handed answer as the farm screen itself does: a zombox won through
// them is one zombox, whether it drops on the farm or not, and a count of them is that count.
#include <gtest/gtest.h>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "harness/fresh_game.h"
#include "mainscreen/main_layer.h"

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
