// Tickets that come back with time: the same whether the time comes in one span or in frames.
#include <gtest/gtest.h>

#include "model/economy/tickets.h"

namespace {

using economy::RefillTickets;
using economy::TicketRefill;

TEST(Tickets, RefillEveryEightHoursUpToTheCap) {
    struct Case {
        TicketRefill before;
        double seconds;
        TicketRefill after;
    };
    const Case cases[] = {
        // Refills after 1 h (to 4), 9 h (to 5) and 17 h (still 5); 20 h leave 5 h to the next.
        {{1, 3600.0}, 72000.0, {5, 18000.0}},
        // A frame that ends past the refill counts its rest into the next period.
        {{4, 0.2}, 0.5, {5, 28800.0 - 0.3}},
        {{0, 28800.0}, 0.0, {0, 28800.0}},
        // An overdue countdown from a damaged save refills at once and keeps the whole span.
        {{0, -1e12}, 10.0, {3, 28790.0}},
        // Centuries away end at the cap with the countdown where whole periods leave it.
        {{5, 100.0}, 100.0 + 28800.0 * 1e8 + 50.0, {5, 28750.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const TicketRefill after = RefillTickets(c.before, c.seconds, 5);
        EXPECT_EQ(after.tickets, c.after.tickets);
        EXPECT_NEAR(after.timeLeft, c.after.timeLeft, 1e-6);
    }
}

TEST(Tickets, OneLongSpanGivesWhatManyFramesGive) {
    TicketRefill frames{2, 100.0};
    for (int i = 0; i < 60 * 60 * 10; ++i) frames = RefillTickets(frames, 1.0 / 6.0, 5);
    const TicketRefill once = RefillTickets({2, 100.0}, 6000.0, 5);
    EXPECT_EQ(frames.tickets, once.tickets);
    EXPECT_NEAR(frames.timeLeft, once.timeLeft, 1e-3);
}

}  // namespace
