// The farm's side of the currencies and the score: what changed viruses open, the achievements' reports, and what
// the model tells the farm. The rules themselves are the model's (model/game_model_wallet.cpp).
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/store_build.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "online/social_gaming_manager.h"

namespace {

// The percent of a step that is complete.
constexpr float kAchievementComplete = 100.0f;
// The gold icon's pop when gold comes in.
constexpr float kGoldIconPop = 1.2f;
constexpr float kGoldIconPopSeconds = 0.5f;
constexpr float kGoldIconPopPeriod = 0.3f;

}  // namespace

void MainLayer::OnVirusesChanged() {
    UpdateZombiePlotForSale();
    if (state_.session.Mode == GameMode::Spawn) {
        for (int plot = 0; plot < kPlotCount; ++plot) {
            const ZombiePlot* zombiePlot = GetZombiePlot(plot);
            if (zombiePlot && state_.wallet.Viruses < zombiePlot->GetSpawnPrice())
                SetEnabledLevelUpMenuItem(plot, false);
        }
    }
    model_->UpdateAffordableUpgradeNews();
    model_->CheckTutorialVirusGoals();
}

void MainLayer::OnGoldChanged(bool animate) {
    engine::Sprite* icon = hud_.HUDGoldIcon;
    if (!animate || !icon) return;
    icon->StopAllActions();
    icon->SetScale(kGoldIconPop);
    icon->Run(engine::EaseElasticOut(engine::ScaleTo(kGoldIconPopSeconds, 1.0f), kGoldIconPopPeriod));
}

// The steps whose percent rose since the last frame go to the game services: the Amazon build takes the percent,
// the others hear of a step once it is complete.
void MainLayer::ReportAchievements() {
    SocialGamingManager& games = *SocialGamingManager::Get();
    const bool amazon = CurrentStoreBuild() == ANDROID_PLATFORM_AMAZON;
    for (AchievementGroup& group : state_.achievements) {
        for (const AchievementReport& report : group.TakeReports()) {
            if (amazon)
                games.SubmitAchievement(report.name, report.percent);
            else if (report.percent == kAchievementComplete)
                games.UnlockAchievement(report.name);
        }
    }
}

// --- The farm screen's face to app/: rewards that the model pays -----------------------------------------------

void MainLayer::AddGold(int gold, bool logEvent) { model_->AddGold(gold, logEvent); }
void MainLayer::AddEpicCoins(int coins) { model_->AddEpicCoins(coins); }
void MainLayer::AddScore(int points, bool withSound) { model_->AddScore(points, withSound); }
engine::BigNumber MainLayer::GetVirusProductionPerTime(int seconds, bool allPlots) const {
    return model_->GetVirusProductionPerTime(seconds, allPlots);
}
int MainLayer::GetBragRewardCount(int reward) const { return model_->GetBragRewardCount(reward); }
void MainLayer::VideoAdWatchedNow(const std::string& placement) { model_->VideoAdWatchedNow(placement); }
void MainLayer::OnRewardStatsBragNow() { model_->OnRewardStatsBragNow(); }

// --- What the model tells the farm ----------------------------------------------------------------------------

void MainLayer::OnWarScoreChanged() { UpdateScoreLabel(); }
void MainLayer::OnScoreCollected() { PlaySound("collect_score"); }
void MainLayer::OnSaveWanted() { SaveState(false); }
