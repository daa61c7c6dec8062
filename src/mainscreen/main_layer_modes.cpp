// The farm's modes (collecting, spawning, extracting, sacrificing, feeding, the belly dance, the served cocktail)
// and the HUD that goes with each.
#include "app/game_manager_base.h"
#include "engine/actions.h"
#include "farm/belly_dancer.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/main_layer.h"
#include "model/economy/plots.h"
#include "model/state/tutorial.h"
#include "toolkit/my_menu_item.h"

namespace {

// A hint that pulses for as long as its mode lasts.
void Pulse(engine::Node* label) {
    // The pulse never ends by itself, so entering the mode again without this stop would leave two
    // loops scaling the same label.
    label->StopAllActions();
    // The start scale is also the end of each round: 0.7 down to 0.65 and back to 0.7 in 0.4
    // seconds, so the loop repeats without a jump.
    label->SetScale(0.7f);
    label->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.2f, 0.65f), engine::ScaleTo(0.2f, 0.7f))));
}

}  // namespace

// Switches the mode and rebuilds the HUD for it. The old mode is read before it is overwritten,
// because the plots and ShowNormalModeHUD behave differently depending on where the farm comes
// from.
void MainLayer::SetGameMode(GameMode mode) {
    const GameMode previous = GetGameMode();
    state_.session.Mode = mode;
    // The plots and visitors hear of the change before the HUD is built, so ShowNormalModeHUD sees
    // the dancer and the popcorn stand as this notice left them.
    OnZombiePlotsGameModeChanged(mode, previous);
    OnVisitorsGameModeChanged(mode);
    if (pet_ && pet_->IsVisible()) pet_->OnGameModeChanged(static_cast<int>(mode));
    switch (mode) {
        case GameMode::Normal:
            ShowNormalModeHUD(previous);
            break;
        case GameMode::Spawn:
            ShowSpawnModeHUD();
            break;
        case GameMode::Extract:
            ShowExtractModeHUD();
            break;
        case GameMode::Sacrifice:
            ShowSacrificeModeHUD();
            break;
        case GameMode::Feed:
        case GameMode::CocktailServed:
            ClearHUDForFarmShow();
            break;
        case GameMode::BellyDance:
            ShowBellyDanceModeHUD();
            break;
    }
    // None of the branches above puts the multiplier away, so it is hidden here, whichever mode
    // follows spawning.
    if (previous == GameMode::Spawn) {
        HideHUDElement(hud_.HUDSpawnMultiplierBack);
        HideHUDElement(hud_.HUDSpawnMultiplierFront);
        for (engine::Label* label : hud_.HUDSpawnMultiplierLabels) HideHUDElement(label);
    }
}

// Used by spawn mode and the belly dance. ShowNormalModeHUD sets the hint up again afterwards if
// its reading time, which UpdateTutorial counts only on the plain farm, had not run out.
void MainLayer::StepTutorialAside() {
    // After the tutorial nothing of it is left to put aside.
    if (state_.tutorial.CurrentTutorialStep == TutorialStep::Done) return;
    HideTutorialHand();
    HideTutorialMessage();
    HideTutorialProgress();
}

void MainLayer::HidePetAndCornButtons() {
    for (engine::Node* node :
         hud::NodeList{scene_.PetQuestionIcon, scene_.PetReadyGlow, scene_.PetReadyGlow2, scene_.CornInfoButton})
        HideHUDElement(node);
}

// A hidden stand comes back through UpdatePopcornStand, which spawns it in normal mode only.
void MainLayer::HidePopcornStand() {
    if (popcornStand_) popcornStand_->Hide(false);
}

// False when there is no dancer. While true it keeps the popcorn stand from spawning and, after a
// dance, holds back the normal buttons and the tutorial hint.
bool MainLayer::DancerHasStackToCollect() const { return bellyDancer_ && bellyDancer_->CanCollectVirusesFromStack(); }

// Nearly every button is either shown or explicitly hidden, so a call also corrects a button left
// over from an earlier state.
void MainLayer::ShowNormalModeButtons() {
    const hud::Layout L = GetLayout();
    const float top = L.H - hud::kButtonFromEdge * L.s - L.dY;
    const float bottom = hud::kButtonFromEdge * L.s + L.dY;
    // Before its step the tutorial keeps a button away, also after a restart.
    if (IsHUDMenuAllowed())
        ShowHUDElement(hud_.HUDMenuButton, top, true, false);
    else
        HideHUDElement(hud_.HUDMenuButton);
    // HideNormalModeButtons hides the badge without touching this flag, so the badge returns with
    // the menu button.
    if (hudMenuWarnShown_) {
        // The offset from the top edge scales with s, and dY pushes it further in. With H = 2000,
        // s = 2 and dY = 30 the badge sits at 2000 - 100 - 30 = 1870.
        ShowHUDElement(hud_.HUDMenuWarnSquare, L.H - 50 * L.s - L.dY, true, false);
        ShowHUDElement(hud_.HUDMenuWarnLabel, L.H - 50 * L.s - L.dY, true, false);
    }
    // Spawning and extracting need both the first plot and the tutorial's permission; the
    // sacrifice button further down depends on its plot alone.
    const bool firstPlotBought = IsZombiePlotBought(0);
    if (firstPlotBought && IsHUDSpawnAllowed())
        ShowHUDElement(hud_.HUDSpawnButton, bottom, true, false);
    else
        HideHUDElement(hud_.HUDSpawnButton);
    if (firstPlotBought && IsHUDExtractAllowed())
        ShowHUDElement(hud_.HUDExtractButton, bottom, true, false);
    else
        HideHUDElement(hud_.HUDExtractButton);
    ShowHUDNextCommandoAttack();
    if (IsHUDMultiplayerAllowed())
        ShowHUDMultiplayer();
    else
        HideHUDMultiplayer();
    if (IsZombiePlotBought(economy::kSacrificePlot))
        ShowHUDElement(hud_.HUDSacrificeButton, bottom, true, false);
    else
        HideHUDElement(hud_.HUDSacrificeButton);
}

// Covers the time skip too, which ShowNormalModeHUD shows itself. The multiplayer part is not
// included, so callers hide it separately.
void MainLayer::HideNormalModeButtons() {
    for (engine::Node* node :
         hud::NodeList{hud_.HUDMenuButton, hud_.HUDMenuWarnSquare, hud_.HUDMenuWarnLabel, hud_.HUDSpawnButton,
                       hud_.HUDExtractButton, hud_.HUDSacrificeButton, hud_.HUDNextCommandoAttack,
                       hud_.HUDNextCommandoAttackLabel, hud_.HUDTimeSkip})
        HideHUDElement(node);
}

void MainLayer::ShowNormalModeHUD(GameMode previous) {
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    const hud::Layout L = GetLayout();
    ShowStatsPanel(true);
    hud_.LevelUpMenu->SetVisible(false);
    UpdateHUDVirusesPerSecChangeState(true);
    ShowReviveMenuIfNeeded();

    // A dance that ended with viruses still on the dancer's stack keeps the farm clear until they are collected.
    const bool danceLeftovers = previous == GameMode::BellyDance && DancerHasStackToCollect();
    // With leftovers the buttons stay as the dance's HUD left them, hidden. A later call that
    // finds the stack empty passes this check and brings them back. Everything after this block
    // runs in both cases.
    if (!danceLeftovers) {
        ShowStatsButtons(IsHUDLinksAllowed());
        ShowNormalModeButtons();
        HideHUDElement(hud_.HUDCloseButton);
        HideHUDElement(hud_.HUDRankUpButton);
        HideHUDElement(hud_.HUDInfectionMapButton);
        if (HasTimeSkipWithVideoAd(false))
            ShowHUDElement(hud_.HUDTimeSkip, L.H / 2 + 444 * L.s, true, false);
        else
            HideHUDElement(hud_.HUDTimeSkip);
        HideMessage();
    }

    if (cellsExtractor_) cellsExtractor_->Hide();
    // The stand is placed once the first plot has zombies; the loop brings it out from then on.
    if (popcornStand_ && popcornStand_->GetState() == PopcornStandState::NotPlaced && GetZombiePlotZombieCount(0) > 0)
        popcornStand_->Hide(true);
    // This must precede the next check, which reads whether the pet icon is visible.
    ShowPetAndCornCorners();
    // Undoes what ShowExtractModeHUD did to the icon: its picture and the two glows.
    if (previous == GameMode::Extract && scene_.PetQuestionIcon->IsVisible()) {
        scene_.PetQuestionIcon->SetPicture("hud_icon_questionmark.png");
        scene_.PetReadyGlow->SetVisible(false);
        scene_.PetReadyGlow2->SetVisible(false);
    }

    if (step == TutorialStep::SpawnMoreZombies) {
        // One zombie on plot 0 points the hand at the spawn button, two or more complete the step,
        // and none does neither.
        if (GetZombiePlotZombieCount(0) == 1)
            ShowTutorialHand({hud_.HUDSpawnButton->GetPosition().x + 40 * L.s, 150 * L.s}, false);
        else if (GetZombiePlotZombieCount(0) > 1)
            model_->CompleteTutorialStep(TutorialStep::SpawnMoreZombies);
    }
    if (step == TutorialStep::ServePopcorn && GetTutorialHand()) GetTutorialHand()->SetVisible(true);

    // Only spawning and a fully collected dance qualify, the two modes that put the tutorial
    // aside. After a dance with leftovers the hint waits as well.
    const bool hintAgain =
        step != TutorialStep::Done && state_.tutorial.TutorialMessageTime < kTutorialMessageReadSeconds &&
        (previous == GameMode::Spawn || (previous == GameMode::BellyDance && !DancerHasStackToCollect()));
    // The progress check reads the step afresh, since CompleteTutorialStep above may have moved it
    // on from the local copy.
    if (hintAgain)
        SetupTutorialStep(false, true);
    else if (HasTutorialStepProgressInfo(state_.tutorial.CurrentTutorialStep))
        ShowTutorialProgress();
}

void MainLayer::ShowSpawnModeHUD() {
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    const hud::Layout L = GetLayout();
    hud_.LevelUpMenu->SetVisible(true);
    hud_.ReviveMenu->SetVisible(false);
    // A bought plot without zombies gets no level-up button.
    for (int plot = 0; plot < kPlotCount; ++plot)
        hud_.LevelUpButtons[plot]->SetVisible(IsZombiePlotBought(plot) && GetZombiePlotZombieCount(plot) > 0);
    UpdateSpawnPriceInfo(-1);
    ShowMessage("SPAWN MODE", "Spawn zombies to increase production!", "", 0.0f);
    HidePopcornStand();
    HideHUDMultiplayer();
    HideNormalModeButtons();
    ShowHUDElement(hud_.HUDCloseButton, 130 * L.s + L.dY, true, false);
    // This has to come before the hand is shown for SpawnMoreZombies, or it would hide that hand
    // again.
    StepTutorialAside();
    if (step == TutorialStep::SpawnMoreZombies)
        ShowTutorialHand(L.Offset(hud_.LevelUpButtons[0]->GetPosition(), 80, 10), false);
    // Relies on the order of the tutorial step values: earlier steps spawn without seeing the
    // multiplier.
    if (step >= TutorialStep::UnlockSecondPlot) {
        for (engine::Node* node : hud::NodeList{hud_.HUDSpawnMultiplierBack, hud_.HUDSpawnMultiplierFront})
            node->SetVisible(true);
        for (engine::Label* label : hud_.HUDSpawnMultiplierLabels) label->SetVisible(true);
        UpdateHUDSpawnMod();
    }
}

// Does not use ClearHUDForFarmShow, because that would also hide the pet icon, which serves here
// as the button for feeding a pet to the zombies.
void MainLayer::ShowExtractModeHUD() {
    const hud::Layout L = GetLayout();
    ShowMessage("EXTRACT MODE",
                "Extract infectious cells from zombies and infect the world! Feed your zombies with pets to get "
                "bonus cells!",
                "", 0.0f);
    hud_.ReviveMenu->SetVisible(false);
    if (cellsExtractor_) cellsExtractor_->Show();
    HidePopcornStand();
    ShowStatsButtons(false);
    if (scene_.PetQuestionIcon->IsVisible()) {
        scene_.PetQuestionIcon->SetPicture("hud_icon_serve_pet.png");
        // A pet grown at least once glows as the zombies' next meal.
        const bool grown = state_.feeding.PetFedLevel > 0;
        scene_.PetReadyGlow->SetVisible(grown);
        scene_.PetReadyGlow2->SetVisible(grown);
    }
    // Only the progress is hidden. The hand and the message are left alone, and ShowNormalModeHUD
    // does not set the hint up again after extracting.
    HideTutorialProgress();
    HideHUDMultiplayer();
    HideNormalModeButtons();
    ShowHUDElement(hud_.HUDRankUpButton, L.H - hud::kButtonFromEdge * L.s - L.dY, true, false);
    ShowHUDElement(hud_.HUDInfectionMapButton, L.H - hud::kButtonFromEdge * L.s - L.dY, true, false);
    ShowHUDElement(hud_.HUDCloseButton, 130 * L.s + L.dY, true, false);
}

// The common base of the modes that play out on the farm itself. It only hides, so callers run it
// first and then show their own elements. The stats panel is left to the caller.
void MainLayer::ClearHUDForFarmShow() {
    hud_.ReviveMenu->SetVisible(false);
    ShowStatsButtons(false);
    HidePetAndCornButtons();
    HideHUDMultiplayer();
    HideNormalModeButtons();
    HidePopcornStand();
}

void MainLayer::ShowSacrificeModeHUD() {
    ClearHUDForFarmShow();
    // Unlike the other farm shows, the sacrifice removes the stats panel too; ShowNormalModeHUD
    // puts it back.
    ShowStatsPanel(false);
    HideHUDElement(hud_.HUDVirusesPerSecArrow);
    hud_.HUDSacrificeHintBack->SetVisible(true);
    hud_.HUDSacrificeHintLabel->SetVisible(true);
    Pulse(hud_.HUDSacrificeHintLabel);
    // A video time skip offered before the sacrifice would pay the farm that is gone.
    state_.timers.TimeSkipWithVideoAdStartTime = 0.0;
}

void MainLayer::ShowBellyDanceModeHUD() {
    ClearHUDForFarmShow();
    hud_.HUDCollectBonusFrame->SetVisible(true);
    hud_.HUDCollectBonusBar->SetVisible(true);
    hud_.HUDCollectBonusLabel->SetVisible(true);
    hud_.HUDCollectBonusLabel->SetString("Collect quickly for X4 viruses!");
    // The rect is a local copy, so the new width takes effect only through SetTextureRect. Each
    // dance thus starts with a full bar, whatever width it had before.
    engine::Rect bar = hud_.HUDCollectBonusBar->GetTextureRect();
    bar.size.width = hud::kCollectBonusBarWidth * GetLayout().s;
    hud_.HUDCollectBonusBar->SetTextureRect(bar);
    Pulse(hud_.HUDCollectBonusLabel);
    StepTutorialAside();
}
