// The shop's rules on the model alone: what each currency pays and refuses, what an upgrade does to production,
// the ranks of pets and babes, and what the model tells the farm of each.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/catalogue/purchasable.h"
#include "model/farm_plots.h"
#include "model/game_model.h"

namespace {

using engine::BigNumber;

struct ShopListener : GameModelListener {
    int virusesChanged = 0;
    int purchases = 0;
    std::vector<UpgradeType> upgrades;
    std::vector<int> petRanks;
    std::vector<int> babeRanks;
    int speedChanges = 0;
    void OnVirusesChanged() override { ++virusesChanged; }
    void OnBuyPurchasable(Purchasable&) override { ++purchases; }
    void OnBuyUpgrade(Upgrade& upgrade) override { upgrades.push_back(upgrade.kind); }
    void OnBuyPetItem(PetItem& item) override { petRanks.push_back(item.rank); }
    void OnBuyBabeItem(BabeItem& item) override { babeRanks.push_back(item.rank); }
    void OnVirusProductionSpeedChange() override { ++speedChanges; }
};

// Plots with zombies that make a given amount a second; the rest stand locked and empty.
struct FakePlots : FarmPlots {
    std::array<int, kPlotCount> zombies{};
    std::array<BigNumber, kPlotCount> perSec{};
    std::array<ZombiePlotState, kPlotCount> states{};
    ZombiePlotState GetZombiePlotState(int plot) const override { return states[plot]; }
    int GetZombiePlotZombieCount(int plot) const override { return zombies[plot]; }
    BigNumber GetZombiePlotProductionPerSec(int plot) const override { return perSec[plot]; }
};

class Shop : public ::testing::Test {
protected:
    Shop() {
        model.SetListener(&listener);
        model.SetPlots(&plots);
    }
    ~Shop() override {
        model.SetListener(nullptr);
        model.SetPlots(nullptr);
    }

    GameState& State() { return model.State(); }
    std::uint64_t Achievement(int group) { return State().achievements[group].GetProgressCounter(); }
    Upgrade& First(std::vector<Upgrade>& list, UpgradeType kind) {
        for (Upgrade& upgrade : list)
            if (upgrade.kind == kind) return upgrade;
        ADD_FAILURE() << "no such upgrade";
        return list.front();
    }

    GameModel model;
    ShopListener listener;
    FakePlots plots;
};

}  // namespace

TEST_F(Shop, EachCurrencyPaysWithItsScoreAndAchievementAndAShortBalanceBuysNothing) {
    struct Case {
        const char* what;
        Currency currency;
        const char* price;
        int balance;
        bool bought;
        int balanceAfter;
        int score;
        int achievement;
    };
    const Case cases[] = {
        {"viruses, exactly enough", Currency::Viruses, "500", 500, true, 0, 1, ACHIEVEMENT_VIRUS_UPGRADES},
        {"viruses, one short", Currency::Viruses, "500", 499, false, 499, 0, ACHIEVEMENT_VIRUS_UPGRADES},
        {"heads", Currency::ZombieHeads, "4", 10, true, 6, 2, ACHIEVEMENT_HEAD_UPGRADES},
        {"heads, short", Currency::ZombieHeads, "4", 3, false, 3, 0, ACHIEVEMENT_HEAD_UPGRADES},
        {"gold scores 15 a piece", Currency::Gold, "8", 8, true, 0, 120, ACHIEVEMENT_GOLD_UPGRADES},
        {"gold, short", Currency::Gold, "8", 7, false, 7, 0, ACHIEVEMENT_GOLD_UPGRADES},
    };
    for (const Case& c : cases) {
        GameModel fresh;
        ShopListener heard;
        fresh.SetListener(&heard);
        Wallet& wallet = fresh.State().wallet;
        const auto balance = [&]() -> BigNumber {
            switch (c.currency) {
                case Currency::Viruses:
                    return wallet.Viruses;
                case Currency::ZombieHeads:
                    return wallet.ZombieHeads;
                default:
                    return BigNumber(static_cast<std::uint64_t>(wallet.Gold));
            }
        };
        wallet.Viruses = BigNumber(static_cast<std::uint64_t>(c.balance));
        wallet.ZombieHeads = BigNumber(static_cast<std::uint64_t>(c.balance));
        wallet.Gold = c.balance;
        Upgrade upgrade(c.price, c.currency, 0, UpgradeType::ProductionMultiplier, 2);

        EXPECT_EQ(fresh.BuyPurchasable(upgrade), c.bought) << c.what;

        EXPECT_EQ(balance(), BigNumber(static_cast<std::uint64_t>(c.balanceAfter))) << c.what;
        EXPECT_EQ(upgrade.purchased, c.bought) << c.what;
        EXPECT_EQ(fresh.State().online.Score, c.score) << c.what;
        EXPECT_EQ(fresh.State().achievements[c.achievement].GetProgressCounter(), c.bought ? 1u : 0u) << c.what;
        EXPECT_EQ(heard.purchases, c.bought ? 1 : 0) << c.what;
        EXPECT_EQ(heard.virusesChanged, c.bought && c.currency == Currency::Viruses ? 1 : 0) << c.what;
        if (c.currency == Currency::ZombieHeads) {
            EXPECT_EQ(wallet.SeasonSpentZombieHeads, BigNumber(c.bought ? 4u : 0u)) << c.what;
        }
        fresh.SetListener(nullptr);
    }
}

TEST_F(Shop, ARepeatableZomboxOfferBoughtTwiceCountsTwoUnopenedZomboxes) {
    State().wallet.Gold = 20;
    Upgrade& one = First(State().catalogue.ZombiePartUpgrades, UpgradeType::OneZombox);

    ASSERT_TRUE(model.BuyPurchasable(one));
    ASSERT_TRUE(model.BuyPurchasable(one));

    EXPECT_EQ(State().progress.UnclaimedZomboxCount, 2);
    EXPECT_EQ(State().wallet.Gold, 4);
    EXPECT_EQ(State().online.Score, 240);
    EXPECT_EQ(Achievement(ACHIEVEMENT_GOLD_UPGRADES), 2u);
    EXPECT_TRUE(State().session.MenuNews[MENU_NEWS_ZOMBOX]);
    EXPECT_FALSE(one.purchased);
    EXPECT_EQ(listener.upgrades, (std::vector<UpgradeType>{UpgradeType::OneZombox, UpgradeType::OneZombox}));
}

TEST_F(Shop, TheVirusExchangeCountsItsZomboxAndRaisesTheNextPrice) {
    const BigNumber first = model.GetExchangeVirusForZomboxPrice();
    State().wallet.Viruses = first;
    Upgrade& exchange = First(State().catalogue.ZombiePartUpgrades, UpgradeType::ZomboxForViruses);
    exchange.price = first;

    ASSERT_TRUE(model.BuyPurchasable(exchange));

    EXPECT_EQ(State().progress.UnclaimedZomboxCount, 1);
    EXPECT_EQ(State().progress.ExchangeVirusForZomboxCount, 1);
    EXPECT_EQ(model.GetExchangeVirusForZomboxPrice(), first * BigNumber(1000));
    // One for the purchase, five for the zombox won.
    EXPECT_EQ(State().online.Score, 6);
}

TEST_F(Shop, BoughtUpgradesChangeWhatThePlotsMakeAndTheirCycles) {
    Catalogue& catalogue = State().catalogue;
    plots.zombies[0] = 3;
    plots.perSec[0] = BigNumber(50);
    plots.zombies[1] = 1;
    plots.perSec[1] = BigNumber(7);
    State().wallet.Viruses = BigNumber::FromString("1" + std::string(60, '0'));
    // Unautomated plots count for the farm's total but not for the rate shown.
    EXPECT_EQ(model.GetVirusProductionPerTime(60, false), BigNumber());
    EXPECT_EQ(model.GetVirusProductionPerTime(60, true), BigNumber(3420));

    ASSERT_TRUE(model.BuyPurchasable(First(catalogue.PlotVirusUpgrades[0], UpgradeType::Automate)));
    EXPECT_TRUE(model.IsPurchasedAutomateProductionUpgrade(0));
    EXPECT_EQ(model.GetVirusProductionPerTime(60, false), BigNumber(3000));

    const BigNumber before = model.GetPurchasedUpgradesProductionMultiplier(0);
    Upgrade& plotMultiplier = First(catalogue.PlotVirusUpgrades[0], UpgradeType::ProductionMultiplier);
    Upgrade& allMultiplier = First(catalogue.AllVirusUpgrades, UpgradeType::ProductionMultiplier);
    ASSERT_TRUE(model.BuyPurchasable(plotMultiplier));
    ASSERT_TRUE(model.BuyPurchasable(allMultiplier));
    const auto value = [](const Upgrade& upgrade) { return BigNumber(static_cast<std::uint64_t>(upgrade.value)); };
    EXPECT_EQ(model.GetPurchasedUpgradesProductionMultiplier(0), before * value(plotMultiplier) * value(allMultiplier));
    EXPECT_EQ(model.GetPurchasedUpgradesProductionMultiplier(1), value(allMultiplier));

    int halvings = 0;
    for (Upgrade& upgrade : catalogue.AllVirusUpgrades) {
        if (upgrade.kind != UpgradeType::ProductionTimeHalved || halvings == 2) continue;
        ASSERT_TRUE(model.BuyPurchasable(upgrade));
        ++halvings;
    }
    EXPECT_EQ(model.GetPurchasedUpgradesProductionSpeedMultiplier(), 0.25);

    model.ResetUpgrades();
    EXPECT_EQ(model.GetPurchasedUpgradesProductionSpeedMultiplier(), 1.0);
    EXPECT_EQ(model.GetPurchasedUpgradesProductionMultiplier(0), BigNumber(1));
    EXPECT_FALSE(model.IsPurchasedAutomateProductionUpgrade(0));
}

TEST_F(Shop, PetsAndBabesRankUpForGoldUntilTheirTopRank) {
    Catalogue& catalogue = State().catalogue;
    State().wallet.Gold = 1000;
    PetItem& pet = catalogue.PetItems[2];
    // The pet costs 15 to buy, then 3, 6, 9, 12 and 15 for its five ranks.
    for (int rank = 0; rank <= PetItem::kTopRank; ++rank) ASSERT_TRUE(model.BuyPurchasable(pet));
    EXPECT_FALSE(model.BuyPurchasable(pet));
    EXPECT_EQ(pet.rank, PetItem::kTopRank);
    EXPECT_EQ(listener.petRanks, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(State().wallet.Gold, 1000 - 60);
    EXPECT_EQ(State().online.Score, 60 * 15 + 6 * 50);

    // Babe 3 makes each head worth more; babe 4 shortens the plots' cycles.
    BabeItem& heads = catalogue.BabeItems[3];
    BabeItem& speed = catalogue.BabeItems[4];
    const int perHead = model.GetZombieHeadsProductionBonusPerHead();
    ASSERT_TRUE(model.BuyPurchasable(heads));
    EXPECT_EQ(model.GetZombieHeadsProductionBonusPerHead(), perHead + 1);
    EXPECT_EQ(listener.speedChanges, 0);
    for (int rank = 0; rank < BabeItem::kTopRank; ++rank) ASSERT_TRUE(model.BuyPurchasable(speed));
    EXPECT_FALSE(model.BuyPurchasable(speed));
    EXPECT_EQ(listener.speedChanges, BabeItem::kTopRank);
    EXPECT_EQ(listener.babeRanks.back(), BabeItem::kTopRank);
}

TEST_F(Shop, OneAffordabilityMarkChangesACallAndOnlyBoughtPlotsCount) {
    Catalogue& catalogue = State().catalogue;
    Upgrade& plotUpgrade = catalogue.PlotVirusUpgrades[0].front();
    // Enough for the first rows; while plot 0 is not bought only the all-plot list is looked at.
    State().wallet.Viruses = BigNumber::FromString("1" + std::string(80, '0'));
    EXPECT_EQ(model.HasEnoughVirusForANewUpgrade(), 1);
    EXPECT_FALSE(plotUpgrade.affordable);
    EXPECT_TRUE(catalogue.AllVirusUpgrades.front().affordable);

    plots.states[0] = ZombiePlotState::Active;
    model.UpdateAffordableUpgradeNews();
    EXPECT_TRUE(plotUpgrade.affordable);
    EXPECT_TRUE(State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE]);

    State().wallet.Viruses = BigNumber();
    model.UpdateAffordableUpgradeNews();
    EXPECT_FALSE(plotUpgrade.affordable);
    EXPECT_FALSE(State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE]);
}
