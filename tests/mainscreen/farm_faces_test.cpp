// The faces of the farm that the dialogs are handed answer as the farm screen itself does: a zombox won through
// them is one zombox, whether it drops on the farm or not, and a count of them is that count. The main menu is
// handed the farm itself, and the zombie lab's piece reaches the farm as the piece of the zombie it names.
#include <gtest/gtest.h>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "harness/fresh_game.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_farm.h"
#include "menu/main_menu_layer.h"
#include "menu/menu_queries.h"
#include "model/economy/collection.h"

namespace {

class FarmFaces : public harness::FreshGameTest {};

}  // namespace

TEST_F(FarmFaces, AZomboxWonThroughTheFarmsFaceIsOneAndACountIsThatCount) {
    LaunchFresh("farm-faces");
    GameManager& manager = *GameApp::sharedGameManager();
    FarmScreen& farm = *manager.GetFarm();
    const int& zomboxes = MainLayer::InMenuScene()->State().progress.UnclaimedZomboxCount;
    const int before = zomboxes;

    farm.AcquireZombox(false, "test");
    EXPECT_EQ(zomboxes, before + 1) << "dropped on the farm";
    farm.AcquireZombox(true, "test");
    EXPECT_EQ(zomboxes, before + 2) << "quietly";
    farm.AcquireZombox(3, "test");
    EXPECT_EQ(zomboxes, before + 5) << "by the count";
}

TEST_F(FarmFaces, TheMainMenuIsHandedTheFarmAndAPieceUnlockedThroughItIsThatPieceOfThatZombie) {
    LaunchFresh("farm-faces-menu");
    MainLayer& main = *MainLayer::InMenuScene();
    MainMenuFarm& face = MainMenuLayer::InMenuScene()->MenuFarm();
    EXPECT_EQ(&face, static_cast<MainMenuFarm*>(&main));

    // The lab passes its kind, the zombie and the piece as three numbers, in that order.
    struct Case {
        menu::ZombieKind kind;
        int zombie;
        int piece;
    };
    const GameState& state = main.State();
    for (const Case& c : {Case{menu::ZombieKind::Animal, 2, 5}, Case{menu::ZombieKind::Epic, 1, 7}}) {
        main.State().wallet.AnimalCards = 1;
        main.State().wallet.EpicCoins = 10;
        face.UnlockNonRegularZombiePiece(int(c.kind), c.zombie, c.piece);
        EXPECT_TRUE(economy::IsNonRegularZombiePieceUnlocked(state.collection, int(c.kind), c.zombie, c.piece))
            << int(c.kind);
        EXPECT_FALSE(economy::IsNonRegularZombiePieceUnlocked(state.collection, int(c.kind), c.piece, c.zombie))
            << int(c.kind);
        const bool epic = c.kind == menu::ZombieKind::Epic;
        EXPECT_EQ(state.wallet.AnimalCards, epic ? 1 : 0) << int(c.kind);
        EXPECT_EQ(state.wallet.EpicCoins, epic ? 0 : 10) << int(c.kind);
    }
}
