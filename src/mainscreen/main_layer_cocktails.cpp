// The brain-cocktail bar on the farm: the bar's dialog told of the ingredients that grew back, and the glass that
// flies to the zombies when a cocktail is served. What the bar sells, makes and pays is the model's.
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/farm_sounds.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "menu/tab_main_menu.h"
#include "minigames/cocktails/brain_cocktails_layer.h"
#include "minigames/cocktails/cocktail_look.h"

namespace {

// The served glass: under the HUD, its glow behind the cocktail.
constexpr int kZServedCocktail = 84;
constexpr int kZServedGlow = 93;
constexpr int kZServedPicture = 94;
constexpr float kGlowTurn = 90.0f;  // degrees a second
constexpr double kDrinkSeconds = 2.0;

// The bar, while it is the dialog up.
BrainCocktailsLayer* ShownBar() {
    const MenuScene* scene = Manager().GetMenuScene();
    if (!scene || !scene->IsOverlayMenuVisible(MENU_BRAIN_COCKTAILS)) return nullptr;
    return dynamic_cast<BrainCocktailsLayer*>(scene->GetMenuLayer(MENU_BRAIN_COCKTAILS));
}

}  // namespace

void MainLayer::BuyBrainCocktailIngredient(int ingredient, bool free) {
    model_->BuyBrainCocktailIngredient(ingredient, free);
}

void MainLayer::BuyBrainCocktailExtras(int extra, bool free) { model_->BuyBrainCocktailExtras(extra, free); }

void MainLayer::UpdateBrainCocktailIngredients(double seconds) { model_->UpdateBrainCocktailIngredients(seconds); }

void MainLayer::OnBrainCocktailIngredientGrown(int ingredient, int grown) {
    if (BrainCocktailsLayer* bar = ShownBar()) bar->OnIngredientCountChange(ingredient, grown, true);
}

void MainLayer::SelectBrainCocktailRecipeToMake(int recipe) { model_->SelectBrainCocktailRecipeToMake(recipe); }

void MainLayer::AddIngredientToSelectedBrainCocktail(int ingredient) {
    model_->AddIngredientToSelectedBrainCocktail(ingredient);
}

void MainLayer::SelectBrainCocktailRecipeExtras() { model_->SelectBrainCocktailRecipeExtras(); }

void MainLayer::AddExtrasToSelectedBrainCocktail(int extra) { model_->AddExtrasToSelectedBrainCocktail(extra); }

int MainLayer::GetBrainCocktailDoublePuzzlePieceChance() const {
    return model_->GetBrainCocktailDoublePuzzlePieceChance();
}

void MainLayer::ShakeBrainCocktail() { model_->ShakeBrainCocktail(); }

void MainLayer::BrainCocktailReady() { model_->BrainCocktailReady(); }

void MainLayer::ServeBrainCocktail(engine::Vec2 point) {
    const int recipe = state_.cocktails.BrainCocktailRecipeSelected;
    SetGameMode(GameMode::CocktailServed);
    servedCocktail_.step = ServeStep::Flying;
    servedCocktail_.cards = model_->ServeBrainCocktail();

    // The glass drops in from the bar, bounces up over the farm and settles among the zombies.
    if (servedCocktail_.glass) servedCocktail_.glass->RemoveFromParent();
    auto glass = engine::Node::Make<engine::Node>();
    glass->SetPosition(point);
    auto glow = engine::Sprite::Create("fx_ready.png");
    servedCocktail_.glow = glow.get();
    glass->AddChild(std::move(glow), kZServedGlow);
    if (const cocktails::RecipeLook* look = cocktails::GetRecipeLook(recipe)) {
        auto picture = engine::Sprite::Create(std::string(look->picture));
        picture->SetAnchorPoint(look->pictureAnchor);
        glass->AddChild(std::move(picture), kZServedPicture);
    }
    const float H = engine::Director::Get().GetDesignSize().height;
    const float s = S();
    const float low = H / 2 - 460 * s;
    glass->Run(engine::Sequence(engine::MoveTo(0.5f, {point.x, low}),
                                engine::EaseElasticOut(engine::MoveTo(2.0f, {point.x, point.y + 200 * s}), 0.3f),
                                engine::MoveTo(0.4f, {point.x, low + 150 * s})));
    servedCocktail_.glass = glass.get();
    AddChild(std::move(glass), kZServedCocktail);

    PlaySound("cocktail_serve");
}

// When the glass has landed the zombies drink: the cards show, the plots pulse, and two seconds later the farm
// is back to normal with a belch or worse.
void MainLayer::UpdateServedCocktail(float dt) {
    if (GetGameMode() != GameMode::CocktailServed) return;
    ServedCocktail& served = servedCocktail_;
    if (served.step == ServeStep::Flying && served.glass) {
        if (served.glass->GetNumberOfRunningActions() > 0) {
            if (served.glow) served.glow->SetRotation(served.glow->GetRotation() + kGlowTurn * dt);
            return;
        }
        SpawnItemCollect(this, served.glass->GetPosition(), "+" + std::to_string(served.cards), "animal_card.png");
        served.glass->RemoveFromParent();
        served.glass = nullptr;
        served.glow = nullptr;
        for (int plot = 0; plot < kPlotCount; ++plot)
            if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->OnBrainCocktailServed();
        served.step = ServeStep::Drunk;
        modeElapsedTime_ = 0.0f;
        PlaySound("zombie_drink_cocktail");
    } else if (served.step == ServeStep::Drunk && modeElapsedTime_ >= kDrinkSeconds) {
        SetGameMode(GameMode::Normal);
        served.step = ServeStep::Done;
        farm_sounds::PlayFullBelly();
    }
}

// Back on the farm after a served cocktail, the zombie lab opens on the animal zombies that the cards unlock.
void MainLayer::OfferZombieLabAfterCocktail() {
    if (GetGameMode() != GameMode::Normal || servedCocktail_.cards < 1 || IsOverlayVisible()) return;
    ShowMainMenu(MAIN_MENU_TAB_ZOMBIE_LAB);
    if (MainMenuLayer* menu = MainMenuLayer::InMenuScene()) menu->SelectZombieLabTab(ZOMBIE_LAB_TAB_ANIMAL);
    servedCocktail_.cards = 0;
}
