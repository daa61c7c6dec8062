// Feeding the zombies: the ham-slicing mode, insta feeding, and the corn that grows for the pet.
#include <cmath>
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "features/feeding/corn_layer.h"
#include "features/feeding/ham.h"
#include "mainscreen/farm_sounds.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

// Runs a feeding round and the farm's display of corn. StartFeed resets the round, UpdateFeedMode
// throws hams on a timer, and touch moves are tested against the hams in flight; a slice reports
// to OnHamSliced for the combo, and a ham piece reaches the zombies through Feed. EndFeed restores
// the normal mode once the throws are used up and no ham or piece is left in the air. Flying
// objects come from the pools in sideFeatures_, and without those the spawning methods do nothing.
// Fed level and corn stock belong to the model, which this code only calls and displays.
constexpr int kHamsPerFeed = 10;
constexpr float kFirstHamAfter = 0.5f;
constexpr float kHamEvery = 2.0f;
constexpr float kHamSpread = 0.5f;
constexpr int kHamZ = 79;
constexpr int kFeedCornZ = 67;
constexpr float kFeedCornLandsAbove = 70.0f;
constexpr int kHamPieceZ = 80;
constexpr int kComboScore = 20;
constexpr double kEatSoundEvery = 1.0;
constexpr float kFedIconPop = 1.2f;
constexpr float kFedIconPopSeconds = 0.5f;
constexpr float kElasticPeriod = 0.3f;
// Moves of 5 units or less are no swipe steps.
constexpr float kSwipeStepSquared = 25.0f;
// The corn bar's full width, and the plate around the count.
constexpr float kCornBarWidth = 122.0f;
constexpr float kCornPlateMargin = 16.0f;
constexpr float kCornPlateTrim = 4.0f;

}  // namespace

void MainLayer::StartFeed() {
    SetGameMode(GameMode::Feed);
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->StartFeed();
    // All four values carry over from the previous round, so each is reset: a leftover hamsThrown_
    // of 10 would end the new round on its first update.
    hamsThrown_ = 0;
    hamsSliced_ = 0;
    nextHamTimer_ = kFirstHamAfter;
    hamCombo_ = 0;
}

void MainLayer::UpdateFeedMode(float dt) {
    if (hamsThrown_ >= kHamsPerFeed) {
        // Crumbs are not waited for.
        const bool flying =
            sideFeatures_ && (sideFeatures_->hams.ActiveCount() > 0 || sideFeatures_->hamPieces.ActiveCount() > 0);
        // Ending waits for the pieces because they still feed when they land, and for whole hams
        // because they can still be sliced.
        if (!flying) EndFeed();
        return;
    }
    nextHamTimer_ -= dt;
    if (nextHamTimer_ > 0.0f) return;
    // Full zombies get no more hams; the pieces still in the air land all the same.
    if (state_.feeding.ZombiesFedLevel >= 1.0) {
        // Using up the count sends the next update into the ending branch above, so a round cut
        // short by full zombies ends the same way as a complete one.
        hamsThrown_ = kHamsPerFeed;
        return;
    }
    // Hams are numbered from 0 to 9 in throwing order, and the combo relies on neighbours
    // differing by exactly one. The count rises even when the pool has no ham to give, so the
    // round still reaches its end.
    SpawnHam(hamsThrown_);
    ++hamsThrown_;
    nextHamTimer_ = kHamEvery + kHamSpread * static_cast<float>(engine::Random::Unit());
}

void MainLayer::EndFeed() {
    SetGameMode(GameMode::Normal);
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->EndFeed();
    // Counts once for a round with at least one sliced ham, however many were sliced.
    if (hamsSliced_ > 0) model_->IncrementAchievement(ACHIEVEMENT_FEED_ZOMBIES, std::uint64_t{1});
}

int MainLayer::GetInstaFeedPrice() const { return model_->GetInstaFeedPrice(); }

void MainLayer::InstaFeed(bool pay) {
    if (model_->InstaFeed(pay)) farm_sounds::PlayFullBelly();
    // Runs whether or not the model fed the zombies. Stopping a pop halfway would leave the icon
    // enlarged, hence the scale is set back by hand.
    if (hud_.HUDFedLevelIcon) {
        hud_.HUDFedLevelIcon->StopAllActions();
        hud_.HUDFedLevelIcon->SetScale(1.0f);
    }
}

int MainLayer::GetCornOnStackMax() const { return model_->GetCornOnStackMax(); }

double MainLayer::GetCornProduceTime() const { return model_->GetCornProduceTime(); }

void MainLayer::UpdateCorn(double seconds) {
    // One step can grow several corns. The open corn dialog is told of each separately, while the
    // label needs a single refresh.
    if (const int grown = model_->UpdateCorn(seconds); grown > 0) {
        UpdateCornLabel();
        if (MenuScene* scene = Manager().GetMenuScene())
            if (auto* corn = dynamic_cast<CornLayer*>(scene->GetMenuLayer(MENU_CORN)); corn && corn->IsVisible())
                for (int i = 0; i < grown; ++i) corn->OnCornAcquired({0.0f, 0.0f});
    }
    const Feeding& feeding = state_.feeding;
    const int capacity = GetCornOnStackMax();
    const double cornTime = GetCornProduceTime();
    // The bar fills towards the next corn while the stack has room.
    if (!IsCornAllowed() || !scene_.CornBarFill) return;
    const bool growing = feeding.Corn < capacity;
    scene_.CornBarBack->SetVisible(growing);
    scene_.CornBarFill->SetVisible(growing);
    engine::Rect fill = scene_.CornBarFill->GetTextureRect();
    // Whole units only: at scale 1, a corn one third grown gives 122 / 3 = 40.67, cut to 40.
    // Truncation also makes the exact comparison below useful, since the texture rectangle is left
    // alone until the bar gains a full unit.
    const float width = std::trunc(S() * kCornBarWidth * static_cast<float>(feeding.CornProduceProgress / cornTime));
    if (fill.size.width == width) return;
    fill.size.width = width;
    scene_.CornBarFill->SetTextureRect(fill);
}

void MainLayer::UpdateCornLabel() {
    engine::Label* label = scene_.CornCountLabel;
    if (!label) return;
    label->SetString(std::to_string(state_.feeding.Corn));
    // The dark plate behind the count follows its width.
    const float s = S();
    // Measured after SetString, as the size depends on the new digits.
    const engine::Size size = label->GetContentSize();
    const float scale = label->GetScale();
    engine::Rect plate = scene_.CornCountBack->GetTextureRect();
    // With s = 2, a label scale of 0.5 and a text of 30 by 20, the plate becomes 30 + 32 = 62 wide
    // and 20 - 8 = 12 high.
    plate.size = {size.width * scale * s + kCornPlateMargin * s, size.height * scale * s - kCornPlateTrim * s};
    scene_.CornCountBack->SetTextureRect(plate);
}

void MainLayer::AcquireCorn() {
    model_->AcquireCorn();
    UpdateCornLabel();
}

void MainLayer::SpawnFeedCorn() {
    if (!sideFeatures_ || !scene_.CornSprite) return;
    if (FeedCorn* corn = sideFeatures_->feedCorn.Take()) {
        const engine::Vec2 stack = scene_.CornSprite->GetPosition();
        // The landing height is measured from the stack's own position, 70 scaled units above it.
        corn->Setup(stack.y + kFeedCornLandsAbove * S(), *this);
        corn->SetPosition(stack, false);
        AddChild(corn->shared_from_this(), kFeedCornZ);
    }
}

void MainLayer::SpawnHam(int sequence) {
    if (!sideFeatures_) return;
    if (Ham* ham = sideFeatures_->hams.Take()) {
        ham->Setup(sequence);
        AddChild(ham->shared_from_this(), kHamZ);
    }
}

void MainLayer::SpawnHamPiece(engine::Vec2 point, float side, int sequence) {
    if (!sideFeatures_) return;
    if (HamPiece* piece = sideFeatures_->hamPieces.Take()) {
        piece->Setup(point, side, sequence);
        AddChild(piece->shared_from_this(), kHamPieceZ);
    }
}

void MainLayer::SpawnHamDrop(engine::Vec2 point, engine::Vec2 direction) {
    if (!sideFeatures_) return;
    if (HamDrop* crumb = sideFeatures_->hamDrops.Take()) {
        crumb->Setup(point, direction);
        AddChild(crumb->shared_from_this(), kHamPieceZ);
    }
}

// A combo grows when a ham is sliced while both halves of the one thrown just before it are still
// active. Three such slices in a row pay 20, 40 and 60 points. If the previous ham was missed, or
// one of its halves is gone, the combo returns to 0. Ham 0 has no predecessor and skips the test.
void MainLayer::OnHamSliced(Ham* ham) {
    if (ham->GetSequence() >= 1 && sideFeatures_) {
        int halvesOfTheHamBefore = 0;
        sideFeatures_->hamPieces.ForEachActive([&](HamPiece& piece) {
            if (piece.GetSequence() == ham->GetSequence() - 1) ++halvesOfTheHamBefore;
        });
        if (halvesOfTheHamBefore == 2) {
            ++hamCombo_;
            const int bonus = kComboScore * hamCombo_;
            AddScore(bonus, false);
            SpawnItemCollect(this, ham->GetPosition(), "+" + std::to_string(bonus), "icon_war_point.png");
        } else {
            hamCombo_ = 0;
        }
    }
    ++hamsSliced_;
    PlaySound("slice_ham");
}

void MainLayer::Feed(HamPiece*) {
    // The level is read before the model adds this piece, so the piece that fills the zombies
    // still makes the icon pop.
    if (state_.feeding.ZombiesFedLevel < 1.0 && hud_.HUDFedLevelIcon) {
        hud_.HUDFedLevelIcon->StopAllActions();
        hud_.HUDFedLevelIcon->SetScale(kFedIconPop);
        hud_.HUDFedLevelIcon->Run(engine::EaseElasticOut(engine::ScaleTo(kFedIconPopSeconds, 1.0f), kElasticPeriod));
    }
    model_->FeedHamPiece();
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->Feed();
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    // Pieces can land close together, so the sound is held to one per second: after a sound at
    // 100.0, a piece at 100.4 is silent and one at 101.1 is heard. Feeding itself is not limited.
    if (now > lastEatSoundTime_ + kEatSoundEvery) {
        lastEatSoundTime_ = now;
        farm_sounds::Play(farm_sounds::kZombieEat);
    }
}

void MainLayer::OnFeedTouchBegan(engine::Vec2 point) {
    // The touch handler has started the swipe's streak; the slice starts here.
    swipeStart_ = swipePrevious_ = point;
}

void MainLayer::OnFeedTouchMoved(engine::Vec2 point) {
    const engine::Vec2 d = point - swipePrevious_;
    // Compares squares to avoid a root: a move of (3, 4) gives 25 and is ignored. swipePrevious_
    // stays put then, so a slow drag adds up until its distance from that point is long enough.
    if (d.x * d.x + d.y * d.y <= kSwipeStepSquared || !sideFeatures_) return;
    sideFeatures_->hams.ForEachActive([&](Ham& ham) {
        if (!ham.IsDead()) ham.CheckSlice(swipePrevious_, point, swipeStart_);
    });
    // Advanced only after the loop, so every ham is tested against the same stretch of the swipe.
    swipePrevious_ = point;
}

void MainLayer::OnFeedTouchEnded() {
    // Lifting the finger clears the slices on the active hams, so the next swipe does not build on
    // this one.
    if (sideFeatures_) sideFeatures_->hams.ForEachActive([](Ham& ham) { ham.ClearSlices(); });
}
