// Zombie prices: each zombie bought raises the next one's price by the plot's growth, and babe 1 takes 3 % off
// per rank.
#pragma once

#include "engine/big_number.h"

namespace economy {

// value less percent per cent of it, as a whole number: 3 % off 101 is 97.
engine::BigNumber CalcBigNumberPercentDecrease(const engine::BigNumber& value, int percent);
// The undiscounted price after one more zombie: price * (100 + growth) / 100, the remainder dropped.
engine::BigNumber GrowSpawnPrice(const engine::BigNumber& price, int growthPercent);
// The price after `times` more zombies. Past a price that no farm can pay it grows no more, so that a plot of
// any number of zombies costs the same little work.
engine::BigNumber GrowSpawnPriceTimes(const engine::BigNumber& price, int growthPercent, int times);
// A count of zombies with more of them, held at the largest count the game keeps.
int AddZombies(int zombies, int more);
// What the player pays for the next zombie.
engine::BigNumber GetChargedSpawnPrice(const engine::BigNumber& spawnPrice, int babe1Rank);

// How many zombies to buy at once, by the spawn amount choice: 1, 10, 50 or as many as affordable.
int GetSpawnCount(int spawnMultiplierIndex);
inline constexpr int kMaxSpawnAtOnce = 99999;

struct SpawnQuote {
    engine::BigNumber total;  // what the button shows
    int count = 0;
};
// The total of the next zombies at the chosen amount. For "as many as affordable" it counts what the viruses
// pay for, and shows the first zombie's price when not even that one is affordable.
SpawnQuote QuoteSpawn(const engine::BigNumber& spawnPrice, int growthPercent, int babe1Rank,
                      const engine::BigNumber& viruses, int spawnMultiplierIndex);

// Buys up to `count` zombies while the viruses pay for the next one; the price and the viruses move on.
// Returns how many were bought.
int BuyZombies(engine::BigNumber& spawnPrice, int growthPercent, int babe1Rank, engine::BigNumber& viruses, int count);

}  // namespace economy
