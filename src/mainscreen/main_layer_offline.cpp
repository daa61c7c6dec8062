// The time away: the replay of production, the offer to double it, and the reminders of the free games.
#include "app/game_manager_base.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr double kDoubleOfflineVirusesWait = 7200.0;
constexpr double kFreeSpinWait = 43200.0;
constexpr double kFreeSpinShortWait = 180.0;
constexpr double kFreeMemoryGameWait = 28800.0;
constexpr double kFreeMemoryGameShortWait = 30.0;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

}  // namespace

bool MainLayer::IsDoubleOfflineVirusesAvailable() const {
    const double last = state_.timers.LastDoubleOfflineVirusesTime;
    const double base = last != 0.0 ? last : state_.progress.PlayTimeStartTime;
    return Now() > base + kDoubleOfflineVirusesWait;
}

void MainLayer::DoubleOfflineVirusesDone() { state_.timers.LastDoubleOfflineVirusesTime = Now(); }

// The local reminders of the phone do nothing on this platform; only the due times are kept.
void MainLayer::SetNextFreeSpinAndWinTime(bool schedule, bool shortWait) {
    state_.timers.NextFreeSpinAndWinTime = Now() + (shortWait ? kFreeSpinShortWait : kFreeSpinWait);
}

void MainLayer::SetNextFreeEpicMemGameTime(bool schedule, bool shortWait) {
    state_.timers.NextFreeEpicMemGameTime = Now() + (shortWait ? kFreeMemoryGameShortWait : kFreeMemoryGameWait);
}
