// What a zombox holds: one part of one regular zombie. A normal zombox draws among the zombies that can still
// gain (below the top rank, and not a locked daily-reward zombie) and may repeat a part; a unique one prefers a
// locked zombie and never repeats a part.
#pragma once

#include <functional>

struct ZombieCollection;

namespace economy {

inline constexpr int kZombieParts = 4;
// The zombies from 36 on are the daily rewards': until unlocked they come only from the calendar.
inline constexpr int kFirstDailyRewardZombie = 36;

struct ZombiePartDraw {
    int zombie = -1;
    int part = -1;
};

}  // namespace economy

// What a zombox gave: a duplicate part (paid with 1 gold), or a part that completed the four and so unlocked the
// zombie or ranked it up.
struct ZombiePartAward {
    bool duplicate = false;
    bool completed = false;
    bool wasUnlocked = false;
};

namespace economy {

// The part `part` (0 head, 1 body, 2 first arm, 3 second arm) of regular zombie `zombie` is collected.
bool HasZombiePart(const ZombieCollection& collection, int zombie, int part);
// How many of the four parts towards the next rank are collected; 0 for no regular zombie.
int CountZombieParts(const ZombieCollection& collection, int zombie);
bool IsDailyRewardZombie(int zombie);
bool CanGainFromZombox(const ZombieCollection& collection, int zombie);
bool CanGainFromAnyZombox(const ZombieCollection& collection);
// `draw(n)` gives a number from 0 to n - 1. Nothing is drawn (-1, -1) while no zombie can gain.
ZombiePartDraw DrawZomboxPart(const ZombieCollection& collection, bool unique, const std::function<int(int)>& draw);

}  // namespace economy
