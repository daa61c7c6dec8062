// The zombie collection: ranks and parts of the 45 regular zombies, the pieces of the animal and epic ones.
#pragma once

#include <array>

#include "model/state/archive.h"

inline constexpr int kRegularZombies = 45;
inline constexpr int kAnimalZombies = 9;
inline constexpr int kEpicZombies = 5;
inline constexpr int kLockedZombie = -1;
inline constexpr int kTopZombieRank = 5;
// A new game owns the first zombie of each plot.
inline constexpr int kStartingZombies = 9;

struct ZombieCollection {
    std::array<int, kRegularZombies> ZombieRank{};  // -1 locked
    std::array<bool, kRegularZombies> ZombiePartHead{};
    std::array<bool, kRegularZombies> ZombiePartBody{};
    std::array<bool, kRegularZombies> ZombiePartArm1{};
    std::array<bool, kRegularZombies> ZombiePartArm2{};
    std::array<PieceFlags, kAnimalZombies> AnimalZombiePiecesUnlocked{};
    std::array<PieceFlags, kEpicZombies> EpicZombiePiecesUnlocked{};

    void Persist(Archive& archive);
};
