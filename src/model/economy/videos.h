// What rewarded videos pay and when: the cinema's tickets, the time-skip offer and the main screen's own video
// request.
#pragma once

#include "model/state/session.h"

namespace economy {

inline constexpr double kTicketClockRestart = 28800.0;
inline constexpr double kTimeSkipOfferSeconds = 7200.0;
inline constexpr double kTimeSkipOfferInterval = 3600.0;
inline constexpr double kFirstTimeSkipOfferDelay = 15.0;
inline constexpr int kTimeSkipProductionSeconds = 300;
inline constexpr int kCinemaVideoGold = 2;
inline constexpr int kCinemaZomboxChance = 20;
inline constexpr int kVideoScore = 30;

// One ticket used. Using one from a full stack starts the refill clock.
void UseTicket(int& tickets, double& timeLeft, int maxTickets);

// An offer started at `startTime` (0: none) is open until it is used or two hours have passed.
bool IsTimeSkipOfferOpen(double startTime, double now);

// The main screen's own rewarded video (time skip, extractor speed-up): asked for, reported, paid once.
class MainVideoRequest {
public:
    // A new request for the main screen's own video. Counts as skipped until a completion report says otherwise.
    void Request(VideoPurpose purpose);
    // Another screen's video starts: a request left from a skipped video must not pay for it.
    void Drop();
    void OnCompleted(bool skipped) {
        if (requested_) skipped_ = skipped;
    }
    // At the close: what to pay, once; None when nothing was asked for or the video was skipped, which keeps
    // the request until another video starts.
    VideoPurpose TakeReward();
    bool IsRequested() const { return requested_; }

private:
    bool requested_ = false;
    bool skipped_ = true;
    VideoPurpose purpose_ = VideoPurpose::None;
};

}  // namespace economy
