// The farm's sounds that several of its parts play: each a family of recordings, one drawn at random.
#pragma once

namespace farm_sounds {

struct SoundFamily {
    const char* prefix;
    int count;
};

inline constexpr SoundFamily kZombieDeath{"zombie_death", 8};
inline constexpr SoundFamily kZombieEat{"zombie_eat", 5};
inline constexpr SoundFamily kBelch{"belch", 3};
inline constexpr SoundFamily kFart{"fart", 4};

// One recording of the family, drawn at random; the invalid audio id while sounds are off.
int Play(const SoundFamily& family);
// A zombie that has eaten or drunk its fill: a belch half the time, else a fart.
void PlayFullBelly();

}  // namespace farm_sounds
