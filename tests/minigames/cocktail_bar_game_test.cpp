// The brain-cocktail bar played by touches: a recipe chosen, its ingredients put in, extras for a better chance,
// the shake and the serve, which pays animal cards and flies the glass to the zombies.
#include "features/feature_game.h"

#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "menu/main_menu_layer.h"
#include "menu/tab_main_menu.h"
#include "minigames/cocktails/brain_cocktails_layer.h"
#include "toolkit/my_menu_item.h"

namespace {

using features_test::FeatureGame;

class CocktailBar : public FeatureGame {
protected:
    static BrainCocktailsLayer& Bar() {
        return *dynamic_cast<BrainCocktailsLayer*>(
            GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_BRAIN_COCKTAILS));
    }
    static BrainCocktails& Stock() { return Main().State().cocktails; }
    // Taps the middle of the visible node with that tag.
    void TapTag(int tag) {
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.tag != tag || entry.layer != MENU_BRAIN_COCKTAILS) continue;
            game_->Tap({entry.box.origin.x + entry.box.size.width / 2, entry.box.origin.y + entry.box.size.height / 2});
            return;
        }
        ADD_FAILURE() << "no node tagged " << tag;
    }
};

}  // namespace

TEST_F(CocktailBar, BloodyBaronWithFourExtrasIsShakenAndServedForCards) {
    Launch({{"BrainCocktailState", "1"}, {"Gold", "10"}});
    Open(MENU_BRAIN_COCKTAILS);
    TapTag(BrainCocktailsLayer::kTagRecipe + 0);
    EXPECT_EQ(Bar().GetTitleLabel()->GetString(), "Bloody Baron");
    game_->Wait(1.6);
    TapText("MAKE THIS ONE!");
    ASSERT_EQ(Stock().BrainCocktailState, 2);

    // 3 blood, 1 brain, 2 eyes, 3 flesh and 1 worms; water is not wanted.
    const int water = Stock().IngredientOnStack[0];
    TapTag(BrainCocktailsLayer::kTagIngredient + 0);
    EXPECT_EQ(Stock().IngredientOnStack[0], water);
    for (const auto& [ingredient, units] : {std::pair{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 1}})
        for (int unit = 0; unit < units; ++unit) TapTag(BrainCocktailsLayer::kTagIngredient + ingredient);
    EXPECT_EQ(Stock().RecipeIngredientAdded, (std::array<int, 6>{0, 3, 1, 2, 3, 1}));
    game_->Wait(0.6);
    ASSERT_EQ(Stock().BrainCocktailState, 3);
    game_->Wait(0.7);  // the extras rise into place

    for (int extra : {0, 0, 1, 2}) TapTag(BrainCocktailsLayer::kTagExtra + extra);
    EXPECT_EQ(Bar().GetChanceLabel()->GetString(), "40%");
    game_->Wait(0.7);
    TapText("SHAKE!");
    ASSERT_EQ(Stock().BrainCocktailState, 4);
    game_->Wait(3.2);
    EXPECT_EQ(Stock().BrainCocktailState, 4);
    game_->Wait(0.2);
    EXPECT_EQ(Stock().BrainCocktailState, 5);
    EXPECT_EQ(Bar().GetTitleLabel()->GetString(), "Cocktail ready!");

    const int cards = Main().State().wallet.AnimalCards;
    const auto score = Main().State().online.Score;
    game_->Wait(0.4);
    TapText("SERVE COCKTAIL!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    const int won = Main().State().wallet.AnimalCards - cards;
    EXPECT_TRUE(won == 1 || won == 2) << won;
    EXPECT_EQ(Main().GetServedCocktailCards(), won);
    EXPECT_EQ(Main().State().online.Score, score + 175 * won);
    EXPECT_EQ(Stock().BrainCocktailState, 1);
    EXPECT_EQ(Stock().BrainCocktailRecipeSelected, -1);
    EXPECT_EQ(Stock().BrainCocktailsServed, 1);

    // The glass lands among the zombies, they drink, and the farm is back to normal.
    EXPECT_EQ(Main().GetGameMode(), GameMode::CocktailServed);
    game_->Wait(3.0);
    EXPECT_EQ(Main().GetServedCocktail(), nullptr);
    game_->Wait(2.1);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);

    // Then the zombie lab shows the animal zombies that the cards are for, once.
    game_->Wait(0.1);
    ASSERT_EQ(game_->Overlay(), MENU_MAIN_MENU);
    const MainMenuLayer& menu = *MainMenuLayer::InMenuScene();
    EXPECT_EQ(menu.GetSelectedTab(), MAIN_MENU_TAB_ZOMBIE_LAB);
    EXPECT_EQ(menu.GetZombieLabTab(), ZOMBIE_LAB_TAB_ANIMAL);
    EXPECT_EQ(Main().GetServedCocktailCards(), 0);
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    game_->Wait(0.2);
    EXPECT_EQ(game_->Overlay(), std::nullopt);
}

TEST_F(CocktailBar, ClosedDuringTheShakeItGoesOnWhereItWasLeft) {
    Launch({{"BrainCocktailState", "4"}, {"BrainCocktailRecipeSelected", "2"}});
    Open(MENU_BRAIN_COCKTAILS);
    EXPECT_EQ(Bar().GetShownRecipe(), 2);
    game_->Wait(3.4);
    EXPECT_EQ(Stock().BrainCocktailState, 5);
    EXPECT_TRUE(Shows("SERVE COCKTAIL!"));
}

TEST_F(CocktailBar, AnEmptyStockIsBoughtForGoldAndAFullOneCannotBe) {
    Launch({{"BrainCocktailState", "2"},
            {"BrainCocktailRecipeSelected", "0"},
            {"BrainCocktailIngredientOnStack1", "0"},
            {"Gold", "1"}});
    Open(MENU_BRAIN_COCKTAILS);
    TapTag(BrainCocktailsLayer::kTagIngredient + 1);
    EXPECT_EQ(Stock().RecipeIngredientAdded[1], 0);
    EXPECT_FALSE(Bar().GetIngredientPlace(1) == nullptr);
    TapText("+1 for 1");  // the first buy button, water's, is disabled at a full stock
    EXPECT_EQ(Main().State().wallet.Gold, 1);

    Bar().BuyIngredient(1);
    EXPECT_EQ(Stock().IngredientOnStack[1], 1);
    EXPECT_EQ(Main().State().wallet.Gold, 0);
    Bar().BuyIngredient(1);  // no gold left: the not-enough-gold dialog takes the bar's place
    EXPECT_EQ(Stock().IngredientOnStack[1], 1);
    game_->Wait(0.3);
    EXPECT_EQ(game_->Overlay(), MENU_NOT_ENOUGH_GOLD);
}

TEST_F(CocktailBar, ALockedBarTellsWhatOpensIt) {
    Launch({{"BrainCocktailState", "0"}});
    Open(MENU_BRAIN_COCKTAILS_LOCKED);
    EXPECT_TRUE(Shows("Unlock 4th plot to begin serving brain cocktails!"));
    EXPECT_TRUE(Shows("0"));
    Open(MENU_BRAIN_COCKTAILS);
    TapTag(BrainCocktailsLayer::kTagRecipe + 1);
    EXPECT_EQ(Bar().GetShownRecipe(), -1);  // an inert bar
}

TEST_F(CocktailBar, ARefillArrivingWhileTheBarIsUpFillsTheStock) {
    Launch({{"BrainCocktailState", "1"},
            {"BrainCocktailIngredientOnStack2", "4"},
            {"BrainCocktailIngredientProgress2", "28790"}});
    Open(MENU_BRAIN_COCKTAILS);
    ASSERT_EQ(Stock().IngredientOnStack[2], 4);
    EXPECT_TRUE(Shows("1m to +1"));
    game_->Wait(10.0);
    EXPECT_EQ(Stock().IngredientOnStack[2], 5);
    EXPECT_TRUE(Shows("+1"));  // the pick-up at the brain
    EXPECT_FALSE(Shows("1m to +1"));
    for (const engine::DumpEntry& entry : game_->Dump()) {
        if (entry.tag == BrainCocktailsLayer::kTagBuyIngredient + 2) {
            EXPECT_FALSE(entry.enabled);
        }
    }
}
