// The sacrifice: all zombies for heads, and a new season.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

constexpr int kSacrificeScore = 50;
constexpr int kSacrificeCuts = 5;
// Heads pop out 128 units above the plot; each later cut lands 15 lower and 5 % bigger.
constexpr float kHeadsAbovePlot = 128.0f;
constexpr float kLastHeadBelowPlot = 40.0f;
constexpr float kHeadStepDown = 15.0f;
constexpr float kHeadScaleStep = 0.05f;
constexpr int kZombieHeadZ = 89;

float S() { return GameApp::sharedGameManager()->GetScaleUnitFactor(); }

}  // namespace

void MainLayer::StartSacrifice() {
    SetGameMode(GameMode::Sacrifice);
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->StartSacrifice();
    RetreatCommandosForSacrifice();
}

void MainLayer::SpawnSacrificeHead(int plot, int step) {
    if (!sideFeatures_) return;
    SacrificeHead* head = sideFeatures_->sacrificeHeads.Take();
    if (!head) return;
    const engine::Vec2 at = GetZombiePlotPosition(plot);
    const float f = static_cast<float>(kSacrificeCuts - step);
    head->Setup(this, at + engine::Vec2{0.0f, kHeadsAbovePlot * S()},
                at.y + (kHeadStepDown * f - kLastHeadBelowPlot) * S(), 1.0f - kHeadScaleStep * f);
}

void MainLayer::SpawnSacrificeZombieHead(int plot) {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    if (!sideFeatures_ || !zombiePlot || !zombiePlot->GetZombieFigure()) return;
    SacrificeZombieHead* head = sideFeatures_->sacrificeZombieHeads.Take();
    if (!head) return;
    head->Setup(*zombiePlot->GetZombieFigure(),
                GetZombiePlotPosition(plot) + engine::Vec2{0.0f, kHeadsAbovePlot * S()});
    AddChild(head->shared_from_this(), kZombieHeadZ);
}

void MainLayer::Sacrifice(bool instant) {
    Wallet& wallet = state_.wallet;
    ++state_.progress.Season;
    state_.timers.LastSacrificeTime = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    // The heads are topped up to what the lifetime viruses are worth; spent heads come back.
    sacrificeGainedHeads_ = CalcSacrificeZombieHeads();
    wallet.ZombieHeads += sacrificeGainedHeads_;
    wallet.LifetimeZombieHeads += sacrificeGainedHeads_;
    wallet.SeasonViruses = engine::BigNumber{};
    wallet.SeasonAcquiredZombieHeads = engine::BigNumber{};
    if (!instant) {
        if (hud_.HUDFedLevelIcon) {
            hud_.HUDFedLevelIcon->StopAllActions();
            hud_.HUDFedLevelIcon->SetScale(1.0f);
        }
        wallet.Viruses = engine::BigNumber{};
        ResetUpgrades();
        AddScore(kSacrificeScore, false);
    }
    state_.production.ZombieHeadsBonusPerHeadDirty = true;
    state_.production.ZombieHeadsTotalProductionBonusDirty = true;
    IncrementAchievement(ACHIEVEMENT_SACRIFICE, std::uint64_t{1});
    SaveState(false);
}
