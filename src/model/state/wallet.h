// Every currency of the game. Viruses are held in hundredths (12.34 viruses are 1234), zombie heads in whole heads.
#pragma once

#include <cstdint>

#include "engine/big_number.h"

class Archive;

struct Wallet {
    engine::BigNumber Viruses;
    engine::BigNumber SeasonViruses;    // since the last sacrifice
    engine::BigNumber LifetimeViruses;  // never falls; the sacrifice yield grows with it
    engine::BigNumber LifetimeVirusCollectBonus;
    engine::BigNumber ZombieHeads;
    engine::BigNumber SeasonSpentZombieHeads;
    engine::BigNumber LifetimeZombieHeads;
    engine::BigNumber SeasonAcquiredZombieHeads;
    std::uint64_t InfectiousCells = 0;
    int Gold = 0;
    int EpicCoins = 0;
    int AnimalCards = 0;

    void Persist(Archive& archive);
};
