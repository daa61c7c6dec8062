// What the plots report that the model counts: the stars that level the player up, and the zombies on the plots
// for their achievement.
#include <algorithm>
#include <cstdint>

#include "model/farm_plots.h"
#include "model/game_model.h"
#include "model/state/archive.h"

bool GameModel::CollectStars(int stars) {
    Progress& progress = state_.progress;
    progress.PlayerLevelCounter += stars;
    if (progress.PlayerLevelCounter < GetPlayerNextLevelCounter()) return false;
    PlayerLevelUp();
    AddGold(1, true);
    return true;
}

// The achievement counts the zombies of the average plot, each plot's counted up to the next step's target.
void GameModel::OnZombieCountChanged() {
    AchievementGroup& group = state_.achievements[ACHIEVEMENT_ZOMBIES_PER_PLOT];
    int step = 0;
    while (step < kAchievementSteps && group.IsStepCompleted(step)) ++step;
    if (step == kAchievementSteps) return;
    std::uint64_t target = 0;
    if (!ParseUint64(group.GetThreshold(step), target)) return;
    std::uint64_t sum = 0;
    for (int plot = 0; plot < kPlotCount; ++plot)
        sum += std::min<std::uint64_t>(static_cast<std::uint64_t>(Plots().GetZombiePlotZombieCount(plot)), target);
    group.SetProgress(sum / kPlotCount);
    OnAchievementChanged();
}
