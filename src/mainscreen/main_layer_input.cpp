// Touches on the farm itself: a touch and the swipe that follows collect the plots under the finger, each
// once as it is entered, behind a white streak; short taps open the farm's attractions.
#include "engine/motion_streak.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr float kStreakFade = 0.4f;
constexpr float kStreakMinSegment = 2.0f;
constexpr float kStreakWidth = 20.0f;
constexpr int kZStreak = 83;
// Shorter than this, or without a move, a touch is a tap.
constexpr float kTapLength = 24.0f;
// At these steps the tutorial wants a zombie spawned, not a collect.
constexpr int kStepSpawnMore = 3;
constexpr int kStepChoosePlot1 = 5;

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
    const engine::Vec2 point = touch.GetLocation();
    switch (GetGameMode()) {
        case GameMode::Normal:
            TouchBeganInNormalMode(point);
            break;
        case GameMode::BellyDance:
            CollectVirusesBelowPoint(point);
            CreateSwipeEffect(point);
            break;
        case GameMode::Sacrifice:
        case GameMode::Feed:
            // TODO(sacrifice, feeding): the swipe sacrifices zombies, or slices hams.
            CreateSwipeEffect(point);
            break;
        default:
            // TODO(spawn, extract): the spawn amount panel and the cells extractor take the touch.
            break;
    }
    // TODO(cats): a touch on the cat with a gift begins to collect it.
    return true;
}

void MainLayer::TouchBeganInNormalMode(engine::Vec2 point) {
    // TODO(visitors): the belly dancer's stack, a plot for sale, the popcorn stand, the dancer and the war
    // points come first; commandos are punched along the swipe; the time-skip video button.
    CollectVirusesBelowPoint(point);
    CreateSwipeEffect(point);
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
        case GameMode::BellyDance:
            CollectVirusesBelowPoint(point);
            break;
        default:
            // TODO(sacrifice, feeding): sacrifice along the swipe, slice the hams.
            break;
    }
    // TODO(cats): a finger that leaves the cat ends the gift hold.
}

void MainLayer::onTouchEnded(const engine::Touch& touch) {
    MenuLayer::onTouchEnded(touch);
    swipePlot_ = -1;
    if (IsOverlayVisible()) {
        // TODO(cats, feeding): end the gift hold and the ham slices; nothing else answers under a dialog.
        return;
    }
    const float length = (touch.GetLocation() - touch.GetStartLocation()).Length();
    const bool tap = !touchMoved_ || length < kTapLength;
    // TODO(visitors): a tap collects war points and opens the corn, the pet pen, the pet, the cat, the wheel,
    // the cinema, the arcade and the cocktail bar.
    (void)tap;
}

void MainLayer::CollectVirusesBelowPoint(engine::Vec2 point) {
    const int plot = GetZombiePlotBelowPoint(point);
    if (plot == -1) {
        swipePlot_ = -1;
    } else if (plot != swipePlot_) {
        const int step = state_.tutorial.CurrentTutorialStep;
        const bool tutorialWantsSpawn = step == kStepSpawnMore || step == kStepChoosePlot1;
        // TODO(plots): a full stack with zombies is collected (ZombiePlot::CollectViruses), stars and the tenth
        // collect's score point are counted and "collect_virus" plays, or "disabled" while the tutorial wants a
        // spawn; an idle plot with zombies starts its cycle.
        (void)tutorialWantsSpawn;
        swipePlot_ = plot;
    }
    // TODO(belly dance): her stack is collected under its hint.
}

void MainLayer::CreateSwipeEffect(engine::Vec2 point) {
    if (swipeStreak_) swipeStreak_->RemoveFromParent();
    auto streak = engine::MotionStreak::Create(kStreakFade, kStreakMinSegment, kStreakWidth, engine::Color3B::White(),
                                               "streak.png");
    // The ribbon starts under the finger, not at the layer's corner.
    streak->SetPosition(point);
    swipeStreak_ = Add(std::move(streak), kZStreak);
}

// TODO(plots): the first plot whose sprite or figure holds the point (ZombiePlot::IsPointInside(p, true)).
int MainLayer::GetZombiePlotBelowPoint(engine::Vec2) const { return -1; }
