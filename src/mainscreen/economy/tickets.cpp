/*
 * Runs the ticket refill clock, tests the time-skip offer's window and tracks one pending video
 * reward. RefillTickets keeps the clock cycling even at the limit, so UseTicket restarts it when a
 * full stock is first drawn on.
 */
#include "mainscreen/economy/tickets.h"

#include <algorithm>
#include <cmath>

namespace economy {

int RefillTickets(int& tickets, double& timeLeft, double seconds, int maxTickets) {
    int filled = 0;
    // The negated test also turns away NaN, and an infinite time would never be used up by the
    // loop.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return filled;
    while (seconds > 0.0) {
        double step = std::min(seconds, kTicketRefillSeconds);
        timeLeft -= step;
        if (timeLeft <= 0.0) {
            if (tickets < maxTickets) {
                tickets = std::min(tickets + kTicketsPerRefill, maxTickets);
                if (tickets == maxTickets) ++filled;
            }
            // With 10 seconds left and a step of 25, timeLeft falls to -15, the step shrinks to 10
            // and 15 seconds stay to be run.
            step += timeLeft;  // the overshoot runs on the new clock
            timeLeft = kTicketRefillSeconds;
        }
        seconds -= step;
    }
    return filled;
}

void UseTicket(int& tickets, double& timeLeft, int maxTickets) {
    if (tickets >= maxTickets) timeLeft = kTicketRefillSeconds;
    --tickets;
}

bool IsTimeSkipOfferOpen(double startTime, double now) {
    return startTime != 0.0 && now <= startTime + kTimeSkipOfferSeconds;
}

void MainVideoRequest::Request(VideoPurpose purpose) {
    requested_ = true;
    // TakeReward pays nothing until this mark is cleared.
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
    Drop();
    return paid;
}

}  // namespace economy
