/*
 * Reads the catalogue's upgrade lists to work out what bought upgrades give and which unbought
 * ones to offer next. Bought upgrades stay in their lists and are told apart by their purchased
 * flag, so bonuses are worked out anew on each call instead of being stored. The offer list holds
 * pointers into the catalogue, and MarkAffordableUpgrades writes through them. Those pointers last
 * only while the catalogue's vectors are not resized.
 */
#include "model/economy/upgrades.h"

#include <algorithm>
#include <string>

#include "model/catalogue/catalogue.h"

namespace economy {

namespace {

constexpr int kBaseBonusPerHead = 2;
constexpr int kFirstOffered = 10;
constexpr int kMaxExchanges = 506;
constexpr int kFirstExchangeZeros = 23;
constexpr int kZerosPerExchange = 3;

constexpr ZomboxOffer kZomboxOffers[] = {
    {UpgradeType::ZomboxForVideo, 1, 1, "Zombox - video ad", "videoad"},
    {UpgradeType::OneZombox, 1, 1, "Zombox - buy 1", "buy1"},
    {UpgradeType::ThreeZomboxes, 3, 3, "Zombox - buy 3", "buy3"},
    {UpgradeType::UniqueZombox, 0, 1, "Zombox - buy unique", "buy_unique"},
    {UpgradeType::ZomboxForViruses, 0, 1, "Zombox - exchange", "buy_with_viruses"},
};

void MultiplyBought(engine::BigNumber& product, const std::vector<Upgrade>& list) {
    for (const Upgrade& upgrade : list) {
        if (upgrade.purchased && upgrade.kind == UpgradeType::ProductionMultiplier) {
            // A negative value counts as 0, since the unsigned cast would turn it into a huge
            // factor. One factor of 0 makes the whole product 0.
            product *= engine::BigNumber(static_cast<std::uint64_t>(std::max(upgrade.value, 0)));
        }
    }
}

int SumBought(const std::vector<Upgrade>& list, UpgradeType kind) {
    int sum = 0;
    for (const Upgrade& upgrade : list) {
        if (upgrade.purchased && upgrade.kind == kind) sum += upgrade.value;
    }
    return sum;
}

void AddUnbought(std::vector<Upgrade*>& out, std::vector<Upgrade>& list) {
    int added = 0;
    for (Upgrade& upgrade : list) {
        // Ten from each list are enough for the merged offer only if the list is already in
        // CompareUpgrades order, because a cheaper upgrade further down is not looked at.
        if (added == kFirstOffered) break;
        if (upgrade.purchased) continue;
        out.push_back(&upgrade);
        ++added;
    }
}

}  // namespace

double GetPurchasedUpgradesProductionSpeedMultiplier(const Catalogue& catalogue) {
    double multiplier = 1.0;
    for (const Upgrade& upgrade : catalogue.AllVirusUpgrades) {
        // Each bought upgrade of this kind halves the time again: two give 0.25.
        if (upgrade.purchased && upgrade.kind == UpgradeType::ProductionTimeHalved) multiplier *= 0.5;
    }
    return multiplier;
}

engine::BigNumber GetPurchasedUpgradesOnlyAllProductionMultiplier(const Catalogue& catalogue) {
    engine::BigNumber product(1);
    MultiplyBought(product, catalogue.AllVirusUpgrades);
    MultiplyBought(product, catalogue.AllHeadUpgrades);
    return product;
}

engine::BigNumber GetPurchasedUpgradesPlotOnlyMultiplier(const Catalogue& catalogue, int plot) {
    engine::BigNumber product(1);
    // A plot out of range gets the neutral factor 1, so a caller can multiply by it without a
    // check.
    if (plot < 0 || plot >= kPlotCount) return product;
    MultiplyBought(product, catalogue.PlotVirusUpgrades[plot]);
    MultiplyBought(product, catalogue.PlotHeadUpgrades[plot]);
    return product;
}

int GetZombieHeadsProductionBonusPerHead(const Catalogue& catalogue) {
    // The result is per cent per head: the base 2, bought upgrades worth 3 and a babe rank of 1
    // give 6, which 100 heads turn into 600 %.
    return kBaseBonusPerHead + SumBought(catalogue.AllVirusUpgrades, UpgradeType::SmarterHeads) +
           SumBought(catalogue.AllHeadUpgrades, UpgradeType::SmarterHeads) + catalogue.BabeItems[kHeadsBabe].rank;
}

bool IsPurchasedAutomateProductionUpgrade(const Catalogue& catalogue, int plot) {
    if (plot < 0 || plot >= kPlotCount || catalogue.PlotVirusUpgrades[plot].empty()) return false;
    // The automation upgrade is recognised by its place alone, so it has to stay first in the
    // plot's list; sorting that list in place could break this.
    return catalogue.PlotVirusUpgrades[plot].front().purchased;
}

bool CompareUpgrades(const Upgrade& a, const Upgrade& b) {
    if (a.price != b.price) return a.price < b.price;
    // At equal prices an upgrade for all plots goes first. Two such upgrades compare as equal,
    // which the sort needs for a valid order.
    if (a.target == kAllPlots || b.target == kAllPlots) return a.target == kAllPlots && b.target != kAllPlots;
    return a.target < b.target;
}

std::vector<Upgrade*> GetFirst10Upgrades(Catalogue& catalogue, UpgradeList list, const std::vector<bool>& plotBought) {
    std::vector<Upgrade*> candidates;
    if (list == UpgradeList::Gold) {
        // Gold upgrades keep the order of the catalogue; only the other two lists are sorted.
        AddUnbought(candidates, catalogue.GoldUpgrades);
    } else {
        const bool viruses = list == UpgradeList::Viruses;
        for (int plot = 0; plot < kPlotCount; ++plot) {
            // A plot beyond the end of plotBought counts as not bought, so a short vector is
            // allowed.
            if (plot < static_cast<int>(plotBought.size()) && plotBought[plot]) {
                AddUnbought(candidates, viruses ? catalogue.PlotVirusUpgrades[plot] : catalogue.PlotHeadUpgrades[plot]);
            }
        }
        AddUnbought(candidates, viruses ? catalogue.AllVirusUpgrades : catalogue.AllHeadUpgrades);
        // The stable sort keeps upgrades with the same price and target in catalogue order, so the
        // offer does not shuffle between calls.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Upgrade* a, const Upgrade* b) { return CompareUpgrades(*a, *b); });
    }
    if (candidates.size() > kFirstOffered) candidates.resize(kFirstOffered);
    return candidates;
}

void MarkAffordableUpgrades(const std::vector<Upgrade*>& upgrades, const engine::BigNumber& viruses) {
    // Only the upgrades passed in are updated, so the flag has to be set again whenever the
    // viruses or the offer change.
    for (Upgrade* upgrade : upgrades) upgrade->affordable = viruses >= upgrade->price;
}

engine::BigNumber GetExchangeVirusForZomboxPrice(int& exchangeCount) {
    // The clamped count is written back to the caller. It also keeps the number of zeros from
    // going negative, which would ask for an enormous string. Count 0 gives 23 zeros, count 2
    // gives 29.
    exchangeCount = std::clamp(exchangeCount, 0, kMaxExchanges);
    return engine::BigNumber::FromString("1" +
                                         std::string(kFirstExchangeZeros + kZerosPerExchange * exchangeCount, '0'));
}

// The pointer leads into a constant table and stays valid; a kind without an offer gives null,
// which callers have to check.
const ZomboxOffer* FindZomboxOffer(UpgradeType kind) {
    for (const ZomboxOffer& offer : kZomboxOffers)
        if (offer.kind == kind) return &offer;
    return nullptr;
}

bool IsTimeSkip(UpgradeType kind) {
    return kind == UpgradeType::TimeSkip5Hours || kind == UpgradeType::TimeSkip1Day ||
           kind == UpgradeType::TimeSkip8Days;
}

}  // namespace economy
