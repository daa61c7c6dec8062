// Tickets that come back with time: every eight hours three more, up to a cap. The countdown runs on while the
// tickets are full, and a long span is consumed one period at a time, so that one long step gives what many
// short ones give.
#pragma once

namespace economy {

inline constexpr double kTicketRefillPeriod = 28800.0;
inline constexpr int kTicketsPerRefill = 3;

struct TicketRefill {
    int tickets = 0;
    double timeLeft = 0.0;  // seconds to the next refill
};

TicketRefill RefillTickets(TicketRefill refill, double seconds, int maxTickets);

}  // namespace economy
