// What the settings page's dialogs ask of the main screen: the end of a pass through the rating dialogs, and the
// figures of the statistics that no rule elsewhere gives.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"

namespace {

// A player who closes the rating request is asked again three days later at the earliest.
constexpr double kRateGameAskAgainSeconds = 259200.0;

}  // namespace

void MainLayer::OnRateGameOfferDone(bool later) {
    Rating& rating = state_.rating;
    if (later) {
        rating.RateGameOfferTime = GameManagerBase::GetTimeIntervalSinceOSRefDate() + kRateGameAskAgainSeconds;
        rating.RateGameLaunchCounter = 0;
        return;
    }
    rating.RateGameOfferTime = 0.0;
    // A build text of at least two characters ends the offers for this build.
    rating.RateGameDoneForBuild = Manager().GetAppBuildString();
}

int MainLayer::GetLifetimeZombiesSpawned() const {
    int spawned = 0;
    for (const auto& plot : zombiePlots_)
        if (plot) spawned += plot->GetTotalZombiesSpawned();
    return spawned;
}
