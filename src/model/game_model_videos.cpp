// The farm's own videos and the time-skip offer: when an offer begins and ends, and what the time skip's and the
// extractor's videos count. The offer's dial, the plots' five minutes and the sounds are the farm's.
#include <cstdint>

#include "engine/clock.h"
#include "model/catalogue/achievement_table.h"
#include "model/economy/videos.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"

namespace {

void SendAppEvent(const char* event) {
    if (FacebookManager::Get()->IsLoggedIn()) FacebookManager::Get()->OnAppEvent(event);
}

}  // namespace

bool GameModel::IsTimeSkipOfferOpen() const {
    return economy::IsTimeSkipOfferOpen(state_.timers.TimeSkipWithVideoAdStartTime, engine::Now());
}

TimeSkipOfferChange GameModel::UpdateTimeSkipOffer() {
    Timers& timers = state_.timers;
    const double now = engine::Now();
    // At most one offer an hour; the next one is due an hour after this one began, used or not.
    if (timers.NextTimeSkipWithVideoAdTime != 0.0 && now > timers.NextTimeSkipWithVideoAdTime) {
        timers.TimeSkipWithVideoAdStartTime = now;
        SetNextTimeSkipWithVideoAdTime(false);
        return TimeSkipOfferChange::Began;
    }
    if (timers.TimeSkipWithVideoAdStartTime != 0.0 && !IsTimeSkipOfferOpen()) {
        // Two hours up: the offer ends unused.
        timers.TimeSkipWithVideoAdStartTime = 0.0;
        return TimeSkipOfferChange::Ended;
    }
    return TimeSkipOfferChange::None;
}

void GameModel::PayTimeSkipVideo() {
    SendAppEvent("Time Skip");
    IncrementAchievement(ACHIEVEMENT_SKIP_TIME_WITH_VIDEO, std::uint64_t{1});
    VideoAdWatchedNow("timeskip");
    state_.timers.TimeSkipWithVideoAdStartTime = 0.0;
    AddScore(economy::kVideoScore, false);
}

void GameModel::PayCellsExtractorVideo() {
    SendAppEvent("VideoAd - cell extractor");
    VideoAdWatchedNow("cellextractor");
    AddScore(economy::kVideoScore, false);
}
