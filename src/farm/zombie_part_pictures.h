// The pictures of the four parts that zomboxes hold for a regular zombie, drawn over its lab figure: the suffix
// after "lab_zombieNN" and the draw order, in the collection's order (head, body, first arm, second arm).
#pragma once

#include <array>

#include "model/economy/zomboxes.h"

struct ZombiePartPicture {
    const char* suffix;
    int z;
};

inline constexpr int kPartHead = 0;
inline constexpr int kPartBody = 1;
inline constexpr int kPartFirstArm = 2;
inline constexpr int kPartSecondArm = 3;
inline constexpr int kZombieParts = economy::kZombieParts;
inline constexpr std::array<ZombiePartPicture, kZombieParts> kZombiePartPictures{
    {{"_head.png", 97}, {"_body.png", 95}, {"_arm1.png", 96}, {"_arm2.png", 94}}};

// This zombie's second arm reaches across its body, so it is drawn at the first arm's order.
inline constexpr int kArmOverBodyZombie = 25;

// The draw order of a regular zombie's part.
constexpr int ZombiePartZ(int zombie, int part) {
    if (part == kPartSecondArm && zombie == kArmOverBodyZombie) return kZombiePartPictures[kPartFirstArm].z;
    return kZombiePartPictures[part].z;
}
