// The shop's lists and the thirty achievements, as a new game offers them.
#include <gtest/gtest.h>

#include "model/catalogue/achievement_table.h"
#include "model/catalogue/catalogue.h"
#include "model/economy/upgrades.h"

using engine::BigNumber;

TEST(Catalogue, ListsHaveTheirRowsInTheirOrder) {
    const Catalogue shop;
    const int headRows[kPlotCount] = {14, 20, 20, 19, 19, 15, 15, 14, 14};
    for (int plot = 0; plot < kPlotCount; ++plot) {
        EXPECT_EQ(shop.PlotVirusUpgrades[plot].size(), 98u) << plot;
        EXPECT_EQ(shop.PlotHeadUpgrades[plot].size(), static_cast<std::size_t>(headRows[plot])) << plot;
        EXPECT_EQ(shop.PlotVirusUpgrades[plot][0].kind, UpgradeType::Automate);
        // The last price has 295 more digits than the first multiplier.
        EXPECT_EQ(shop.PlotVirusUpgrades[plot][97].price.DigitCount(),
                  shop.PlotVirusUpgrades[plot][1].price.DigitCount() + 295);
    }
    EXPECT_EQ(shop.AllVirusUpgrades.size(), 55u);
    EXPECT_EQ(shop.AllHeadUpgrades.size(), 28u);
    const std::vector<Upgrade>& plot0 = shop.PlotVirusUpgrades[0];
    EXPECT_EQ(plot0[0].price, BigNumber(50000));
    EXPECT_EQ(plot0[2].price, BigNumber::FromString("240000000000000000"));
    EXPECT_EQ(plot0[3].price, BigNumber::FromString("240000000000000000000"));
    EXPECT_EQ(plot0[5].value, 3);
    EXPECT_EQ(plot0[6].value, 6);
    EXPECT_EQ(plot0[10].value, 6);
    EXPECT_EQ(shop.AllVirusUpgrades[2].price, BigNumber::FromString("4500000000000"));
    EXPECT_EQ(shop.AllVirusUpgrades[5].kind, UpgradeType::SmarterHeads);
    // The head lists are not in price order.
    EXPECT_EQ(shop.PlotHeadUpgrades[0][1].kind, UpgradeType::InstaSpawn);
    EXPECT_GT(shop.PlotHeadUpgrades[0][1].price, shop.PlotHeadUpgrades[0][6].price);
}

TEST(Catalogue, ANewGameOffers) {
    const Catalogue shop;
    // Time skips of 5 hours, 1 day and 8 days for 10, 20 and 80 gold, again and again.
    const int skipGold[] = {10, 20, 80};
    const int skipSeconds[] = {18000, 86400, 691200};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shop.GoldUpgrades[i].goldPrice, skipGold[i]);
        EXPECT_EQ(shop.GoldUpgrades[i].value, skipSeconds[i]);
        EXPECT_FALSE(shop.GoldUpgrades[i].oneTime);
    }
    ASSERT_EQ(shop.PetItems.size(), 6u);
    for (const PetItem& pet : shop.PetItems) EXPECT_EQ(pet.goldPrice, 15);
    ASSERT_EQ(shop.BabeItems.size(), 5u);
    for (const BabeItem& babe : shop.BabeItems) EXPECT_EQ(babe.goldPrice, 10);
    EXPECT_EQ(shop.ZombiePartUpgrades[2].goldPrice, 8);
    EXPECT_EQ(shop.ZombiePartUpgrades[5].currency, Currency::Viruses);
}

TEST(ShopItems, RankPrices) {
    // A babe's ranks cost 10, 15 and so on up to 50 gold; then none.
    BabeItem babe(0);
    for (int expected = 10; expected <= 50; expected += 5) {
        EXPECT_EQ(babe.goldPrice, expected);
        ++babe.rank;
        babe.SetupPriceForNextRank();
    }
    EXPECT_EQ(babe.goldPrice, 0);
    // A pet costs 15 and its ranks 3, 6, 9, 12 and 15.
    PetItem pet(0);
    for (int expected : {15, 3, 6, 9, 12, 15, 0}) {
        EXPECT_EQ(pet.goldPrice, expected);
        ++pet.rank;
        pet.SetupPriceForNextRank();
    }
}

TEST(Catalogue, BoughtPositionsAsText) {
    std::vector<Upgrade> list = MakeAllVirusUpgrades();
    EXPECT_EQ(PurchasedIndexList(list), "");
    MarkPurchased("0,1,5", list);
    EXPECT_EQ(PurchasedIndexList(list), "0,1,5");
    // Positions the list does not have and parts that are no numbers are passed over.
    std::vector<Upgrade> other = MakeAllVirusUpgrades();
    MarkPurchased("3,,x,-1,99999999999999999999,55,54", other);
    EXPECT_EQ(PurchasedIndexList(other), "3,54");
}

TEST(Upgrades, MultipliersAndTheMenuOrder) {
    Catalogue shop;
    EXPECT_DOUBLE_EQ(economy::GetPurchasedUpgradesProductionSpeedMultiplier(shop), 1.0);
    shop.AllVirusUpgrades[0].purchased = shop.AllVirusUpgrades[1].purchased = true;
    EXPECT_DOUBLE_EQ(economy::GetPurchasedUpgradesProductionSpeedMultiplier(shop), 0.25);
    shop.AllVirusUpgrades[2].purchased = true;  // x2
    shop.AllHeadUpgrades[0].purchased = true;   // x3
    EXPECT_EQ(economy::GetPurchasedUpgradesOnlyAllProductionMultiplier(shop), BigNumber(6));
    shop.PlotVirusUpgrades[1][6].purchased = true;  // x6
    EXPECT_EQ(economy::GetPurchasedUpgradesPlotOnlyMultiplier(shop, 1), BigNumber(6));
    shop.AllVirusUpgrades[5].purchased = true;  // +1 %/head
    shop.BabeItems[3].rank = 2;
    EXPECT_EQ(economy::GetZombieHeadsProductionBonusPerHead(shop), 5);

    // Equal prices: the all-plot upgrade first, then by plot.
    const Upgrade all("100", Currency::Viruses, kAllPlots, UpgradeType::ProductionMultiplier, 2);
    const Upgrade plot2("100", Currency::Viruses, 2, UpgradeType::ProductionMultiplier, 2);
    const Upgrade plot1("100", Currency::Viruses, 1, UpgradeType::ProductionMultiplier, 2);
    EXPECT_TRUE(economy::CompareUpgrades(all, plot1));
    EXPECT_FALSE(economy::CompareUpgrades(plot1, all));
    EXPECT_TRUE(economy::CompareUpgrades(plot1, plot2));
    // Compared as numbers, not as text.
    const Upgrade cheap("4500000000000", Currency::Viruses, 0, UpgradeType::ProductionMultiplier, 2);
    const Upgrade dear("4000000000000000", Currency::Viruses, 0, UpgradeType::ProductionMultiplier, 2);
    EXPECT_TRUE(economy::CompareUpgrades(cheap, dear));

    Catalogue fresh;
    const std::vector<Upgrade*> offered = economy::GetFirst10Upgrades(fresh, economy::UpgradeList::Viruses, {true});
    ASSERT_EQ(offered.size(), 10u);
    EXPECT_EQ(offered[0], &fresh.PlotVirusUpgrades[0][0]);  // the automate upgrade, 500 viruses
    int exchanges = 0;
    EXPECT_EQ(economy::GetExchangeVirusForZomboxPrice(exchanges).DigitCount(), 24);
    exchanges = 9999;
    EXPECT_EQ(economy::GetExchangeVirusForZomboxPrice(exchanges).DigitCount(), 24 + 3 * 506);
    EXPECT_EQ(exchanges, 506);
}

TEST(Achievements, ThirtyGroupsOfThreeSteps) {
    AchievementGroups groups = SetupAchievements();
    EXPECT_EQ(groups[ACHIEVEMENT_PLOTS].GetName(0), "Three");
    EXPECT_EQ(groups[ACHIEVEMENT_EARNINGS].GetThreshold(1).size(), 33u);
    EXPECT_EQ(groups[ACHIEVEMENT_EARNINGS].GetKind(), AchievementGroup::ProgressKind::BigNumber);
    EXPECT_EQ(groups[ACHIEVEMENT_SERVE_CHICKEN + 5].GetName(2), "ServeSheep3");

    // "Three" is reached with the third plot; with six plots two steps are complete and the third at 66 %.
    AchievementGroup& plots = groups[ACHIEVEMENT_PLOTS];
    plots.SetProgress(3);
    EXPECT_TRUE(plots.IsStepCompleted(0));
    EXPECT_TRUE(plots.IsNewlyUnlocked());
    plots.SetProgress(6);
    EXPECT_TRUE(plots.IsStepCompleted(1));
    EXPECT_EQ(static_cast<int>(plots.GetStepProgress(2)), 66);
    EXPECT_TRUE(HasNewlyUnlockedAchievement(groups));
}

TEST(Achievements, StepsOneAfterAnother) {
    AchievementGroups groups = SetupAchievements();
    // Sacrifices: after the first step's reward the second needs 25 more.
    AchievementGroup& sacrifice = groups[ACHIEVEMENT_SACRIFICE];
    sacrifice.Increment(7);
    EXPECT_TRUE(sacrifice.IsStepCompleted(0));
    sacrifice.CollectReward(0);
    EXPECT_EQ(sacrifice.GetProgressCounter(), 0u);
    // With 31 animal pieces, collecting the 25-piece reward leaves 6 of 80.
    AchievementGroup& pieces = groups[ACHIEVEMENT_ANIMAL_PIECES];
    pieces.Increment(31);
    pieces.CollectReward(0);
    EXPECT_EQ(pieces.GetProgressCounter(), 6u);
    EXPECT_NEAR(pieces.GetStepProgress(1), 7.5f, 0.01f);
    // Whole percents for big numbers; a percent is reported once.
    AchievementGroup big(AchievementGroup::ProgressKind::BigNumber, true);
    big.SetupValues("10000000", "20000000", "30000000");
    big.SetupAchievementNames("a1", "a2", "a3");
    big.Increment(BigNumber(9999999));
    EXPECT_EQ(big.GetStepProgress(0), 99.0f);
    EXPECT_EQ(big.TakeReports().size(), 3u);
    big.Increment(BigNumber(0));
    EXPECT_TRUE(big.TakeReports().empty());
}
