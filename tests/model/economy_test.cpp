// The farm's numbers as the player meets them: plot and zombie prices, production, skips and the time away.
#include <gtest/gtest.h>

#include "app/big_number_text.h"
#include "model/economy/offline.h"
#include "model/economy/plots.h"
#include "model/economy/production.h"
#include "model/economy/score.h"
#include "model/economy/spawning.h"

using engine::BigNumber;
using namespace economy;

namespace {

BigNumber Hundredths(std::string_view text) { return BigNumber::FromString(text); }

// Whole viruses of an amount in hundredths, as a button shows them.
std::uint64_t Whole(const BigNumber& hundredths) { return (hundredths / BigNumber(100)).ToUint64(); }

}  // namespace

TEST(PlotPrices, NewGameAndAfterAllNinePlots) {
    // Plot 0 is for sale at 0; plots 1 to 8 read 60, 720, 45K, 20M, 3.5B, 730B, 1aa and 30bb.
    const char* newGame[] = {"0",
                             "60",
                             "720",
                             "45000",
                             "20000000",
                             "3500000000",
                             "730000000000",
                             "1000000000000000",
                             "30000000000000000000"};
    for (int plot = 0; plot < kPlotCount; ++plot) {
        EXPECT_EQ(GetZombiePlotPurchasePrice(plot, 1) / BigNumber(100), Hundredths(newGame[plot])) << plot;
    }
    // Once all nine are owned the last three read 2.2T, 60aa and 900bb; the others do not change.
    EXPECT_EQ(GetZombiePlotPurchasePrice(5, 9), GetZombiePlotPurchasePrice(5, 1));
    EXPECT_EQ(GetZombiePlotPurchasePrice(6, 9) / BigNumber(100), Hundredths("2200000000000"));
    EXPECT_EQ(GetZombiePlotPurchasePrice(7, 9) / BigNumber(100), Hundredths("60000000000000000"));
    EXPECT_EQ(GetZombiePlotPurchasePrice(8, 9) / BigNumber(100), Hundredths("900000000000000000000"));
    EXPECT_TRUE(GetZombiePlotPurchasePrice(9, 1).IsZero());
}

TEST(SpawnPrices, TheSpawnButtonWithOneZombieAndTenThousand) {
    const PlotSetup& plot0 = GetPlotSetup(0);
    const BigNumber secondZombie = Hundredths(plot0.baseSpawnPrice);
    const BigNumber viruses(10000);
    struct Case {
        int choice;
        std::uint64_t shown;
        int zombiesAfter;
        std::uint64_t left;
    };
    for (const Case& c : {Case{0, 4, 2, 9600}, Case{1, 63, 11, 3639}, Case{3, 97, 14, 224}}) {
        const SpawnQuote quote = QuoteSpawn(secondZombie, plot0.priceGrowthPercent, 0, viruses, c.choice);
        EXPECT_EQ(Whole(quote.total), c.shown) << c.choice;
        BigNumber price = secondZombie;
        BigNumber wallet = viruses;
        const int bought = BuyZombies(price, plot0.priceGrowthPercent, 0, wallet, GetSpawnCount(c.choice));
        EXPECT_EQ(1 + bought, c.zombiesAfter) << c.choice;
        EXPECT_EQ(wallet, BigNumber(c.left)) << c.choice;
        EXPECT_EQ(quote.count, bought) << c.choice;
    }
    // Fifty viruses do not pay for ten more: the x10 button stays disabled.
    EXPECT_LT(BigNumber(5000), QuoteSpawn(secondZombie, plot0.priceGrowthPercent, 0, BigNumber(5000), 1).total);
}

TEST(SpawnPrices, GrowthAndTheDiscountOfBabeOne) {
    // 1000 viruses and 10 % growth: 1000, 1100, 1210; babe 1 at rank 2 charges 6 % less.
    BigNumber price(100000);
    price = GrowSpawnPrice(price, 10);
    EXPECT_EQ(price, BigNumber(110000));
    price = GrowSpawnPrice(price, 10);
    EXPECT_EQ(price, BigNumber(121000));
    EXPECT_EQ(GetChargedSpawnPrice(price, 2), BigNumber(113740));
    EXPECT_EQ(CalcBigNumberPercentDecrease(BigNumber(101), 3), BigNumber(97));
    EXPECT_EQ(CalcBigNumberPercentDecrease(BigNumber::FromString("100000000000000000000"), 3),
              BigNumber::FromString("97000000000000000000"));
    // Nothing affordable: "as many as affordable" shows the first zombie's price.
    const SpawnQuote none = QuoteSpawn(BigNumber(400), 10, 0, BigNumber(399), 3);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.total, BigNumber(400));
}

TEST(Production, MilestonesShortenTheCycleAndMultiply) {
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(1), 25);
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(5), 300);
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(23), 2250);
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(43), 7200);
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(53), 9100);
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(63), 99999);
    EXPECT_EQ(GetMilestoneRequiredNumOfZombies(64), 1000000);
    // The 25th zombie shortens plot 0's cycle to 0.3 s; the 300th gives "virus production X3".
    EXPECT_DOUBLE_EQ(GetVirusProductionTime(GetPlotSetup(0).baseCycleTime, 1, 0, 1.0), 0.3);
    EXPECT_DOUBLE_EQ(GetVirusProductionTime(8.0, 4, 1, 0.5), 8.0 / 32 / 2 * 1);
    EXPECT_EQ(GetProductionMultiplierForMilestone(5), 3);
    EXPECT_EQ(GetProductionMultiplierForMilestone(12), 5);
    EXPECT_EQ(GetProductionMultiplierForMilestone(63), 10);
    EXPECT_EQ(GetProductionMultiplierForMilestone(4), 1);
    // Milestones 5 to 12: 3^7 x 5.
    EXPECT_EQ(GetVirusProductionMultiplier(12, false, {}), BigNumber(10935));
    EXPECT_EQ(GetVirusProductionMultiplier(12, true, {}), BigNumber(1));
}

// The per-plot tables run from milestone 7 to 63; slot 4 ends on 99999, slots 5 to 9 read alike.
TEST(Production, ThePerPlotMilestoneTablesAnswerFromSevenToSixtyThree) {
    const struct {
        int (*table)(int);
        int milestone;
        int factor;
    } cases[] = {
        {GetProductionMultiplierForMilestoneSlot1, 6, 1},  {GetProductionMultiplierForMilestoneSlot1, 7, 3},
        {GetProductionMultiplierForMilestoneSlot1, 12, 5}, {GetProductionMultiplierForMilestoneSlot1, 63, 10},
        {GetProductionMultiplierForMilestoneSlot2, 7, 2},  {GetProductionMultiplierForMilestoneSlot2, 43, 4},
        {GetProductionMultiplierForMilestoneSlot3, 42, 4}, {GetProductionMultiplierForMilestoneSlot4, 63, 99999},
        {GetProductionMultiplierForMilestoneSlot5, 22, 3}, {GetProductionMultiplierForMilestoneSlot9, 22, 3},
        {GetProductionMultiplierForMilestoneSlot9, 64, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table(c.milestone), c.factor) << c.milestone;
}

TEST(Production, BonusesMultiplyInTheirOrder) {
    ProductionBonuses bonuses;
    bonuses.upgradesMultiplier = BigNumber(3);
    bonuses.babe0Rank = 1;   // x2
    bonuses.zombieRank = 2;  // x3
    bonuses.headsBonusPercent = BigNumber(50);
    bonuses.friendsBonusPercent = 10;
    bonuses.popcorn = true;
    BigNumber amount(100);
    ApplyMultipliers(amount, 0, false, bonuses);
    // 100 x 18 = 1800, +50 % = 2700, +10 % = 2970, popcorn x4.
    EXPECT_EQ(amount, BigNumber(11880));
    bonuses.bellyDance = true;
    BigNumber bonus(100);
    ApplyMultipliers(bonus, 12, true, bonuses);
    EXPECT_EQ(bonus, BigNumber(std::uint64_t{11880} * 4));
}

TEST(Production, CyclesConsumeAnyStep) {
    // 10.5 s with a 1 s cycle and 0.25 s left: 1 + 10 cycles, 0.75 s left.
    CycleRun run = RunProductionCycles(0.25, 10.5, true, 1.0);
    EXPECT_EQ(run.cycles, 11u);
    EXPECT_DOUBLE_EQ(run.timeLeft, 0.75);
    // Without the automate upgrade one cycle, and the plot waits.
    run = RunProductionCycles(0.25, 10.5, false, 1.0);
    EXPECT_EQ(run.cycles, 1u);
    EXPECT_EQ(run.timeLeft, 0.0);
    EXPECT_EQ(RunProductionCycles(0.5, 0.0, true, 1.0).cycles, 0u);
    EXPECT_EQ(RunProductionCycles(0.0, 100.0, true, 1.0).cycles, 0u);
}

TEST(Production, TheCoarsePerSecondFigure) {
    EXPECT_EQ(GetVirusesPerSecPerZombie(BigNumber(100), 0.3), BigNumber(300));
    EXPECT_EQ(GetVirusesPerSecPerZombie(BigNumber(100), 0.6), BigNumber(100));
    EXPECT_EQ(GetVirusesPerSecPerZombie(BigNumber(100), 2.5), BigNumber(50));
    // With the first plot automated and 3 zombies the rate reads 3/s, with four 4/s.
    EXPECT_EQ(GetVirusProductionPerSec(BigNumber(100), 3, 0.6, 0, {}), BigNumber(300));
    EXPECT_EQ(GetVirusProductionPerSec(BigNumber(100), 4, 0.6, 0, {}), BigNumber(400));
}

TEST(TimeSkip, FiveHoursWithFiveZombiesOnPlotOne) {
    const PlotSetup& plot1 = GetPlotSetup(1);
    const BigNumber perSec =
        GetVirusProductionPerSec(Hundredths(plot1.baseVirusesPerZombie), 5, plot1.baseCycleTime, 0, {});
    EXPECT_EQ(Whole(GetTimeSkipViruses(perSec, 18000)), 216000u);
}

namespace {

// One automated plot through the time away, as the replay steps it.
BigNumber AwayOnOnePlot(int plot, int zombies, double fedLevel, double away) {
    const PlotSetup& setup = GetPlotSetup(plot);
    const BigNumber perCycle = GetCycleViruses(Hundredths(setup.baseVirusesPerZombie), zombies, 0, {});
    double timeLeft = setup.baseCycleTime;
    BigNumber earned;
    for (double rest = away; rest > 0.0;) {
        const double step = NextReplayStep(rest, fedLevel, 0.0);
        const CycleRun run = RunProductionCycles(timeLeft, step, true, setup.baseCycleTime);
        timeLeft = run.timeLeft;
        earned += perCycle * BigNumber(run.cycles);
        fedLevel = FedLevelAfter(fedLevel, step);
        if (fedLevel <= 0.0) break;
        rest -= step;
    }
    return earned;
}

}  // namespace

TEST(TimeAway, WhatThePlotsMadeMeanwhile) {
    // 10 zombies on automated plot 0, an hour away: 60K.
    EXPECT_EQ(Whole(AwayOnOnePlot(0, 10, 1.0, 3600)) / 100, 600u);
    // One zombie on automated plot 1, fed 0.25, 100000 s away: the food lasts 6 hours, 51.8K.
    EXPECT_EQ(Whole(AwayOnOnePlot(1, 1, 0.25, 100000)) / 100, 518u);
    // Popcorn ends a step; hungry zombies get a step of nothing.
    EXPECT_DOUBLE_EQ(NextReplayStep(100000, 1.0, 100), 100);
    EXPECT_DOUBLE_EQ(NextReplayStep(100000, 1.0, 0), kLongestReplayStep);
    EXPECT_DOUBLE_EQ(NextReplayStep(100000, 0.0, 0), 0.0);
}

TEST(Score, LevelsAndTheSacrificeYield) {
    EXPECT_EQ(GetPlayerNextLevelCounter(0), 500);
    EXPECT_EQ(GetPlayerNextLevelCounter(1), 590);
    EXPECT_EQ(GetPlayerNextLevelCounter(49), 4910);
    EXPECT_EQ(GetPlayerNextLevelCounter(60), 5000);
    EXPECT_EQ(CalcZombieHeadsFromLifetimeViruses(Hundredths("2000000000000000")), BigNumber(150));
    EXPECT_TRUE(CalcZombieHeadsFromLifetimeViruses(BigNumber()).IsZero());
    // The yield falls just above 1.8e19 viruses.
    EXPECT_EQ(CalcZombieHeadsFromLifetimeViruses(Hundredths("1800000000000000000000")), BigNumber(142302));
    EXPECT_EQ(CalcZombieHeadsFromLifetimeViruses(Hundredths("1800000000000000010000")), BigNumber(100500));
    // Heads held lower the yield.
    const BigNumber lifetime = Hundredths("8000000000000000");  // worth 300 heads
    EXPECT_EQ(CalcSacrificeZombieHeads(lifetime, BigNumber(200)), BigNumber(100));
    EXPECT_TRUE(CalcSacrificeZombieHeads(lifetime, BigNumber(300)).IsZero());
}

TEST(CollectBonus, BaseAndZombies) {
    EXPECT_EQ(GetCollectBonusBase(1), BigNumber(600));
    EXPECT_EQ(GetCollectBonusBase(100000), BigNumber(4294967295ULL));
    EXPECT_EQ(GetCollectBonusZombiesFactor(9), 1u);
    EXPECT_EQ(GetCollectBonusZombiesFactor(10), 4u);
}

TEST(PlotPrices, TheLabelsReadAsThePlayerSeesThem) {
    const char* labels[] = {"0", "60", "720", "45K", "20M", "3.5B", "730B", "1aa", "30bb"};
    for (int plot = 0; plot < kPlotCount; ++plot) {
        EXPECT_EQ(FormatBigNumberTextShortWithPostfix(GetZombiePlotPurchasePrice(plot, 1), false, true), labels[plot]);
    }
    const char* afterNine[] = {"2.2T", "60aa", "900bb"};
    for (int plot = 6; plot < kPlotCount; ++plot) {
        EXPECT_EQ(FormatBigNumberTextShortWithPostfix(GetZombiePlotPurchasePrice(plot, 9), false, true),
                  afterNine[plot - 6]);
    }
}

TEST(Production, TheFarmCountsThePlotsWithZombiesAndTheAutomatedOnesForTheRate) {
    const PlotOutput plots[] = {{BigNumber(300), 3, true}, {BigNumber(500), 1, false}, {BigNumber(900), 0, true}};
    // The HUD's rate and the offline counts take the automated plots only; rewards take every plot with zombies.
    EXPECT_EQ(GetFarmProductionPerTime(plots, 1, false), BigNumber(300));
    EXPECT_EQ(GetFarmProductionPerTime(plots, 3600, true), BigNumber(std::uint64_t{800} * 3600));
    EXPECT_EQ(GetFarmProductionPerTime(plots, 0, true), BigNumber(0));
    EXPECT_EQ(GetFarmProductionPerTime(plots, -5, true), BigNumber(0));
}

TEST(Score, TheWarPointsReadInFourDigitsAndAPostfix) {
    const std::pair<int, const char*> cases[] = {{0, "0"},           {999, "999"},        {1000, "1K"},
                                                 {1234, "1.234K"},   {12345, "12.34K"},   {123456, "123.4K"},
                                                 {100000, "100K"},   {1234567, "1.234M"}, {1200000, "1.2M"},
                                                 {2000000000, "2B"}, {1001000, "1.001M"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(FormatScore(score), text) << score;
}
