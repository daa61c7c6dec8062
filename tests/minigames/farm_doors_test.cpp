// The mini-games are reached by a tap on the farm: the wheel's sign, the arcade machine and the cocktail bar,
// each of the last two with its notice while it is closed.
#include "features/feature_game.h"

#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/sprite.h"

namespace {

using features_test::FeatureGame;

class FarmDoors : public FeatureGame {
protected:
    void TapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->GetBoundingBox();
        game_->Tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        game_->Wait(0.3);
    }
    void Close() {
        GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
        game_->Wait(0.5);
    }
};

}  // namespace

TEST_F(FarmDoors, ThePlayerTapsIntoEveryMiniGame) {
    Launch({{"BrainCocktailState", "1"}});
    const hud::FarmSceneNodes& farm = Main().FarmScene();
    const std::pair<const engine::Node*, int> doors[] = {
        {farm.SpinAndWinSign, MENU_SPIN_AND_WIN},
        {farm.ArcadeMachine, MENU_EPIC_MEMORY_GAME},
        {farm.BrainCocktailsSign, MENU_BRAIN_COCKTAILS},
    };
    for (const auto& [door, menu] : doors) {
        TapOn(door);
        EXPECT_EQ(game_->Overlay(), menu);
        Close();
    }
}

TEST_F(FarmDoors, BeforeTheFourthPlotTheNoticesAnswer) {
    Launch({{"BrainCocktailState", "0"}, {"ZombiePlotsUnlocked", "3"}});
    const hud::FarmSceneNodes& farm = Main().FarmScene();
    TapOn(farm.ArcadeMachine);
    EXPECT_EQ(game_->Overlay(), MENU_EPIC_MEMORY_GAME_LOCKED);
    Close();
    TapOn(farm.BrainCocktailsSign->IsVisible() ? farm.BrainCocktailsSign : farm.BrainCocktailsLockedSign);
    EXPECT_EQ(game_->Overlay(), MENU_BRAIN_COCKTAILS_LOCKED);
}
