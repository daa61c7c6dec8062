// Starting over and restoring the cloud copy: the farm is rebuilt in place, the state replaced, and the screen
// brought in line with it as if it had just been shown.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/state/new_game.h"

namespace {

constexpr int kArcadeEpicCoinFromPlots = 4;
constexpr float kArcadeEpicCoinScale = 1.0f;
constexpr float kArcadeLockedScale = 0.6f;
constexpr int kPetCornerFromPlots = 6;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

void ShowIf(engine::Node* node, bool visible) {
    if (node) node->SetVisible(visible);
}

}  // namespace

void MainLayer::PrepareZombiePlotsForSetup() {
    for (const auto& plot : zombiePlots_)
        if (plot) plot->PrepareSetupFromCloud();
    // TODO(visitors): the commandos, the popcorn stand, the belly dancer, the pet and the cells extractor leave
    // the screen before Setup makes them anew.
}

void MainLayer::HideTutorialOverlay(bool withProgress) {
    for (engine::Node* node : hud::NodeList{tutorialHand_, tutorialMessage_, tutorialMessageLabel_})
        ShowIf(node, false);
    if (!withProgress) return;
    const TutorialProgressNodes& p = tutorialProgress_;
    for (engine::Node* node : hud::NodeList{p.background, p.innerBackground, p.fill, p.label, p.virusIcon})
        ShowIf(node, false);
}

void MainLayer::ResetGame() {
    PrepareZombiePlotsForSetup();
    HideTutorialOverlay(false);
    ResetUpgrades();
    Setup();
    GameApp::sharedGameManager()->ClearMappedUserStoreValues();
    ResetForNewGame(state_);
    state_.session.SpawnMultiplierIndex = SpawnMultiplier::One;
    state_.production.MarkAllDirty();
    // The tutorial starts again from its first step: its hand and message are ready, hidden.
    CreateTutorialNodes();
    // TODO(corn): the corn label.
    for (const auto& plot : zombiePlots_)
        if (plot) plot->Reset();
    if (ZombiePlot* first = GetZombiePlot(0); first && first->GetState() == ZombiePlotState::Locked) first->Unlock();
    OnVirusesChanged();
    state_.progress.PlayTimeStartTime = Now();
    SetNextFreeSpinAndWinTime(true, true);
    PrepareForOnShow();
}

void MainLayer::SetupFromCloud() {
    PrepareZombiePlotsForSetup();
    HideTutorialOverlay(true);
    ResetUpgrades();
    Setup();
    GameManager* manager = GameApp::sharedGameManager();
    manager->ClearMappedUserStoreValues();
    manager->LoadState(true);
    ShowRestoredFarm();
    // The restored game waits for a new server session: until its reply the war score is not saved.
    state_.online.ServerCookie.clear();
    state_.online.WarSeason = -1;
    SaveState(false);
    MPStartSession(nullptr, MPSessionMode::Start);
}

void MainLayer::ShowRestoredFarm() {
    const int plots = state_.progress.ZombiePlotsUnlocked;
    ShowIf(scene_.BrainCocktailsLockedSign, state_.cocktails.BrainCocktailState == 0);
    if (engine::Sprite* arcade = scene_.ArcadeEpicCoinIcon) {
        const bool epic = plots >= kArcadeEpicCoinFromPlots;
        arcade->SetPicture(epic ? "icon_epic_coin.png" : "hud_braincocktails_locked.png");
        arcade->SetScale(epic ? kArcadeEpicCoinScale : kArcadeLockedScale);
    }
    SetGameMode(GameMode::Normal);
    UpdateHUDPlayerLevel(false);
    if (MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene()) scene->HideOverlayMenu(true);
    // TODO(hud): the HUD's button menu is enabled again.
    ShowIf(hud_.ScreenDim, false);
    for (engine::Node* node : hud::NodeList{hud_.HUDTopStrip, hud_.HUDPlayerLevelBar, hud_.HUDPlayerLevel,
                                            hud_.HUDPlayerLevelLabel, hud_.HUDPlayerLevelStar})
        ShowIf(node, true);

    // The pet corner is open from the sixth plot after the tutorial; its invitation shows while no pet is out.
    const bool petCorner = state_.tutorial.CurrentTutorialStep == kTutorialDone && plots >= kPetCornerFromPlots;
    const bool noPet = state_.feeding.PetType == kNoPet;
    for (engine::Node* node : hud::NodeList{scene_.PetShadow, scene_.PetSilhouette, scene_.PetAddPlusLabel,
                                            scene_.PetAddLabel, scene_.PetPetLabel})
        ShowIf(node, petCorner && noPet);
    if (!petCorner) {
        for (engine::Node* node : hud::NodeList{scene_.PetReadyGlow, scene_.PetReadyGlow2, scene_.PetQuestionIcon})
            ShowIf(node, false);
    }

    for (engine::Node* node :
         hud::NodeList{scene_.CornShadow, scene_.CornSprite, scene_.CornBarBack, scene_.CornBarFill,
                       scene_.CornCountLabel, scene_.CornCountBack, scene_.CornInfoButton})
        ShowIf(node, state_.feeding.CornAllowed);
}
