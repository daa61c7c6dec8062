// The time away and the free games' clocks: when the offer to double the viruses earned away comes back, and when
// the next free spin of the wheel and the next free memory game are due. The reminders are the farm's.
#include <algorithm>

#include "engine/clock.h"
#include "model/economy/offline.h"
#include "model/farm_plots.h"
#include "model/game_model.h"

namespace {

constexpr double kDoubleOfflineVirusesWait = 7200.0;
constexpr double kFreeSpinWait = 43200.0;
constexpr double kFreeSpinShortWait = 180.0;
constexpr double kFreeMemoryGameWait = 28800.0;
constexpr double kFreeMemoryGameShortWait = 30.0;

}  // namespace

double GameModel::GetTimeAway() const {
    const double last = state_.timers.LastSaveTimestamp;
    if (last == 0.0) return 0.0;
    return std::max(engine::Now() - last, 0.0);
}

void GameModel::ReplayTimeAway(double seconds) {
    Feeding& feeding = state_.feeding;
    double& popcorn = state_.timers.PopcornStandActivatedRemainingTime;
    const double fedLevelBefore = feeding.ZombiesFedLevel;
    for (double rest = seconds; rest > 0.0;) {
        const double step = economy::NextReplayStep(rest, feeding.ZombiesFedLevel, popcorn);
        listener_->OnTimeAwayStep(step);
        popcorn = std::max(popcorn - step, 0.0);
        feeding.ZombiesFedLevel = economy::FedLevelAfter(feeding.ZombiesFedLevel, step);
        if (feeding.ZombiesFedLevel <= 0.0) break;
        rest -= step;
    }
    // While the first plot is not bought (before the first zombie, or after a sacrifice) nobody eats.
    if (Plots().GetZombiePlotState(0) != ZombiePlotState::Active) feeding.ZombiesFedLevel = fedLevelBefore;
    UpdateRuruzivuraTickets(seconds);
    UpdateVideoForZomboxTickets(seconds);
}

bool GameModel::IsDoubleOfflineVirusesAvailable() const {
    const double last = state_.timers.LastDoubleOfflineVirusesTime;
    const double base = last != 0.0 ? last : state_.progress.PlayTimeStartTime;
    return engine::Now() > base + kDoubleOfflineVirusesWait;
}

void GameModel::DoubleOfflineVirusesDone() { state_.timers.LastDoubleOfflineVirusesTime = engine::Now(); }

double GameModel::SetNextFreeSpinAndWinTime(bool shortWait) {
    const double wait = shortWait ? kFreeSpinShortWait : kFreeSpinWait;
    state_.timers.NextFreeSpinAndWinTime = engine::Now() + wait;
    return wait;
}

double GameModel::SetNextFreeEpicMemGameTime(bool shortWait) {
    const double wait = shortWait ? kFreeMemoryGameShortWait : kFreeMemoryGameWait;
    state_.timers.NextFreeEpicMemGameTime = engine::Now() + wait;
    return wait;
}
