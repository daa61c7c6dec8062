/*
 * Reads the collection to tell which parts are held and which zombies can still gain, and picks a
 * zombox's part by drawing again until one fits. The collection is not changed here, so a drawn
 * part still has to be awarded. The draw first makes sure that some zombie can gain, since its
 * loops end only on a fitting part.
 */
#include "model/economy/zomboxes.h"

#include <vector>

#include "model/state/collection.h"

namespace economy {

namespace {

bool IsRegular(int zombie) { return zombie >= 0 && zombie < kRegularZombies; }
bool IsLockedDailyRewardZombie(const ZombieCollection& collection, int zombie) {
    return IsDailyRewardZombie(zombie) && collection.ZombieRank[zombie] == kLockedZombie;
}

}  // namespace

bool HasZombiePart(const ZombieCollection& collection, int zombie, int part) {
    if (!IsRegular(zombie)) return false;
    switch (part) {
        case 0:
            return collection.ZombiePartHead[zombie];
        case 1:
            return collection.ZombiePartBody[zombie];
        case 2:
            return collection.ZombiePartArm1[zombie];
        case 3:
            return collection.ZombiePartArm2[zombie];
        default:
            return false;
    }
}

int CountZombieParts(const ZombieCollection& collection, int zombie) {
    int parts = 0;
    for (int part = 0; part < kZombieParts; ++part)
        if (HasZombiePart(collection, zombie, part)) ++parts;
    return parts;
}

bool IsDailyRewardZombie(int zombie) { return zombie >= kFirstDailyRewardZombie && zombie < kRegularZombies; }

bool CanGainFromZombox(const ZombieCollection& collection, int zombie) {
    // The range test stands first so that the rank is not read for -1 or another index outside the
    // regular zombies.
    return IsRegular(zombie) && collection.ZombieRank[zombie] < kTopZombieRank &&
           !IsLockedDailyRewardZombie(collection, zombie);
}

bool CanGainFromAnyZombox(const ZombieCollection& collection) {
    for (int zombie = 0; zombie < kRegularZombies; ++zombie)
        if (CanGainFromZombox(collection, zombie)) return true;
    return false;
}

ZombiePartDraw DrawZomboxPart(const ZombieCollection& collection, bool unique, const std::function<int(int)>& draw) {
    ZombiePartDraw result;
    // Without a zombie that can gain, the draws below would never end.
    if (!CanGainFromAnyZombox(collection)) return result;
    if (unique) {
        std::vector<int> locked;
        for (int zombie = 0; zombie < kRegularZombies; ++zombie)
            if (collection.ZombieRank[zombie] == kLockedZombie && !IsLockedDailyRewardZombie(collection, zombie))
                locked.push_back(zombie);
        // With an empty list, every zombie that can gain is already unlocked, and the loop at the
        // end serves the unique draw too.
        if (!locked.empty()) {
            result.zombie = locked[static_cast<std::size_t>(draw(static_cast<int>(locked.size())))];
            // A zombie that can gain always lacks a part: the fourth one unlocks it or ranks it up at once.
            do result.part = draw(kZombieParts);
            while (HasZombiePart(collection, result.zombie, result.part));
            return result;
        }
    }
    while (true) {
        const int zombie = draw(kRegularZombies);
        const int part = draw(kZombieParts);
        // Zombie and part are drawn afresh together, so with an even `draw` each fitting pair is
        // equally likely: in a unique draw a zombie lacking one part comes a quarter as often as
        // one lacking all four.
        if (!CanGainFromZombox(collection, zombie) || (unique && HasZombiePart(collection, zombie, part))) continue;
        return {zombie, part};
    }
}

}  // namespace economy
