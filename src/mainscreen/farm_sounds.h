// The farm's sounds that several of its parts play: each a family of recordings, one drawn at random.
#pragma once

namespace farm_sounds {

struct SoundFamily {
    const char* prefix;
    int count;
};

inline constexpr SoundFamily kZombieDeath{"zombie_death", 8};
inline constexpr SoundFamily kZombieEat{"zombie_eat", 5};

}  // namespace farm_sounds
