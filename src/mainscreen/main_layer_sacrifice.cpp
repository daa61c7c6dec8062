// The sacrifice: all zombies for heads, and a new season.
#include "app/game_manager_base.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr int kSacrificeScore = 50;

}  // namespace

void MainLayer::StartSacrifice() {
    SetGameMode(GameMode::Sacrifice);
    // TODO(plots): every plot starts its sacrifice look, and a commando raid in preparation or attack retreats.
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
