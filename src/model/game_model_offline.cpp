// The time away and the free games' clocks: when the offer to double the viruses earned away comes back, and when
// the next free spin of the wheel and the next free memory game are due. The reminders are the farm's.
#include "engine/clock.h"
#include "model/game_model.h"

namespace {

constexpr double kDoubleOfflineVirusesWait = 7200.0;
constexpr double kFreeSpinWait = 43200.0;
constexpr double kFreeSpinShortWait = 180.0;
constexpr double kFreeMemoryGameWait = 28800.0;
constexpr double kFreeMemoryGameShortWait = 30.0;

double Now() { return engine::Clock::Get().Now(); }

}  // namespace

bool GameModel::IsDoubleOfflineVirusesAvailable() const {
    const double last = state_.timers.LastDoubleOfflineVirusesTime;
    const double base = last != 0.0 ? last : state_.progress.PlayTimeStartTime;
    return Now() > base + kDoubleOfflineVirusesWait;
}

void GameModel::DoubleOfflineVirusesDone() { state_.timers.LastDoubleOfflineVirusesTime = Now(); }

double GameModel::SetNextFreeSpinAndWinTime(bool shortWait) {
    const double wait = shortWait ? kFreeSpinShortWait : kFreeSpinWait;
    state_.timers.NextFreeSpinAndWinTime = Now() + wait;
    return wait;
}

double GameModel::SetNextFreeEpicMemGameTime(bool shortWait) {
    const double wait = shortWait ? kFreeMemoryGameShortWait : kFreeMemoryGameWait;
    state_.timers.NextFreeEpicMemGameTime = Now() + wait;
    return wait;
}
