// The player level, the zombie heads a sacrifice yields and the heads' production bonus.
#pragma once

#include <string>

#include "engine/big_number.h"

namespace economy {

// A score in at most four significant digits and a postfix: 999, 1K, 1.234K, 123.4K, 1.2M.
std::string FormatScore(int score);

// Stars for the next level: 500, 90 more a level, at most 5000.
int GetPlayerNextLevelCounter(int playerLevel);

// The whole heads that the lifetime viruses (hundredths) are worth. Just above 1.8e19 viruses the yield
// falls from 142302 to 100500 heads, and stays so.
engine::BigNumber CalcZombieHeadsFromLifetimeViruses(const engine::BigNumber& lifetimeViruses);
// A sacrifice pays what the lifetime viruses are worth beyond the heads held: spent heads raise it.
engine::BigNumber CalcSacrificeZombieHeads(const engine::BigNumber& lifetimeViruses,
                                           const engine::BigNumber& zombieHeads);

// Per cent of production that all the heads held add.
engine::BigNumber GetZombieHeadsTotalProductionBonus(int bonusPerHead, const engine::BigNumber& zombieHeads);

}  // namespace economy
