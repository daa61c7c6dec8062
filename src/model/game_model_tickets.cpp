// The tickets that come back with time: the cinema's, which pay gold for a film and now and then a zombox, and
// those of the zombox page's videos. The posters and the dropped zombox are the farm's.
#include <cstdint>

#include "engine/clock.h"
#include "model/catalogue/achievement_table.h"
#include "model/economy/tickets.h"
#include "model/economy/videos.h"
#include "model/game_model.h"

namespace {

constexpr int kPercent = 100;

// Refills a kind of ticket over `seconds`; the tickets before.
int Refill(int& tickets, double& timeLeft, double seconds, int maxTickets) {
    const int before = tickets;
    const economy::TicketRefill refill = economy::RefillTickets({tickets, timeLeft}, seconds, maxTickets);
    tickets = refill.tickets;
    timeLeft = refill.timeLeft;
    return before;
}

}  // namespace

void GameModel::UpdateRuruzivuraTickets(double seconds) {
    Tickets& tickets = state_.tickets;
    if (!tickets.RuruzivuraFirstTicketsDone || !(seconds > 0.0)) return;
    const int before =
        Refill(tickets.RuruzivuraTickets, tickets.RuruzivuraAddTicketTimeLeft, seconds, kRuruzivuraMaxTickets);
    if (before < kRuruzivuraMaxTickets && tickets.RuruzivuraTickets == kRuruzivuraMaxTickets)
        listener_->OnRuruzivuraFull();
}

void GameModel::UpdateVideoForZomboxTickets(double seconds) {
    Tickets& tickets = state_.tickets;
    Refill(tickets.VideoForZomboxTickets, tickets.VideoForZomboxAddTicketTimeLeft, seconds, kVideoForZomboxMaxTickets);
}

bool GameModel::PayRuruzivuraVideo() {
    Tickets& tickets = state_.tickets;
    economy::UseTicket(tickets.RuruzivuraTickets, tickets.RuruzivuraAddTicketTimeLeft, kRuruzivuraMaxTickets);
    AddGold(economy::kCinemaVideoGold, true);
    const bool zombox = engine::Random::Next() % kPercent < economy::kCinemaZomboxChance;
    if (zombox) AcquireZombox(1, "ruruzivura");
    IncrementAchievement(ACHIEVEMENT_WATCH_ADS_FOR_GOLD, std::uint64_t{1});
    return zombox;
}

void GameModel::UseVideoForZomboxTicket() {
    Tickets& tickets = state_.tickets;
    economy::UseTicket(tickets.VideoForZomboxTickets, tickets.VideoForZomboxAddTicketTimeLeft,
                       kVideoForZomboxMaxTickets);
    VideoAdWatchedNow("zombox");
}
