// What the player buys with an in-game currency in the main menu: upgrades, gold items, zombox offers, pets and
// babes. Plain records; the main screen keeps them in its catalogues for the whole run.
#pragma once

#include <string_view>

#include "engine/big_number.h"
#include "model/state/zombie_plot_record.h"

enum class Currency { None = 0, Viruses = 1, ZombieHeads = 2, Gold = 3 };

enum class UpgradeType {
    Automate = 0,
    ProductionMultiplier = 1,
    ProductionTimeHalved = 2,
    SmarterHeads = 3,
    InstaSpawn = 4,
    TimeSkip5Hours = 5,
    TimeSkip1Day = 6,
    TimeSkip8Days = 7,
    InstaSacrifice = 8,
    OpenZombox = 9,
    ZomboxForVideo = 10,
    OneZombox = 11,
    ThreeZomboxes = 12,
    UniqueZombox = 13,
    ZomboxForViruses = 14,
};

// An upgrade's target plot when it applies to all nine: the number one past the last plot.
inline constexpr int kAllPlots = kPlotCount;

class Purchasable {
public:
    Purchasable() = default;
    // Virus and head prices in `price`; a gold price is the same text read as a small number.
    Purchasable(std::string_view priceText, Currency currency);
    virtual ~Purchasable() = default;
    Purchasable(const Purchasable&) = default;
    Purchasable& operator=(const Purchasable&) = default;
    Purchasable(Purchasable&&) = default;
    Purchasable& operator=(Purchasable&&) = default;

    engine::BigNumber price;
    int goldPrice = 0;
    Currency currency = Currency::None;
    // A one-time upgrade leaves the shop once bought; babes and pets go by their rank instead.
    bool oneTime = true;
};

class Upgrade : public Purchasable {
public:
    Upgrade(std::string_view priceText, Currency currency, int target, UpgradeType kind, int value);

    bool purchased = false;
    int value = 0;
    UpgradeType kind = UpgradeType::Automate;
    int target = kAllPlots;
    // Whether the viruses covered it when last looked at; a change raises the menu button's badge.
    bool affordable = false;
};

// A babe, hired for gold and ranked up to 9.
class BabeItem : public Purchasable {
public:
    static constexpr int kTopRank = 9;
    explicit BabeItem(int kind, int rank = 0);
    void SetupPriceForNextRank();

    int kind = 0;
    int rank = 0;  // 0 not hired
};

// A pet, bought for gold and ranked up to 5.
class PetItem : public Purchasable {
public:
    static constexpr int kNotOwned = -1;
    static constexpr int kTopRank = 5;
    // The pet grows one level more than its rank: to 6 at the top rank.
    static constexpr int kTopFedLevel = kTopRank + 1;
    explicit PetItem(int kind, int rank = kNotOwned);
    void SetupPriceForNextRank();
    bool IsOwned() const { return rank != kNotOwned; }

    int kind = 0;
    int rank = kNotOwned;
};

// Gold for the next rank; 0 at the top rank.
int GetBabePriceForNextRank(int rank);
int GetPetPriceForNextRank(int rank);
