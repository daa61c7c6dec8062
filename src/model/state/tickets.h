// The zombie cinema's tickets, the zombox videos, the wheel's spins and the free memory game.
#pragma once

class Archive;

inline constexpr int kRuruzivuraMaxTickets = 6;
inline constexpr int kVideoForZomboxMaxTickets = 5;

struct Tickets {
    int RuruzivuraTickets = 0;
    double RuruzivuraAddTicketTimeLeft = 0.0;
    int RuruzivuraGiveZombiePartWatchCounter = 0;
    bool RuruzivuraFirstTicketsDone = false;
    int VideoForZomboxTickets = 0;
    double VideoForZomboxAddTicketTimeLeft = 0.0;
    int SpinAndWinSpinsCount = 0;
    bool FirstSpinAndWinDone = false;
    bool NewFreeEpicMemoryGame = false;
    bool EpicMemoryGameCanPlayAgainWithVideoAd = false;

    void Persist(Archive& archive);
};
