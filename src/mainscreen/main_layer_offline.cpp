// The time away: the replay of production, the offer to double it, and the reminders of the free games.
#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/welcome_back_layer.h"
#include "farm/zombie_plot.h"
#include "mainscreen/economy/offline.h"
#include "mainscreen/main_layer.h"
#include "online/multiplayer/multiplayer_layer.h"

namespace {

constexpr double kDoubleOfflineVirusesWait = 7200.0;
constexpr double kFreeSpinWait = 43200.0;
constexpr double kFreeSpinShortWait = 180.0;
constexpr double kFreeMemoryGameWait = 28800.0;
constexpr double kFreeMemoryGameShortWait = 30.0;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

}  // namespace

void MainLayer::CalcDeltaState() {
    const double last = state_.timers.LastSaveTimestamp;
    // A farm never saved, or a clock set back, replays nothing and takes nothing away.
    if (last == 0.0) return;
    const double elapsed = Now() - last;
    if (!(elapsed > 0.0)) return;

    Feeding& feeding = state_.feeding;
    double& popcorn = state_.timers.PopcornStandActivatedRemainingTime;
    const double fedLevelBefore = feeding.ZombiesFedLevel;
    // Steps of at most two hours, each cut where the food or the popcorn runs out.
    for (double rest = elapsed; rest > 0.0;) {
        const double step = economy::NextReplayStep(rest, feeding.ZombiesFedLevel, popcorn);
        UpdateZombiePlots(step);
        popcorn = std::max(popcorn - step, 0.0);
        feeding.ZombiesFedLevel = economy::FedLevelAfter(feeding.ZombiesFedLevel, step);
        if (feeding.ZombiesFedLevel <= 0.0) break;
        rest -= step;
    }
    // Before the first zombie nobody eats.
    if (state_.progress.ZombiePlotsUnlocked == 0) feeding.ZombiesFedLevel = fedLevelBefore;

    UpdateRuruzivuraTickets(elapsed);
    UpdateVideoForZomboxTickets(elapsed);
    UpdateCorn(elapsed);
    UpdateCellsExtraction(elapsed);
    UpdateBrainCocktailIngredients(elapsed);

    Session& session = state_.session;
    if (!session.ExternalTaskRunning) UpdateHUDVirusesPerSec(false);
    session.OfflineVirusesSum = GetOfflineVirusesSum();
    if (session.ExternalTaskRunning || session.PendingOverlayMenu != -1) {
        // The player comes back from the fan page: the multiplayer window pays what the visit earned.
        if (session.FanpageVisited) {
            session.FanpageVisited = false;
            MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene();
            if (auto* window = scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr)
                window->OnExternalTaskEnd();
        }
        return;
    }
    if (session.OfflineVirusesSum.IsZero()) {
        if (feeding.ZombiesFedLevel <= 0.0) ShowOverlayMenu(MENU_FEED, -1, -1);
        return;
    }
    // The dialog reports the whole time away, also when hunger stopped production earlier.
    MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene();
    if (auto* welcome = scene ? dynamic_cast<WelcomeBackLayer*>(scene->GetMenuLayer(MENU_WELCOME_BACK)) : nullptr)
        welcome->SetDeltaTimeAndViruses(elapsed, session.OfflineVirusesSum);
    ShowOverlayMenu(MENU_WELCOME_BACK, -1, -1);
}

engine::BigNumber MainLayer::GetOfflineVirusesSum() const {
    engine::BigNumber sum;
    for (const auto& plot : zombiePlots_)
        if (plot) sum += plot->GetOfflineViruses();
    return sum;
}

void MainLayer::ClearOfflineViruses() {
    for (const auto& plot : zombiePlots_)
        if (plot) plot->ClearOfflineViruses();
    state_.session.OfflineVirusesSum = engine::BigNumber();
}

// The phone's come-back reminders have no counterpart on this platform.
void MainLayer::CancelLocalPushNotifications() {}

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
