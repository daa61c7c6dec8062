/*
 * Runs the four ad networks over one shared cartoon player. A network raises its own flag from a
 * queued call when videos are to be had; Show needs that flag, starts the cartoon through Play,
 * and lowers the flag once Play accepts. The end comes back as completed or not, and is passed on
 * in that network's own listener calls. While one network's cartoon plays, Play turns the others
 * away and their flags stay up.
 */
#include "platform/desktop/video_ads.h"

#include "engine/director.h"
#include "engine/log.h"

namespace platform::desktop {
namespace {

// What a rewarded video pays in the networks' own accounting; the game pays its own rewards.
constexpr const char* kRewardCurrency = "reward";
constexpr int kRewardAmount = 1;
constexpr const char* kNoFill = "no video to be had";

}  // namespace

bool IntermissionPlayer::Play(std::function<void()> started, std::function<void(bool completed)> finished) {
    // One cartoon at a time: the caller gets false, neither callback is run, and its video stays
    // loaded.
    if (playing_) return false;
    playing_ = engine::Node::Make<Intermission>(
        std::move(started),
        [this, finished = std::move(finished)](bool completed) {
            // Cleared before the callback, so that Play accepts a new cartoon asked for from
            // inside it.
            playing_ = nullptr;
            if (finished) finished(completed);
        },
        answer_ == VideoAnswer::Skip);
    if (engine::Scene* scene = engine::Director::Get().GetRunningScene())
        scene->AddChild(playing_, Intermission::kZOrder);
    return true;
}

// --- AdMob: loads when asked, and its first video by itself -----------------------------------------------

void DesktopAdMob::Init() { Cache(kVideoAdName); }

bool DesktopAdMob::IsAvailable(const std::string& name) { return name == kVideoAdName && loaded_; }

void DesktopAdMob::Cache(const std::string& name) {
    queue_.Later([this, name] {
        // Without a listener at this point nothing is marked as loaded, so SetListener must come
        // before the queue runs. A failure leaves an earlier loaded_ as it was.
        if (!listener_) return;
        if (name == kVideoAdName && player_->HasVideos()) {
            loaded_ = true;
            listener_->adViewDidReceiveAd(name);
        } else {
            listener_->adViewDidFailToReceiveAdWithError(name, kNoFill);
        }
    });
}

void DesktopAdMob::Show(const std::string& name) {
    if (!IsAvailable(name)) return;
    const bool playing = player_->Play(
        [this, name] {
            if (listener_) listener_->adViewWillPresentScreen(name);
        },
        [this, name](bool completed) {
            if (!listener_) return;
            // The reward is told before the screen closes, and a skipped video goes straight to
            // the closing calls. No new video is loaded afterwards: the game has to call Cache.
            if (completed) listener_->reward(name, kRewardCurrency, kRewardAmount);
            listener_->adViewWillDismissScreen(name);
            listener_->adViewDidDismissScreen(name);
        });
    if (playing) loaded_ = false;
}

// --- AdColony: keeps one video loaded, and reloads after each -------------------------------------------

void DesktopAdColony::Load() {
    queue_.Later([this] {
        // The flag follows HasVideos at each load, even down to false and with no listener set.
        loaded_ = player_->HasVideos();
        if (listener_) listener_->onAdColonyChange(kVideoAdName, loaded_);
    });
}

int DesktopAdColony::GetStatus(const std::string& name) { return name == kVideoAdName && loaded_ ? kStatusReady : 0; }

void DesktopAdColony::Show(const std::string& name) {
    if (GetStatus(name) != kStatusReady) return;
    const bool playing = player_->Play(
        [this, name] {
            if (listener_) listener_->onAdColonyStarted(name);
        },
        [this, name](bool completed) {
            if (listener_) {
                // Told for a skipped video as well, with the same amount; only the completed
                // argument tells them apart.
                listener_->onAdColonyReward(name, kRewardCurrency, kRewardAmount, completed);
                listener_->onAdColonyFinished(name);
            }
            Load();
        });
    if (playing) loaded_ = false;
}

// --- Chartboost: caches when asked, and again after each video --------------------------------------------

bool DesktopChartboost::IsAvailable(const std::string& location) { return location == kVideoAdName && cached_; }

void DesktopChartboost::Cache(const std::string& location) {
    queue_.Later([this, location] {
        if (!listener_) return;
        if (location == kVideoAdName && player_->HasVideos()) {
            cached_ = true;
            listener_->onChartboostCached(location);
        } else {
            listener_->onChartboostFailedToLoad(location, 0);
        }
    });
}

void DesktopChartboost::Show(const std::string& location) {
    // The listener may refuse the display, and is asked only when a video is cached. With no
    // listener the video is shown.
    if (!IsAvailable(location) || (listener_ && !listener_->onChartboostShouldDisplay(location))) return;
    const bool playing = player_->Play(
        [this, location] {
            if (listener_) listener_->onChartboostDisplay(location);
        },
        [this, location](bool completed) {
            if (listener_) {
                if (completed) listener_->onChartboostReward(location, kRewardAmount);
                listener_->onChartboostClose(location);
                listener_->onChartboostDismiss(location);
            }
            // This reload sets cached_ only if there is a listener when the queue runs.
            Cache(location);
        });
    if (playing) cached_ = false;
}

// --- Unity Ads: one placement, ready after start and after each video ------------------------------------

void DesktopUnityAds::Load() {
    queue_.Later([this] {
        ready_ = player_->HasVideos();
        if (!listener_) return;
        if (ready_)
            listener_->unityAdsReady(kUnityAdsPlacement);
        else
            listener_->unityAdsDidError(0, kNoFill);
    });
}

bool DesktopUnityAds::IsReady(const std::string& placement) { return placement == kUnityAdsPlacement && ready_; }

void DesktopUnityAds::Show(const std::string& placement) {
    if (!IsReady(placement)) return;
    const bool playing = player_->Play(
        [this, placement] {
            if (listener_) listener_->unityAdsDidStart(placement);
        },
        [this, placement](bool completed) {
            // One call reports both ends, told apart by its last argument. Load then runs with or
            // without a listener, so the placement becomes ready again if videos are still to be
            // had.
            if (listener_) listener_->unityAdsDidFinish(placement, completed ? kUnityAdsCompleted : kUnityAdsSkipped);
            Load();
        });
    if (playing) ready_ = false;
}

}  // namespace platform::desktop
