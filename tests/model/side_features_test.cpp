// The loops around the farm as the player meets them: corn, the extractor, popcorn, feeding, the sacrifice's wait.
#include <gtest/gtest.h>

#include "model/economy/side_features.h"

using namespace economy;

TEST(Corn, StackAndSpeedGrowWithThePets) {
    // The stack holds 4 corns plus one for each pet, so six pets make 10.
    EXPECT_EQ(GetCornOnStackMax(0), 4);
    EXPECT_EQ(GetCornOnStackMax(6), 10);
    EXPECT_DOUBLE_EQ(GetCornProduceTime(0), 14400.0);
    // The 30 passed here takes 5400 of the 14400 seconds off.
    EXPECT_DOUBLE_EQ(GetCornProduceTime(6 * 5), 9000.0);
}

TEST(Corn, OneLongAbsenceGrowsWhatManyShortOnesDo) {
    // With one pet of rank 0: a corn every 4 hours, up to 5.
    const double produce = GetCornProduceTime(0);
    const int stack = GetCornOnStackMax(1);
    // 3.5 periods are 50400 seconds, the same 14 hours the loop below covers in steps of one hour.
    const CornRun once = RunCornProduction(0, 0.0, 3.5 * produce, stack, produce);
    CornRun often{0, 0.0, 0};
    // Corn and progress both go back into the next call; without the progress no corn would ever
    // ripen, as one hour is shorter than a period.
    for (int hour = 0; hour < 14; ++hour) often = RunCornProduction(often.corn, often.progress, 3600.0, stack, produce);
    EXPECT_EQ(once.corn, 3);
    EXPECT_EQ(often.corn, 3);
    EXPECT_NEAR(once.progress, often.progress, 1e-6);
    EXPECT_NEAR(once.progress, 0.5 * produce, 1e-6);

    // A day away fills the stack and no more; the progress waits on a full stack.
    const CornRun day = RunCornProduction(once.corn, once.progress, 86400.0, stack, produce);
    EXPECT_EQ(day.corn, 5);
    EXPECT_EQ(day.grown, 2);
    const CornRun full = RunCornProduction(5, 100.0, 86400.0, stack, produce);
    EXPECT_EQ(full.corn, 5);
    EXPECT_DOUBLE_EQ(full.progress, 100.0);
}

TEST(CellsExtractor, PricesAndBonuses) {
    // The price is one gold for each 8640 seconds begun, so a single second still costs 1, while a
    // finished or overdue extraction costs nothing.
    const struct {
        double remaining;
        int gold;
    } finish[] = {{86400.0, 10}, {43200.0, 5}, {1.0, 1}, {0.0, 0}, {-5.0, 0}};
    for (const auto& row : finish) EXPECT_EQ(GetCellsExtractionFinishPrice(row.remaining), row.gold) << row.remaining;
    // Both prices fit 6 gold times the rank plus one.
    EXPECT_EQ(GetCellsExtractorRankUpPrice(0), 6);
    EXPECT_EQ(GetCellsExtractorRankUpPrice(9), 60);
    EXPECT_EQ(GetCellsExtractorRankBonus(3), 300);
    EXPECT_FLOAT_EQ(GetCellsExtractionAnimalZombiesBonus(3), 30.0f);
}

TEST(CellsExtractor, EachBonusCountsOnTheRunningTotalRoundedUp) {
    EXPECT_EQ(GetPlotUnextractedInfectiousCells({10, 0, 0}, {}), 10u);
    // All 10 cells are extracted already, so the bonuses have nothing to multiply.
    EXPECT_EQ(GetPlotUnextractedInfectiousCells({10, 10, 3}, {150.0f, 30.0f, 100.0f}), 0u);
    // 7 cells, babe rank 1: 14, + ceil(14 x 1.5) = 35, + ceil(35 x 0.3) = 46, + 46 = 92.
    EXPECT_EQ(GetPlotUnextractedInfectiousCells({9, 2, 1}, {150.0f, 30.0f, 100.0f}), 92u);
}

TEST(CellsExtractor, GlassListsRoundTripAndDamageReadsAsEmpty) {
    EXPECT_EQ(JoinGlassList({2, 0, 1}), "2,0,1");
    EXPECT_EQ(JoinGlassList({}), "");
    // Types and indices are paired by position: the second zombie takes type 0 and index 17.
    const auto zombies = ParseGlassZombies("2,0,1", "4,17,8");
    ASSERT_EQ(zombies.size(), 3u);
    EXPECT_EQ(zombies[1].type, 0);
    EXPECT_EQ(zombies[1].index, 17);

    // One bad entry empties the whole list, since dropping it alone could pair the rest wrongly.
    // The rows cover unequal lengths, text, empty fields, an unknown type and indices outside
    // their type: 8 is valid for type 1 above, 9 is not.
    const struct {
        const char* types;
        const char* indices;
    } damaged[] = {{"0,1", "3"}, {"0,x", "1,2"}, {"0,,1", "1,2,3"}, {"0,1", "1,9"},
                   {"3", "0"},   {"0", "-1"},    {"0,", "1,"},      {"", "4"}};
    for (const auto& row : damaged) EXPECT_TRUE(ParseGlassZombies(row.types, row.indices).empty()) << row.types;
}

TEST(Popcorn, EachVideoAddsFourHoursUpToThirtyTwo) {
    EXPECT_DOUBLE_EQ(AddPopcornTime(0.0), 14400.0);
    // 110000 + 14400 would be 124400, so the cap of 115200 cuts the last video short.
    EXPECT_DOUBLE_EQ(AddPopcornTime(110000.0), 115200.0);
    EXPECT_DOUBLE_EQ(AddPopcornTime(115200.0), 115200.0);
}

TEST(Feeding, InstaFeedPriceAndHamPieces) {
    EXPECT_EQ(GetInstaFeedPrice(0.0), 10);
    // The missing 0.05 would be worth half a gold, which is not charged.
    EXPECT_EQ(GetInstaFeedPrice(0.95), 0);
    EXPECT_EQ(GetInstaFeedPrice(0.5), 5);
    EXPECT_DOUBLE_EQ(FeedLevelAfterPiece(0.0), 0.005);
    // A piece adds 0.005, and 0.999 + 0.005 is held at a full 1.0.
    EXPECT_DOUBLE_EQ(FeedLevelAfterPiece(0.999), 1.0);
}

TEST(Feeding, InstaFeedZomboxesFollowThePrice) {
    const struct {
        int price;
        int wins;  // of the 100 draws
        const char* badge;
    } rows[] = {{10, 100, "insta feed"},      {7, 100, "insta feed"}, {6, 49, "50% if insta feed"},
                {3, 49, "50% if insta feed"}, {2, 0, nullptr},        {0, 0, nullptr}};
    for (const auto& row : rows) {
        int wins = 0;
        // The draw is passed in, so trying all 100 gives an exact count with no randomness.
        for (int draw = 0; draw < 100; ++draw) wins += InstaFeedWinsZombox(row.price, draw);
        EXPECT_EQ(wins, row.wins) << row.price;
        const ChanceBadge badge = GetInstaFeedBadge(row.price);
        EXPECT_EQ(badge.text == nullptr, row.badge == nullptr) << row.price;
        // An EXPECT does not stop the test, so the texts are compared only when both exist.
        if (badge.text && row.badge) {
            EXPECT_STREQ(badge.text, row.badge);
        }
    }
}

TEST(Sacrifice, TheWaitingDialogsOffer) {
    // The rows fix the order of the checks. Missing zombies win over a zero yield, and a zero
    // yield wins even after 90000 seconds. The wait is 14400 seconds: 14340 is a minute short,
    // 14401 just past it.
    const struct {
        bool yieldZero;
        bool zombies;
        double since;
        SacrificeWait wait;
        const char* text;
    } rows[] = {
        {true, false, 90000.0, SacrificeWait::NoZombies, "There are no zombies!"},
        {true, true, 90000.0, SacrificeWait::NeedMoreViruses, "You need to generate more viruses!"},
        {false, true, 14340.0, SacrificeWait::ComeBackLater, "Come back later!"},
        {false, true, 14401.0, SacrificeWait::WatchVideo, "Wait or view ad to sacrifice now!"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GetSacrificeWait(row.yieldZero, row.zombies, row.since), row.wait) << row.text;
        EXPECT_EQ(SacrificeWaitText(row.wait), row.text);
    }
    // A wait that is over reads as 0, never as a negative time or an overflow.
    EXPECT_EQ(WaitMilliseconds(-3600.0), 0);
    EXPECT_EQ(WaitMilliseconds(1.5), 1500);
    // This is 1e15 milliseconds, far beyond 32 bits, where a wrapped result could come out
    // negative.
    EXPECT_GT(WaitMilliseconds(1e12), 0);
}
