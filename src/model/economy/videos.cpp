/*
 * Changes the ticket stack and its clock, tests the offer's time window, and holds one video
 * request from the asking to a single payout.
 */
#include "model/economy/videos.h"

namespace economy {

void UseTicket(int& tickets, double& timeLeft, int maxTickets) {
    if (tickets >= maxTickets) timeLeft = kTicketClockRestart;
    --tickets;
}

bool IsTimeSkipOfferOpen(double startTime, double now) {
    return startTime != 0.0 && now <= startTime + kTimeSkipOfferSeconds;
}

void MainVideoRequest::Request(VideoPurpose purpose) {
    requested_ = true;
    skipped_ = true;
    purpose_ = purpose;
}

void MainVideoRequest::Drop() {
    requested_ = false;
    skipped_ = true;
    purpose_ = VideoPurpose::None;
}

VideoPurpose MainVideoRequest::TakeReward() {
    if (!requested_ || skipped_) return VideoPurpose::None;
    const VideoPurpose paid = purpose_;
    // Dropping clears the purpose, so it is copied first; a second call then finds no request.
    Drop();
    return paid;
}

}  // namespace economy
