// Touches on the farm itself: a touch and the swipe that follows collect the plots under the finger, each
// once as it is entered, behind a white streak; short taps open the farm's attractions.
#include <cmath>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/choose_zombie_layer.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/motion_streak.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr float kStreakFade = 0.4f;
constexpr float kStreakMinSegment = 2.0f;
constexpr float kStreakWidth = 20.0f;
constexpr int kZStreak = 83;
// Shorter than this, or without a move, a touch is a tap.
constexpr float kTapLength = 24.0f;
// At these steps the tutorial wants a zombie spawned, not a collect.
bool TutorialWantsSpawn(TutorialStep step) {
    return step == TutorialStep::SpawnMoreZombies || step == TutorialStep::SpawnOnSecondPlot;
}
// Every tenth collect pays a point of score.
constexpr int kCollectsPerScorePoint = 10;
// A corn thrown: the stack squashes and springs back.
constexpr float kCornSquash = 0.8f;
constexpr float kCornSpringBack = 0.5f;
// Half the width of a button of the spawn amount panel.
constexpr float kSpawnAmountButtonHalfWidth = 47.0f;

}  // namespace

bool MainLayer::onTouchBegan(const engine::Touch& touch) {
    touchMoved_ = false;
    // The touch that closed a dialog is not the farm's, even when the close opened another dialog.
    if (state_.session.IgnoreNextTouch) {
        state_.session.IgnoreNextTouch = false;
        return false;
    }
    if (IsOverlayVisible()) return false;
    if (MenuLayer::onTouchBegan(touch)) return true;
    swipePlot_ = -1;
    swipeCommando_ = -1;
    const engine::Vec2 point = touch.GetLocation();
    switch (GetGameMode()) {
        case GameMode::Normal:
            // A plot for sale opens the picker, and the cat is not asked.
            if (!TouchBeganInNormalMode(point)) return true;
            break;
        case GameMode::BellyDance:
            CollectVirusesBelowPoint(point);
            CreateSwipeEffect(point);
            break;
        case GameMode::Sacrifice:
            SacrificeZombieHeadsBelowPoint(point);
            CreateSwipeEffect(point);
            break;
        case GameMode::Feed:
            CreateSwipeEffect(point);
            OnFeedTouchBegan(point);
            break;
        case GameMode::Spawn:
            ChooseSpawnAmountAt(point);
            break;
        case GameMode::Extract:
            // The extractor's video offer speeds the extraction up.
            if (cellsExtractor_ && cellsExtractor_->HandleTouch(point)) RequestMainVideo(VideoPurpose::CellsExtraction);
            break;
        default:
            break;
    }
    OnVisitorsTouchBegan(point);
    return true;
}

bool MainLayer::TouchBeganInNormalMode(engine::Vec2 point) {
    // Her stack waits under its hint: the touch collects, and goes on to the cat.
    if (DancerHasStackToCollect()) {
        CollectVirusesBelowPoint(point);
        CreateSwipeEffect(point);
        return true;
    }
    for (int index = 0; index < kPlotCount; ++index) {
        const ZombiePlot* plot = GetZombiePlot(index);
        if (!plot || plot->GetState() != ZombiePlotState::ForSale || !plot->IsPointInside(point, false)) continue;
        MenuScene* scene = Manager().GetMenuScene();
        if (auto* picker = dynamic_cast<ChooseZombieLayer*>(scene->GetMenuLayer(MENU_CHOOSE_ZOMBIE)))
            picker->SetupForPlot(index);
        ShowOverlayMenu(MENU_CHOOSE_ZOMBIE, -1, -1);
        PlaySound("tap_tab");
        return false;
    }
    if (popcornStand_ && popcornStand_->CanActivateOrExtend() && popcornStand_->IsPointInside(point)) {
        if (state_.tutorial.CurrentTutorialStep == TutorialStep::ServePopcorn) HideTutorialHand();
        ShowOverlayMenu(MENU_POPCORN, -1, -1);
        PlaySound("tap_tab");
        return true;
    }
    if (OnBellyDancerTouched(point)) return false;
    for (int index = 0; index < kPlotCount; ++index) {
        const ZombiePlot* plot = GetZombiePlot(index);
        // The war points are paid when the finger lifts.
        if (plot && !plot->IsWarPointsStackEmpty() && plot->IsWarPointsTouch(point)) return true;
    }
    CollectVirusesBelowPoint(point);
    PunchCommandosBelowPoint(point);
    CreateSwipeEffect(point);
    OnTimeSkipTouched(point);
    return true;
}

void MainLayer::ChooseSpawnAmountAt(engine::Vec2 point) {
    const engine::Sprite* panel = hud_.HUDSpawnMultiplierBack;
    if (!panel || !Manager().IsPointInSprite(point, panel, true, true)) return;
    const float halfButton = kSpawnAmountButtonHalfWidth * GetLayout().s;
    auto choice = state_.session.SpawnMultiplierIndex;
    // A later button wins where two would take the point.
    for (std::size_t k = 0; k < hud_.HUDSpawnMultiplierLabels.size(); ++k) {
        const engine::Label* button = hud_.HUDSpawnMultiplierLabels[k];
        if (button && std::abs(point.x - button->GetPosition().x) <= halfButton)
            choice = static_cast<SpawnMultiplier>(k);
    }
    if (choice == state_.session.SpawnMultiplierIndex) return;
    state_.session.SpawnMultiplierIndex = choice;
    UpdateHUDSpawnMod();
    UpdateSpawnPriceInfo(-1);
    PlaySound("tap_hud");
}

void MainLayer::onTouchMoved(const engine::Touch& touch) {
    MenuLayer::onTouchMoved(touch);
    touchMoved_ = true;
    // With a dialog up, only a gift hold or a ham slice could still be ended by this touch.
    if (IsOverlayVisible() || !swipeStreak_) return;
    const engine::Vec2 point = touch.GetLocation();
    swipeStreak_->SetPosition(point);
    switch (GetGameMode()) {
        case GameMode::Normal:
            CollectVirusesBelowPoint(point);
            PunchCommandosBelowPoint(point);
            break;
        case GameMode::BellyDance:
            CollectVirusesBelowPoint(point);
            break;
        case GameMode::Sacrifice:
            SacrificeZombieHeadsBelowPoint(point);
            break;
        case GameMode::Feed:
            OnFeedTouchMoved(point);
            break;
        default:
            break;
    }
    OnVisitorsTouchMoved(point);
}

void MainLayer::onTouchEnded(const engine::Touch& touch) {
    MenuLayer::onTouchEnded(touch);
    swipePlot_ = -1;
    OnVisitorsTouchEnded();
    // A lifted finger ends every ham's slice, also under a dialog; nothing else answers there.
    if (GetGameMode() == GameMode::Feed) OnFeedTouchEnded();
    if (IsOverlayVisible()) return;
    const engine::Vec2 point = touch.GetLocation();
    const bool tap = !touchMoved_ || (point - touch.GetStartLocation()).Length() < kTapLength;
    const GameMode mode = GetGameMode();
    // In the dance the cat sits at home and scores for every tap.
    if (tap && mode == GameMode::BellyDance) OnResidentCatTapped(point);
    if (!tap || (mode != GameMode::Normal && mode != GameMode::Extract)) return;
    for (int index = 0; index < kPlotCount; ++index) {
        ZombiePlot* plot = GetZombiePlot(index);
        if (plot && !plot->IsWarPointsStackEmpty() && plot->IsWarPointsTouch(point)) {
            plot->CollectWarPoints();
            break;
        }
    }
    if (OnPetAndCornTapped(point, mode)) return;
    if (OnVisitorsTapped(point)) return;
    OnMiniGameTapped(point);
}

bool MainLayer::OnPetAndCornTapped(engine::Vec2 point, GameMode mode) {
    GameManager& manager = Manager();
    if (engine::Sprite* corn = scene_.CornSprite; corn && manager.IsPointInSprite(point, corn, true, false)) {
        Feeding& feeding = state_.feeding;
        if (feeding.Corn > 0 && pet_ && pet_->IsVisible() && pet_->CanFeed()) {
            --feeding.Corn;
            UpdateCornLabel();
            SpawnFeedCorn();
            corn->StopAllActions();
            corn->SetScale(kCornSquash);
            corn->Run(engine::EaseBackOut(engine::ScaleTo(kCornSpringBack, 1.0f)));
            PlaySound("tap_corn");
        } else {
            ShowOverlayMenu(MENU_CORN, -1, -1);
            PlaySound("disabled");
        }
        return true;
    }
    if (engine::Sprite* pen = scene_.PetSilhouette; pen && manager.IsPointInSprite(point, pen, true, false)) {
        if (IsAPetUnlocked())
            ShowOverlayMenu(MENU_CHOOSE_PET, -1, -1);
        else
            ShowMainMenu(MAIN_MENU_TAB_PETS);
        PlaySound("tap_tab");
        return true;
    }
    if (pet_ && pet_->IsVisible() && pet_->IsPointInside(point)) {
        ShowOverlayMenu(mode == GameMode::Extract ? MENU_PET2 : MENU_PET, -1, -1);
        pet_->RunTapAction();
        pet_->PlayVoiceSound();
        return true;
    }
    return false;
}

void MainLayer::SacrificeZombieHeadsBelowPoint(engine::Vec2 point) {
    const int plot = GetZombiePlotBelowPoint(point);
    if (plot != -1 && plot != swipePlot_ && GetZombiePlot(plot)->GetNumberOfZombies() > 0)
        GetZombiePlot(plot)->Sacrifice();
    swipePlot_ = plot;
}

void MainLayer::CollectVirusesBelowPoint(engine::Vec2 point) {
    const int plot = GetZombiePlotBelowPoint(point);
    if (plot == -1) {
        swipePlot_ = -1;
    } else if (plot != swipePlot_) {
        ZombiePlot& zombiePlot = *GetZombiePlot(plot);
        const bool hasZombies = zombiePlot.GetNumberOfZombies() > 0;
        if (!zombiePlot.IsVirusStackEmpty() && hasZombies) {
            if (TutorialWantsSpawn(state_.tutorial.CurrentTutorialStep))
                PlaySound("disabled");
            else
                CollectFromPlot(plot);
        }
        // Read after the collect, which may have moved the tutorial on to a step that waits for spawning.
        const bool waitsForSpawn = TutorialWantsSpawn(state_.tutorial.CurrentTutorialStep);
        if (!zombiePlot.IsActivated() && hasZombies && !waitsForSpawn) zombiePlot.Activate();
        swipePlot_ = plot;
    }
    if (DancerHasStackToCollect() && IsPointOnDancerCollectHint(point)) CollectBellyDancerStack();
}

void MainLayer::CreateSwipeEffect(engine::Vec2 point) {
    if (swipeStreak_) swipeStreak_->RemoveFromParent();
    auto streak = engine::MotionStreak::Create(kStreakFade, kStreakMinSegment, kStreakWidth, engine::Color3B::White(),
                                               "streak.png");
    // The ribbon starts under the finger, not at the layer's corner.
    streak->SetPosition(point);
    swipeStreak_ = Add(std::move(streak), kZStreak);
}

void MainLayer::CollectFromPlot(int plot) {
    GetZombiePlot(plot)->CollectViruses();
    Progress& progress = state_.progress;
    // Each collect adds to a batch of level stars (two in the dance); a full batch flies to the HUD.
    progress.PlayerLevelCollectStarsFromPlot = plot;
    progress.PlayerLevelCollectStarsStackCur += GetGameMode() == GameMode::BellyDance ? 2 : 1;
    if (progress.PlayerLevelCollectStarsStackCur >= progress.PlayerLevelCollectStarsStackMax) {
        if (progress.PlayerLevelCollectStarsRemaining == 0) starCollectTimer_ = 0.0f;
        progress.PlayerLevelCollectStarsRemaining += progress.PlayerLevelCollectStarsStackCur;
        progress.PlayerLevelCollectStarsStackCur = 0;
        progress.PlayerLevelCollectStarsStackMax = 10 + 2 * (engine::Random::Next() % 4);
    }
    if (++progress.ScoreCalcCollectVirusCounter >= kCollectsPerScorePoint) {
        progress.ScoreCalcCollectVirusCounter = 0;
        AddScore(1, false);
    }
    PlaySound("collect_virus");
}

int MainLayer::GetZombiePlotBelowPoint(engine::Vec2 point) const {
    for (int index = 0; index < kPlotCount; ++index) {
        const ZombiePlot* plot = GetZombiePlot(index);
        if (plot && plot->IsPointInside(point, true)) return index;
    }
    return -1;
}
