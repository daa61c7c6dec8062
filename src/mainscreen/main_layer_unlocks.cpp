// A zombie chosen for a plot, on the farm: the plot takes its zombie, and the HUD shows what the new plot opened.
// The rules of buying and unlocking plots are the model's (model/game_model_unlocks.cpp).
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/hud/hud_layout.h"
#include "mainscreen/main_layer.h"
#include "model/economy/plots.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kSacrificeButtonRise = 1.0f;
constexpr float kElasticPeriod = 0.3f;
// The arcade's epic coins come with the fourth plot; until then it shows the lock, smaller.
constexpr int kArcadeEpicCoinFromPlots = 4;
constexpr float kArcadeEpicCoinScale = 1.0f;
constexpr float kArcadeLockedScale = 0.6f;

}  // namespace

void MainLayer::OnChooseZombieForPlot(int plot, int zombieType, int zombieIndex) {
    if (!GetZombiePlot(plot)) return;
    model_->ChooseZombieForPlot(plot, zombieType, zombieIndex);
    // No step that a plot's zombie completes leads to step 9, so the step after is as good as the one before.
    if (state_.tutorial.CurrentTutorialStep >= TutorialStep::Collect100KViruses && !hud_.HUDExtractButton->IsVisible())
        ShowHUDElement(hud_.HUDExtractButton, hud::kButtonFromEdge * GetLayout().s, true, false);
    if (state_.progress.ZombiePlotsUnlocked >= economy::kWarsFromPlots) ShowHUDMultiplayer();
    ShowPetAndCornCorners();
    ShowHUDNextCommandoAttack();
}

void MainLayer::OnZombiePlaced(int plot, int zombieType, int zombieIndex) {
    ZombiePlot* zombiePlot = GetZombiePlot(plot);
    if (!zombiePlot) return;
    zombiePlot->PurchaseAndSpawnZombie(zombieType, zombieIndex);
    zombiePlot->Activate();
    if (MyMenuItem* revive = hud_.ReviveButtons[plot]) revive->SetVisible(false);
}

void MainLayer::OnPlotUnlocked(int /*plot*/) { ShowFarmLocks(); }

void MainLayer::ShowFarmLocks() {
    if (engine::Sprite* sign = scene_.BrainCocktailsLockedSign)
        sign->SetVisible(state_.cocktails.BrainCocktailState == 0);
    if (engine::Sprite* arcade = scene_.ArcadeEpicCoinIcon) {
        const bool coins = state_.progress.ZombiePlotsUnlocked >= kArcadeEpicCoinFromPlots;
        arcade->StopAllActions();  // a pop running now would grow the lock to the coin's size
        arcade->SetPicture(coins ? "icon_epic_coin.png" : "hud_braincocktails_locked.png");
        arcade->SetScale(coins ? kArcadeEpicCoinScale : kArcadeLockedScale);
    }
}

void MainLayer::OnSacrificeAvailable() {
    engine::Sprite* button = hud_.HUDSacrificeButton;
    const float x = button->GetPosition().x;
    button->StopAllActions();
    button->SetVisible(true);
    button->SetPosition(x, -button->GetContentSize().height * button->GetScaleY() / 2.0f);
    button->Run(engine::EaseElasticOut(engine::MoveTo(kSacrificeButtonRise, {x, hud::kButtonFromEdge * GetLayout().s}),
                                       kElasticPeriod));
}
