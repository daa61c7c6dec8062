// The visitors' rules as the player meets them: what the gift cat brings, when a gift is offered twice, the
// cinema's tickets, the time-skip offer, the main screen's own video and a commando's punch reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/clock.h"
#include "model/economy/videos.h"
#include "model/economy/visitors.h"

using namespace economy;

namespace {

// A farm on which every gift is of use.
CatGiftFacts EveryGateOpen() {
    CatGiftFacts facts;
    facts.firstSpinAndWinDone = true;
    facts.anyRegularZombieBelowRank5 = true;
    facts.anyAnimalZombieIncomplete = true;
    facts.anyEpicZombieIncomplete = true;
    facts.tutorialStep = TutorialStep::Done;
    facts.unlockedPlots = 9;
    facts.worldInfectionLevel = 3;
    return facts;
}

std::map<CatGiftKind, int> Draw(const CatGiftFacts& facts, int draws) {
    engine::Random::Seed(11);
    std::map<CatGiftKind, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[DrawCatGiftKind(facts)];
    return counts;
}

double Share(const std::map<CatGiftKind, int>& counts, CatGiftKind kind, int draws) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0.0 : 100.0 * found->second / draws;
}

}  // namespace

TEST(CatGifts, SharesWithEveryGateOpen) {
    constexpr int kDraws = 40000;
    const auto counts = Draw(EveryGateOpen(), kDraws);
    const struct {
        CatGiftKind kind;
        double percent;
    } expected[] = {
        {CatGiftKind::Viruses, 69.65},  {CatGiftKind::InfectiousCells, 3.75},
        {CatGiftKind::Gold, 3.6},       {CatGiftKind::Zombox, 3.6},
        {CatGiftKind::AnimalCard, 3.6}, {CatGiftKind::EpicCoins, 3.6},
        {CatGiftKind::Corn, 3.5},       {CatGiftKind::Spin, 1.2},
    };
    for (const auto& row : expected)
        EXPECT_NEAR(Share(counts, row.kind, kDraws), row.percent, 0.6) << static_cast<int>(row.kind);
    int ingredients = 0, extras = 0;
    for (int k = 6; k < 12; ++k) ingredients += counts.count(CatGiftKind(k)) ? counts.at(CatGiftKind(k)) : 0;
    for (int k = 12; k < 15; ++k) extras += counts.count(CatGiftKind(k)) ? counts.at(CatGiftKind(k)) : 0;
    EXPECT_NEAR(100.0 * ingredients / kDraws, 3.75, 0.6);
    EXPECT_NEAR(100.0 * extras / kDraws, 3.75, 0.6);
}

TEST(CatGifts, GiftsOfNoUseFallThroughToViruses) {
    constexpr int kDraws = 20000;
    // The hint's gift is viruses whatever else holds.
    CatGiftFacts hint = EveryGateOpen();
    hint.hintActive = true;
    EXPECT_EQ(Draw(hint, 1000).size(), 1u);

    // A finished collection, a full corn crib, high stocks and the top infection level leave gold and viruses;
    // without a first spin-and-win the spins become gold too.
    CatGiftFacts done = EveryGateOpen();
    done.firstSpinAndWinDone = false;
    done.anyRegularZombieBelowRank5 = done.anyAnimalZombieIncomplete = done.anyEpicZombieIncomplete = false;
    done.corn = 3;
    done.petsOwned = 0;
    done.worldInfectionLevel = 17;
    const auto counts = Draw(done, kDraws);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(Share(counts, CatGiftKind::Gold, kDraws), 4.8, 0.6);

    // Stocks of 2 or more give no ingredient and no extra; a stock of 5 is never topped up.
    CatGiftFacts stocked = EveryGateOpen();
    stocked.ingredients = {2, 5, 2, 3, 4, 2};
    stocked.extras = {2, 2, 5};
    for (const auto& [kind, n] : Draw(stocked, kDraws)) {
        EXPECT_TRUE(static_cast<int>(kind) < 6 || static_cast<int>(kind) > 14) << static_cast<int>(kind);
    }
    // Only the low ones are drawn.
    stocked.ingredients[3] = 1;
    for (const auto& [kind, n] : Draw(stocked, kDraws)) {
        const int k = static_cast<int>(kind);
        EXPECT_TRUE(k < 6 || k > 14 || k == 9) << k;
    }
}

TEST(CatGifts, AmountsByKind) {
    const struct {
        int level;
        int base;
    } cells[] = {{0, 5}, {1, 10}, {4, 100}, {16, 8000}, {17, 5}, {-3, 5}};
    for (const auto& row : cells) EXPECT_EQ(GetCatGiftCellsBase(row.level), row.base) << row.level;

    const struct {
        CatGiftKind kind;
        int low, high;
    } amounts[] = {
        {CatGiftKind::Viruses, 20, 40},          {CatGiftKind::Gold, 1, 1},   {CatGiftKind::EpicCoins, 1, 2},
        {CatGiftKind::InfectiousCells, 50, 100}, {CatGiftKind::Corn, 2, 4},   {CatGiftKind::FirstIngredient, 1, 2},
        {CatGiftKind::FirstExtra, 1, 2},         {CatGiftKind::Zombox, 1, 1}, {CatGiftKind::Spin, 1, 1},
    };
    engine::Random::Seed(3);
    for (const auto& row : amounts) {
        int low = 1 << 30, high = -1;
        for (int i = 0; i < 500; ++i) {
            const int n = DrawCatGiftCount(row.kind, 3);
            low = std::min(low, n);
            high = std::max(high, n);
        }
        EXPECT_EQ(low, row.low) << static_cast<int>(row.kind);
        EXPECT_EQ(high, row.high) << static_cast<int>(row.kind);
    }
}

TEST(CatGifts, DoubleOfferComesWithTheFifthToSeventhGiftThenEveryFourthToSixth) {
    engine::Random::Seed(5);
    for (int game = 0; game < 50; ++game) {
        int counter = 0;
        int gift = 1;
        while (!AdvanceDoubleCatGiftCounter(counter, true)) ++gift;
        EXPECT_GE(gift, 5);
        EXPECT_LE(gift, 7);
        int next = 1;
        while (!AdvanceDoubleCatGiftCounter(counter, true)) ++next;
        EXPECT_GE(next, 4);
        EXPECT_LE(next, 6);
    }
    // Without a video at its turn the offer is lost; the next gift only restarts the count.
    int counter = 1;
    EXPECT_FALSE(AdvanceDoubleCatGiftCounter(counter, false));
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(AdvanceDoubleCatGiftCounter(counter, true));
    EXPECT_GE(counter, 4);
}

TEST(Tickets, UsingOneFromAFullStackStartsTheClock) {
    int tickets = 6;
    double timeLeft = 100.0;
    UseTicket(tickets, timeLeft, 6);
    EXPECT_EQ(tickets, 5);
    EXPECT_DOUBLE_EQ(timeLeft, kTicketClockRestart);
    timeLeft = 100.0;
    UseTicket(tickets, timeLeft, 6);
    EXPECT_EQ(tickets, 4);
    EXPECT_DOUBLE_EQ(timeLeft, 100.0);
}

TEST(TimeSkipOffer, AnOfferIsOpenForTwoHours) {
    EXPECT_FALSE(IsTimeSkipOfferOpen(0.0, 10.0));
    EXPECT_TRUE(IsTimeSkipOfferOpen(1000.0, 1000.0 + 7200.0));
    EXPECT_FALSE(IsTimeSkipOfferOpen(1000.0, 1000.0 + 7200.5));
}

TEST(MainVideo, OnlyACompletedRequestPaysAndOnlyOnce) {
    MainVideoRequest video;
    // Nothing asked for: nothing paid.
    video.OnCompleted(false);
    EXPECT_EQ(video.TakeReward(), VideoPurpose::None);

    // A completed time skip pays once.
    video.Request(VideoPurpose::TimeSkip);
    video.OnCompleted(false);
    EXPECT_EQ(video.TakeReward(), VideoPurpose::TimeSkip);
    EXPECT_EQ(video.TakeReward(), VideoPurpose::None);

    // A close without a completion report pays nothing, even after an earlier completed video.
    video.Request(VideoPurpose::CellsExtraction);
    EXPECT_EQ(video.TakeReward(), VideoPurpose::None);

    // A skipped video keeps the request through its close, but another screen's video drops it.
    video.Request(VideoPurpose::TimeSkip);
    video.OnCompleted(true);
    EXPECT_EQ(video.TakeReward(), VideoPurpose::None);
    EXPECT_TRUE(video.IsRequested());
    video.Drop();
    video.OnCompleted(false);
    EXPECT_EQ(video.TakeReward(), VideoPurpose::None);
}

TEST(CommandoPunches, RewardByRaidPhase) {
    const struct {
        int phase, bonus;
        PunchReward reward;
    } rows[] = {
        {0, 0, {}},           {1, 0, {}},           {2, 0, {10, 0, 0}}, {3, 0, {0, 10, 0}},
        {3, 100, {0, 20, 0}}, {3, 200, {0, 30, 0}}, {3, 5, {0, 11, 0}}, {4, 200, {0, 0, 10}},
    };
    for (const auto& row : rows) {
        const PunchReward got = GetCommandoPunchReward(row.phase, row.bonus);
        EXPECT_EQ(got.productionSeconds, row.reward.productionSeconds) << row.phase;
        EXPECT_EQ(got.cells, row.reward.cells) << row.phase << " " << row.bonus;
        EXPECT_EQ(got.warPoints, row.reward.warPoints) << row.phase;
    }
}
