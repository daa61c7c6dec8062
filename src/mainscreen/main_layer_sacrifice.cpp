// The sacrifice: all zombies for heads, and a new season.
#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/farm_pools.h"
#include "mainscreen/farm_sounds.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

constexpr int kSacrificeCuts = 5;
// Heads pop out 128 units above the plot; each later cut lands 15 lower and 5 % bigger.
constexpr float kHeadsAbovePlot = 128.0f;
constexpr float kLastHeadBelowPlot = 40.0f;
constexpr float kHeadStepDown = 15.0f;
constexpr float kHeadScaleStep = 0.05f;
constexpr int kZombieHeadZ = 89;
// The results: after a first wait the heads on the ground fly to the reward panel, one every 0.1 s.
constexpr float kFirstHeadAfter = 3.0f;
constexpr float kHeadEvery = 0.1f;
constexpr float kPartSoundAfter = 1.5f;
constexpr float kPanelRiseDelay = 1.5f;
constexpr float kPanelRiseSeconds = 1.5f;
// Comes to 360 units above the centre, scaled by S() where it is used.
constexpr float kPanelAboveCentre = -460.0f + 600.0f + 220.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kPanelStays = 1.5f;
constexpr float kPanelShrinks = 0.5f;
constexpr int kRingZ = 24;
constexpr int kBurstZ = 23;
constexpr engine::Color3B kRingColour{106, 197, 25};
constexpr engine::Color3B kBurstColour{161, 229, 31};
constexpr double kSoundsApart = 0.1;
constexpr farm_sounds::SoundFamily kCut{"zombie_cut", 7};

}  // namespace

// Opens the cutting phase. Clearing resultsStarted lets UpdateSacrificeResults begin the results
// once the plots are done, and makes IsCuttingForSacrifice true until then.
void MainLayer::StartSacrifice() {
    SetGameMode(GameMode::Sacrifice);
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->StartSacrifice();
    if (sideFeatures_) sideFeatures_->sacrifice.resultsStarted = false;
    RetreatCommandosForSacrifice();
}

void MainLayer::SpawnSacrificeHead(int plot, int step) {
    if (!sideFeatures_) return;
    SacrificeHead* head = sideFeatures_->sacrificeHeads.Take();
    if (!head) return;
    const engine::Vec2 at = GetZombiePlotPosition(plot);
    // Step 1 gives f = 4: the head lands 60 - 40 = 20 units above the plot at scale 0.8. Step 5
    // gives f = 0: 40 below at full size. Steps outside 1 to 5 are clamped to the nearer end.
    const float f = static_cast<float>(kSacrificeCuts - std::clamp(step, 1, kSacrificeCuts));
    head->Setup(this, at + engine::Vec2{0.0f, kHeadsAbovePlot * S()},
                at.y + (kHeadStepDown * f - kLastHeadBelowPlot) * S(), 1.0f - kHeadScaleStep * f);
}

// The head is set up from the plot's zombie figure, so a plot without one spawns nothing.
void MainLayer::SpawnSacrificeZombieHead(int plot) {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    if (!sideFeatures_ || !zombiePlot || !zombiePlot->GetZombieFigure()) return;
    SacrificeZombieHead* head = sideFeatures_->sacrificeZombieHeads.Take();
    if (!head) return;
    head->Setup(*zombiePlot->GetZombieFigure(),
                GetZombiePlotPosition(plot) + engine::Vec2{0.0f, kHeadsAbovePlot * S()});
    AddChild(head->shared_from_this(), kZombieHeadZ);
}

// Shared by the full sacrifice and the insta-sacrifice upgrade. The instant form leaves the fed
// level icon alone; otherwise its animation is stopped and its scale put back to 1, so it does not
// freeze at an in-between size.
void MainLayer::Sacrifice(bool instant) {
    if (!instant && hud_.HUDFedLevelIcon) {
        hud_.HUDFedLevelIcon->StopAllActions();
        hud_.HUDFedLevelIcon->SetScale(1.0f);
    }
    // Kept for the results, which split this gain among the flying heads and show it whole at the
    // end.
    sacrificeGainedHeads_ = model_->StartNewSeason(instant);
    // A double-gift offer still waiting is dropped.
    catGifts_.offerDelay = 0.0f;
    // Saved last, so that the new season and the dropped offer are both in the save.
    SaveState(false);
}

// A head sent flying is marked dead but may still be active in its pool, so dead ones are left
// out.
int MainLayer::GetSacrificeHeadsOnGround() const {
    int heads = 0;
    if (sideFeatures_)
        sideFeatures_->sacrificeHeads.ForEachActive(
            [&heads](const SacrificeHead& head) { heads += head.IsDead() ? 0 : 1; });
    return heads;
}

// Moves the results on by one step per call. It waits while an overlay is open or a plot is still
// being cut, then begins the results, sends the heads off one by one, and finally opens the
// results menu.
void MainLayer::UpdateSacrificeResults(float dt) {
    if (GetGameMode() != GameMode::Sacrifice || !sideFeatures_ || IsOverlayVisible()) return;
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (const ZombiePlot* zombiePlot = GetZombiePlot(plot); zombiePlot && !zombiePlot->IsSacrificeDone()) return;
    hud_.HUDSacrificeHintBack->SetVisible(false);
    hud_.HUDSacrificeHintLabel->SetVisible(false);
    SacrificeRun& run = sideFeatures_->sacrifice;
    const int onGround = GetSacrificeHeadsOnGround();
    const bool flying = pools_->headCollectors.ActiveCount() > 0;
    if (!run.resultsStarted) {
        BeginSacrificeResults();
    } else if (flying || onGround > 0) {
        // The timer starts at 3 s and is then set to 0.1 s after each head, with at most one head
        // per call. Twenty heads thus leave from about 3.0 s to 4.9 s, a little later at coarse
        // frame steps.
        run.headTimer -= dt;
        if (run.headTimer <= 0.0f && onGround > 0) {
            run.headTimer = kHeadEvery;
            FlyOneSacrificeHead(onGround);
        }
        // BeginSacrificeResults sets modeElapsedTime_ to zero, so this delay runs from the start
        // of the results, not of the cutting.
        if (modeElapsedTime_ >= kPartSoundAfter && !run.partSoundDone) {
            run.partSoundDone = true;
            PlaySound("zombiepart_show");
        }
    }
    // Counted afresh, because the steps above may have sent off a head. The reward panel must also
    // have hidden itself, which happens 1.5 + 0.5 = 2 s after the landing that closes it.
    if (pools_->headCollectors.ActiveCount() == 0 && GetSacrificeHeadsOnGround() == 0 &&
        !hud_.HUDHeadsReward->IsVisible())
        ShowOverlayMenu(MENU_SACRIFICE_RESULTS, -1, -1);
}

// Needs sideFeatures_ and must run once per sacrifice; both callers check resultsStarted first.
void MainLayer::BeginSacrificeResults() {
    SacrificeRun& run = sideFeatures_->sacrifice;
    // Marked first, so that the sacrifice's own save, with the heads paid, is not held back.
    run.resultsStarted = true;
    Sacrifice(false);
    run.headTimer = kFirstHeadAfter;
    modeElapsedTime_ = 0.0f;
    run.partSoundDone = false;
    run.headsShown = engine::BigNumber{};
    // With no head on the ground there is nothing to share out or to fly: the results come at once.
    const int onGround = GetSacrificeHeadsOnGround();
    if (onGround == 0) return;
    // The return above keeps this from dividing by zero. A gain of 1000 with 20 heads on the
    // ground makes 50 for each collector.
    run.headsPerCollector = sacrificeGainedHeads_ / engine::BigNumber(static_cast<std::uint64_t>(onGround));
    RaiseHeadsRewardPanel();
}

bool MainLayer::IsCuttingForSacrifice() const {
    return GetGameMode() == GameMode::Sacrifice && sideFeatures_ && !sideFeatures_->sacrifice.resultsStarted;
}

// Does at once what the plots would have done over time. The inner loop ends only because repeated
// Sacrifice() calls bring a plot to done, which any change to the plot's cutting must preserve.
void MainLayer::FinishSacrificeBeforeLeaving() {
    if (GetGameMode() != GameMode::Sacrifice || !sideFeatures_ || sideFeatures_->sacrifice.resultsStarted) return;
    // The zombies already cut are gone: the rest follow, and the heads are paid before the game is saved.
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot))
            while (!zombiePlot->IsSacrificeDone()) zombiePlot->Sacrifice();
    BeginSacrificeResults();
}

void MainLayer::RaiseHeadsRewardPanel() {
    engine::Node* panel = hud_.HUDHeadsReward;
    const engine::Size window = engine::Director::Get().GetDesignSize();
    const float s = S();
    hud_.HUDHeadsRewardLabel->SetString("+0");
    // A shrink-and-hide left from an earlier sacrifice would hide the panel again, and it ends at
    // scale 0, so both the actions and the scale are reset.
    panel->StopAllActions();
    panel->SetVisible(true);
    panel->SetScale(1.0f);
    const engine::Sprite* glow = hud_.HUDHeadsRewardGlow;
    // The y is negative: the panel waits below the lower edge by the glow's drawn height.
    panel->SetPosition(window.width / 2.0f, -(glow->GetContentSize().height * glow->GetScale() * s));
    panel->Run(engine::Sequence(
        engine::DelayTime(kPanelRiseDelay),
        engine::EaseElasticOut(
            engine::MoveTo(kPanelRiseSeconds, {window.width / 2.0f, window.height / 2.0f + kPanelAboveCentre * s}),
            kElasticPeriod)));
}

// `onGround` must be above zero, for the modulo, and must be the current count of heads that are
// not dead, or the walk may find none.
void MainLayer::FlyOneSacrificeHead(int onGround) {
    // The (draw + 1)-th head still on the ground.
    int pick = engine::Random::Next() % onGround;
    SacrificeHead* chosen = nullptr;
    sideFeatures_->sacrificeHeads.ForEachActive([&](SacrificeHead& head) {
        if (head.IsDead() || chosen) return;
        // With pick = 2 the first two live heads bring it to 0 and the third is chosen. The walk
        // cannot be cut short, so later heads are skipped by the check on `chosen`.
        if (pick-- == 0) chosen = &head;
    });
    if (!chosen) return;
    const engine::Vec2 at = chosen->GetPosition();
    // Marked before the collector leaves, so the ground count drops at once and this head cannot
    // be drawn twice.
    chosen->SetDead(true);
    // The target is read once. The panel's 1.5 s wait and 1.5 s rise match the 3 s before the
    // first head, so it should be at rest by then.
    SpawnHeadCollector(at, hud_.HUDHeadsReward->GetPosition());
    auto ring = engine::Sprite::Create("fx_ring.png");
    ring->SetColor(kRingColour);
    ring->SetPosition(at);
    ring->SetScale(0.0f);
    ring->Run(engine::Sequence(engine::ScaleTo(0.5f, 0.6f), engine::Hide()));
    auto burst = engine::Sprite::Create("particle.png");
    burst->SetColor(kBurstColour);
    burst->SetPosition(at);
    burst->SetScale(4.0f);
    burst->Run(engine::Sequence(engine::ScaleTo(0.4f, 0.0f), engine::Hide()));
    SacrificeRun& run = sideFeatures_->sacrifice;
    // Both sprites end with Hide, which is the sign RemoveSpentSacrificeEffects looks for.
    run.effectSprites.push_back(Add(std::move(ring), kRingZ));
    run.effectSprites.push_back(Add(std::move(burst), kBurstZ));
}

void MainLayer::RemoveSpentSacrificeEffects() {
    if (!sideFeatures_) return;
    // One a frame, the first that has hidden.
    auto& sprites = sideFeatures_->sacrifice.effectSprites;
    const auto spent = std::find_if(sprites.begin(), sprites.end(), [](engine::Node* n) { return !n->IsVisible(); });
    if (spent == sprites.end()) return;
    (*spent)->RemoveFromParent();
    // The list holds plain pointers, so the entry is erased together with the removal; a leftover
    // one could point to a destroyed sprite.
    sprites.erase(spent);
}

// Whether a head is the last is judged by the ground, not the air. Once the ground is empty, each
// collector still landing shows the full gain and restarts the panel's closing wait, so the panel
// stays until the final one is in.
void MainLayer::OnHeadCollectorDone() {
    if (!sideFeatures_) return;
    SacrificeRun& run = sideFeatures_->sacrifice;
    if (GetSacrificeHeadsOnGround() > 0) {
        run.headsShown += run.headsPerCollector;
    } else {
        // The last head shows the whole gain, whatever the division left over.
        run.headsShown = sacrificeGainedHeads_;
        engine::Node* panel = hud_.HUDHeadsReward;
        panel->StopAllActions();
        panel->Run(engine::Sequence(engine::DelayTime(kPanelStays),
                                    engine::EaseBackIn(engine::ScaleTo(kPanelShrinks, 0.0f)), engine::Hide()));
    }
    hud_.HUDHeadsRewardLabel->SetString("+" +
                                        GameManager::FormatBigNumberTextShortWithPostfix(run.headsShown, true, true));
    engine::Sprite* icon = hud_.HUDHeadsRewardIcon;
    // Landings can come faster than the half-second pulse, so the running one is stopped before
    // the icon jumps to 1.3 and settles at 1.1.
    icon->StopAllActions();
    icon->SetScale(1.3f);
    icon->Run(engine::EaseElasticOut(engine::ScaleTo(0.5f, 1.1f), kElasticPeriod));
    PlaySound("collect_cell");
}

// Sounds that come too close are dropped, not delayed. For cuts at 10.00, 10.05 and 10.12 the
// first and third play: only a played sound moves the time, so a steady stream is still heard.
void MainLayer::PlayZombieCutSound() {
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    if (now <= lastCutSoundTime_ + kSoundsApart) return;
    lastCutSoundTime_ = now;
    farm_sounds::Play(kCut);
}

// Has its own time stamp, so that cuts and deaths do not silence each other.
void MainLayer::PlayZombieDeathSound() {
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    if (now <= lastDeathSoundTime_ + kSoundsApart) return;
    lastDeathSoundTime_ = now;
    farm_sounds::Play(farm_sounds::kZombieDeath);
}
