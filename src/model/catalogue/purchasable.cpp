/*
 * Builds the shop's records from price text and looks up the gold price of the next babe or pet
 * rank. Those prices follow from the rank alone, so SetupPriceForNextRank must run after every
 * rank change.
 */
#include "model/catalogue/purchasable.h"

#include <array>
#include <charconv>

namespace {

// Gold for the next rank, by current rank. The top rank has no price.
constexpr std::array kBabeRankPrices{10, 15, 20, 25, 30, 35, 40, 45, 50};
// Buying the pet (rank -1), then its five ranks.
constexpr std::array kPetRankPrices{15, 3, 6, 9, 12, 15};

// Text that is not a number, or one too large for an int, leaves the result at 0.
int ParseGold(std::string_view text) {
    int gold = 0;
    std::from_chars(text.data(), text.data() + text.size(), gold);
    return gold;
}

}  // namespace

Purchasable::Purchasable(std::string_view priceText, Currency currency_)
    : price(engine::BigNumber::FromString(priceText)),
      goldPrice(currency_ == Currency::Gold ? ParseGold(priceText) : 0),
      currency(currency_) {}

Upgrade::Upgrade(std::string_view priceText, Currency currency_, int target_, UpgradeType kind_, int value_)
    : Purchasable(priceText, currency_), value(value_), kind(kind_), target(target_) {}

int GetBabePriceForNextRank(int rank) {
    if (rank < 0 || rank >= static_cast<int>(kBabeRankPrices.size())) return 0;
    return kBabeRankPrices[rank];
}

int GetPetPriceForNextRank(int rank) {
    // Shifted by one because a pet not yet owned has rank -1: that reads slot 0, 15 gold, and rank
    // 5 falls past the end and gives 0.
    const int slot = rank + 1;
    if (slot < 0 || slot >= static_cast<int>(kPetRankPrices.size())) return 0;
    return kPetRankPrices[slot];
}

BabeItem::BabeItem(int kind_, int rank_) : Purchasable("0", Currency::Gold), kind(kind_), rank(rank_) {
    SetupPriceForNextRank();
}

void BabeItem::SetupPriceForNextRank() { goldPrice = GetBabePriceForNextRank(rank); }

PetItem::PetItem(int kind_, int rank_) : Purchasable("0", Currency::Gold), kind(kind_), rank(rank_) {
    SetupPriceForNextRank();
}

void PetItem::SetupPriceForNextRank() { goldPrice = GetPetPriceForNextRank(rank); }
