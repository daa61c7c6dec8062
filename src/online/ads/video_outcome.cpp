/*
 * Follows one rewarded video from its start to its close and tells the caller which reports to
 * pass on; a start resets what the last video left.
 */
#include "online/ads/video_outcome.h"

VideoOutcome::Pass VideoOutcome::Shown() {
    // A second start of the same video would pause the game a second time.
    if (onScreen_) return Pass::Drop;
    onScreen_ = true;
    notRewarded_ = true;
    completedSinceShown_ = false;
    paid_ = false;
    onScreenFor_ = 0.0f;
    return Pass::Report;
}

void VideoOutcome::Completed(bool notRewarded) {
    notRewarded_ = notRewarded;
    completedSinceShown_ = true;
}

VideoOutcome::Pass VideoOutcome::Hidden() {
    if (!onScreen_ && paid_) return Pass::Drop;
    // A reward after a silent close finds onScreen_ false, so its own close is not silent and
    // pays.
    const bool silent = onScreen_ && !completedSinceShown_;
    onScreen_ = false;
    if (silent) {
        notRewarded_ = true;
        return Pass::ReportUnpaidFirst;
    }
    if (!notRewarded_) paid_ = true;
    return Pass::Report;
}

bool VideoOutcome::Tick(float dt) {
    if (!onScreen_) return false;
    onScreenFor_ += dt;
    return onScreenFor_ >= kGiveUpSeconds;
}
