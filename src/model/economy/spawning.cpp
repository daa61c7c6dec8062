/*
 * Prices zombies one at a time, because each purchase raises the next price and drops the
 * remainder. The undiscounted price is what grows; babe 1's discount is taken from it afresh for
 * each charge and is never carried on. QuoteSpawn walks the same steps as BuyZombies without
 * changing the caller's amounts, so the two have to stay in step.
 */
#include "model/economy/spawning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace economy {

namespace {

// Below this the discount is worked out in 64-bit and double arithmetic.
const engine::BigNumber& DoubleLimit() {
    static const engine::BigNumber limit(1000000000000000ULL);
    return limit;
}

constexpr int kBabe1PercentPerRank = 3;

// 10^400 hundredths of a virus: a hundred orders of magnitude beyond the largest amount the game has a name for.
const engine::BigNumber& UnpayablePrice() {
    static const engine::BigNumber price = engine::BigNumber::FromString("1" + std::string(400, '0'));
    return price;
}

}  // namespace

// Expects a percent of at least 1. The range is chosen by the product, which then also bounds
// value for the 64-bit conversion; GetChargedSpawnPrice returns before this at rank 0.
engine::BigNumber CalcBigNumberPercentDecrease(const engine::BigNumber& value, int percent) {
    const engine::BigNumber product = value * engine::BigNumber(static_cast<std::uint64_t>(percent));
    if (product > DoubleLimit()) return value - product / engine::BigNumber(100);
    const double reduced = static_cast<double>(value.ToUint64()) - static_cast<double>(product.ToUint64()) / 100.0;
    // The result is cut here: 3 % off 101 leaves 97.97, so 97. The branch for large products cuts
    // the discount instead.
    return engine::BigNumber(reduced <= 0.0 ? 0 : static_cast<std::uint64_t>(reduced));
}

engine::BigNumber GrowSpawnPrice(const engine::BigNumber& price, int growthPercent) {
    return price * engine::BigNumber(static_cast<std::uint64_t>(100 + growthPercent)) / engine::BigNumber(100);
}

// Repeats the single step instead of using a power, because each step drops its own remainder: 100
// at 15 % goes to 115 and then 132, not 132.25.
engine::BigNumber GrowSpawnPriceTimes(const engine::BigNumber& price, int growthPercent, int times) {
    engine::BigNumber grown = price;
    for (int i = 0; i < times && grown < UnpayablePrice(); ++i) {
        engine::BigNumber next = GrowSpawnPrice(grown, growthPercent);
        if (next == grown) break;  // a price too small to grow stays as it is
        grown = std::move(next);
    }
    return grown;
}

int AddZombies(int zombies, int more) {
    // The sum is taken in 64 bits so that two large counts are held at the limit instead of
    // overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(zombies) + more;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

engine::BigNumber GetChargedSpawnPrice(const engine::BigNumber& spawnPrice, int babe1Rank) {
    if (babe1Rank <= 0) return spawnPrice;
    return CalcBigNumberPercentDecrease(spawnPrice, babe1Rank * kBabe1PercentPerRank);
}

int GetSpawnCount(int spawnMultiplierIndex) {
    switch (spawnMultiplierIndex) {
        case 1:
            return 10;
        case 2:
            return 50;
        case 3:
            return kMaxSpawnAtOnce;
        default:
            return 1;
    }
}

SpawnQuote QuoteSpawn(const engine::BigNumber& spawnPrice, int growthPercent, int babe1Rank,
                      const engine::BigNumber& viruses, int spawnMultiplierIndex) {
    const bool asManyAsAffordable = spawnMultiplierIndex == 3;
    const int count = GetSpawnCount(spawnMultiplierIndex);
    SpawnQuote quote;
    engine::BigNumber price = spawnPrice;
    engine::BigNumber left = viruses;
    for (int i = 0; i < count; ++i) {
        const engine::BigNumber charged = GetChargedSpawnPrice(price, babe1Rank);
        // With 250 viruses, a price of 100 and 10 % growth, 100 and 110 are paid, 40 are left and
        // 121 stops the loop: count 2, total 210. A fixed amount skips this check and is quoted in
        // full.
        if (asManyAsAffordable && left < charged) break;
        quote.total += charged;
        left -= charged;
        ++quote.count;
        price = GrowSpawnPrice(price, growthPercent);
    }
    // The count stays 0, so a caller can tell this price from an affordable one.
    if (asManyAsAffordable && quote.count == 0) quote.total = GetChargedSpawnPrice(spawnPrice, babe1Rank);
    return quote;
}

int BuyZombies(engine::BigNumber& spawnPrice, int growthPercent, int babe1Rank, engine::BigNumber& viruses, int count) {
    int bought = 0;
    while (bought < count) {
        const engine::BigNumber charged = GetChargedSpawnPrice(spawnPrice, babe1Rank);
        // The check comes before the subtraction, so the viruses never fall below zero; a fixed
        // count may therefore be bought only in part.
        if (viruses < charged) break;
        viruses -= charged;
        spawnPrice = GrowSpawnPrice(spawnPrice, growthPercent);
        ++bought;
    }
    return bought;
}

}  // namespace economy
