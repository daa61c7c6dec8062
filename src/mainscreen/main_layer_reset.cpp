// Starting over and restoring the cloud copy: the farm is rebuilt in place, the state replaced, and the screen
// brought in line with it as if it had just been shown.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/commando.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/main_layer.h"

namespace {

void ShowIf(engine::Node* node, bool visible) {
    if (node) node->SetVisible(visible);
}

}  // namespace

void MainLayer::PrepareZombiePlotsForSetup() {
    for (const auto& plot : zombiePlots_)
        if (plot) plot->PrepareSetupFromCloud();
    SendVisitorsAway();
}

void MainLayer::HideTutorialOverlay(bool withProgress) {
    for (engine::Node* node : hud::NodeList{tutorialHand_, tutorialMessage_, tutorialMessageLabel_})
        ShowIf(node, false);
    if (!withProgress) return;
    const TutorialProgressNodes& p = tutorialProgress_;
    for (engine::Node* node : hud::NodeList{p.background, p.innerBackground, p.fill, p.label, p.virusIcon})
        ShowIf(node, false);
}

void MainLayer::EnableHUDMenus() {
    for (engine::Menu* menu : {hud_.LevelUpMenu, hud_.ReviveMenu})
        if (menu) menu->SetEnabled(true);
}

void MainLayer::ResetGame() {
    PrepareZombiePlotsForSetup();
    HideTutorialOverlay(false);
    EnableHUDMenus();
    Setup();
    Manager().ClearMappedUserStoreValues();
    model_->ResetGame();
    // The tutorial starts again from its first step: its hand and message are ready, hidden.
    CreateTutorialNodes();
    UpdateCornLabel();
    for (const auto& plot : zombiePlots_)
        if (plot) plot->Reset();
    if (ZombiePlot* first = GetZombiePlot(0); first && first->GetState() == ZombiePlotState::Locked) first->Unlock();
    OnVirusesChanged();
    SetNextFreeSpinAndWinTime(true, true);
    PrepareForOnShow();
}

void MainLayer::SetupFromCloud() {
    PrepareZombiePlotsForSetup();
    HideTutorialOverlay(true);
    model_->ResetUpgrades();
    Setup();
    GameManager& manager = Manager();
    manager.ClearMappedUserStoreValues();
    manager.LoadState(true);
    ShowRestoredFarm();
    // The restored game waits for a new server session: until its reply the war score is not saved.
    state_.online.ServerCookie.clear();
    state_.online.WarSeason = -1;
    SaveState(false);
    Server().MPStartSession(nullptr, MPSessionMode::Start);
}

void MainLayer::ShowRestoredFarm() {
    ShowFarmLocks();
    SetGameMode(GameMode::Normal);
    UpdateHUDPlayerLevel(false);
    if (MenuScene* scene = Manager().GetMenuScene()) scene->HideOverlayMenu(true);
    EnableHUDMenus();
    ShowIf(hud_.ScreenDim, false);
    for (engine::Node* node : hud::NodeList{hud_.HUDTopStrip, hud_.HUDPlayerLevelBar, hud_.HUDPlayerLevel,
                                            hud_.HUDPlayerLevelLabel, hud_.HUDPlayerLevelStar})
        ShowIf(node, true);
    ShowPetAndCornCorners();
}
