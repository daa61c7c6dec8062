// The tickets on the model alone: how the cinema's and the zombox videos' tickets come back, that a full house
// is told once, and what a film at the cinema pays.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/clock.h"
#include "model/game_model.h"

namespace {

// Counts the notices, so that a house found full can be told from one that has just filled.
struct CinemaListener : GameModelListener {
    int fullHouses = 0;
    void OnRuruzivuraFull() override { ++fullHouses; }
};

constexpr double kRefill = 28800.0;  // eight hours bring three tickets

}  // namespace

TEST(GameModelTickets, TheCinemasTicketsComeBackOnceGivenAndAFullHouseIsToldOnce) {
    struct Case {
        const char* what;
        bool firstTicketsGiven;
        int tickets;
        double seconds;
        int ticketsAfter;
        int fullHouses;
    };
    // One refill adds three tickets and six fill the house. From 3 the refill reaches 6 and is
    // announced; from 6 two more refills add nothing and stay silent. Without the first tickets
    // even three refills leave 0.
    const Case cases[] = {
        {"before the first tickets nothing comes", false, 0, 3 * kRefill, 0, 0},
        {"eight hours bring three", true, 0, kRefill, 3, 0},
        {"the house fills", true, 3, kRefill, 6, 1},
        {"a full house stays full, untold", true, 6, 2 * kRefill, 6, 0},
        {"no time, no tickets", true, 3, 0.0, 3, 0},
    };
    for (const Case& c : cases) {
        GameModel model;
        CinemaListener listener;
        model.SetListener(&listener);
        Tickets& tickets = model.State().tickets;
        tickets.RuruzivuraFirstTicketsDone = c.firstTicketsGiven;
        tickets.RuruzivuraTickets = c.tickets;
        // The countdown starts at a whole refill, so kRefill seconds complete exactly one.
        tickets.RuruzivuraAddTicketTimeLeft = kRefill;

        model.UpdateRuruzivuraTickets(c.seconds);

        EXPECT_EQ(tickets.RuruzivuraTickets, c.ticketsAfter) << c.what;
        EXPECT_EQ(listener.fullHouses, c.fullHouses) << c.what;
        model.SetListener(nullptr);
    }
}

TEST(GameModelTickets, TheZomboxVideosTicketsRefillUpToFiveAndAVideoUsesOne) {
    GameModel model;
    Tickets& tickets = model.State().tickets;
    tickets.VideoForZomboxTickets = 1;
    tickets.VideoForZomboxAddTicketTimeLeft = kRefill;
    // The first refill goes from 1 to 4. The second would reach 7 and is cut to the limit of five.
    model.UpdateVideoForZomboxTickets(kRefill);
    EXPECT_EQ(tickets.VideoForZomboxTickets, 4);
    model.UpdateVideoForZomboxTickets(kRefill);
    EXPECT_EQ(tickets.VideoForZomboxTickets, kVideoForZomboxMaxTickets);

    model.UseVideoForZomboxTicket();
    EXPECT_EQ(tickets.VideoForZomboxTickets, kVideoForZomboxMaxTickets - 1);
    // No manual clock is installed in this test, so the stamp can only be checked for having been
    // set.
    EXPECT_NE(model.State().timers.VideoAdWatchedLastTime, 0.0);
}

TEST(GameModelTickets, AFilmPaysTwoGoldATicketAndTheAchievementAndNowAndThenAZombox) {
    engine::Clock::Install(std::make_unique<engine::ManualClock>(1800000000.0));
    // A fixed seed makes the draws, and so the number of zomboxes won, the same in each run.
    engine::Random::Seed(7);
    GameModel model;
    GameState& state = model.State();
    constexpr int kFilms = 200;
    // Set far above the six that fill the house, so that each of the 200 films has a ticket to use
    // up; the count ends at exactly 0.
    state.tickets.RuruzivuraTickets = kFilms;
    int won = 0;
    for (int film = 0; film < kFilms; ++film) won += model.PayRuruzivuraVideo() ? 1 : 0;

    EXPECT_EQ(state.tickets.RuruzivuraTickets, 0);
    EXPECT_EQ(state.wallet.Gold, 2 * kFilms);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_WATCH_ADS_FOR_GOLD].GetProgressCounter(), std::uint64_t{kFilms});
    // Each zombox won is counted, about one film in five.
    EXPECT_EQ(state.progress.UnclaimedZomboxCount, won);
    // With 200 films about 40 wins are expected, and the bounds accept 21 to 59. The width leaves
    // room for another seed or order of draws without hiding a badly wrong chance.
    EXPECT_GT(won, kFilms / 10);
    EXPECT_LT(won, kFilms * 3 / 10);
    engine::Clock::Install(nullptr);
}
