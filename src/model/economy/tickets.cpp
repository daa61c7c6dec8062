#include "model/economy/tickets.h"

#include <algorithm>
#include <cmath>

namespace economy {

TicketRefill RefillTickets(TicketRefill refill, double seconds, int maxTickets) {
    double rest = seconds;
    while (rest > 0.0) {
        double step = std::min(rest, kTicketRefillPeriod);
        refill.timeLeft -= step;
        if (refill.timeLeft <= 0.0) {
            refill.tickets = std::min(refill.tickets + kTicketsPerRefill, maxTickets);
            // Only the part of the step up to the refill is used; the rest runs into the next period. A countdown
            // that was already overdue (a damaged save) refills at once and uses nothing.
            step = std::max(step + refill.timeLeft, 0.0);
            refill.timeLeft = kTicketRefillPeriod;
            // At the cap every further period changes nothing but the countdown: a span of years (a clock
            // set far ahead, a damaged save) is not walked period by period.
            if (refill.tickets == maxTickets) rest = step + std::fmod(rest - step, kTicketRefillPeriod);
        }
        rest -= step;
    }
    return refill;
}

}  // namespace economy
