// What the bought upgrades do to production, which upgrades the menu offers, and the zombox exchange.
#pragma once

#include <vector>

#include "engine/big_number.h"

struct Catalogue;
class Upgrade;
enum class UpgradeType;

namespace economy {

// x0.5 for each bought halving of the production time.
double GetPurchasedUpgradesProductionSpeedMultiplier(const Catalogue& catalogue);
// The product of the bought multipliers of the all-plot lists.
engine::BigNumber GetPurchasedUpgradesOnlyAllProductionMultiplier(const Catalogue& catalogue);
// The product of the bought multipliers of the plot's own lists (without the all-plot ones).
engine::BigNumber GetPurchasedUpgradesPlotOnlyMultiplier(const Catalogue& catalogue, int plot);
// 2 % a head, raised by the bought smarter-heads upgrades and by the ranks of babe 3.
int GetZombieHeadsProductionBonusPerHead(const Catalogue& catalogue);
bool IsPurchasedAutomateProductionUpgrade(const Catalogue& catalogue, int plot);

// The menu's order: the cheaper first; at equal prices the all-plot one, then the lower plot.
bool CompareUpgrades(const Upgrade& a, const Upgrade& b);

enum class UpgradeList { Viruses = 1, Heads = 2, Gold = 3 };
// At most ten upgrades not yet bought: the first ten of each bought plot's list and of the all-plot list,
// sorted; gold items in their own order.
std::vector<Upgrade*> GetFirst10Upgrades(Catalogue& catalogue, UpgradeList list, const std::vector<bool>& plotBought);
// Each offered upgrade is marked for whether the viruses pay for it, so that only a later change of the viruses
// brings the menu's news.
void MarkAffordableUpgrades(const std::vector<Upgrade*>& upgrades, const engine::BigNumber& viruses);

// The virus price of the next zombox exchange: 10^21 viruses, 1000 times more for each exchange made, the
// count stopping at 506.
engine::BigNumber GetExchangeVirusForZomboxPrice(int& exchangeCount);

// A zombox offer of the shop: the zomboxes it puts aside unopened (a unique one is opened at once, the exchange is
// acquired as any zombox won), how many the buyer sees come, and the names its purchase is reported under.
struct ZomboxOffer {
    UpgradeType kind;
    int unclaimed;
    int shown;
    const char* appEvent;
    const char* source;
};
// Null for an upgrade that is no zombox offer.
const ZomboxOffer* FindZomboxOffer(UpgradeType kind);

bool IsTimeSkip(UpgradeType kind);

}  // namespace economy
