// Feeding on the model alone: what an insta feed charges and refuses, and how the pets owned set the corn's stack
// and speed as it grows and is won.
#include <gtest/gtest.h>

#include "model/catalogue/purchasable.h"
#include "model/game_model.h"

TEST(GameModelFeeding, AnInstaFeedFillsTheZombiesForItsPriceOrAVideoAndAShortPurseFeedsNone) {
    struct Case {
        const char* what;
        double fed;
        int gold;
        bool pay;
        bool done;
        int goldAfter;
        int scoreAfter;
    };
    const Case cases[] = {
        {"empty bellies cost ten", 0.0, 10, true, true, 0, 150},
        {"half full costs five", 0.5, 9, true, true, 4, 75},
        {"one gold short", 0.0, 9, true, false, 9, 0},
        {"a video pays it all", 0.0, 0, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        GameModel model;
        GameState& state = model.State();
        state.feeding.ZombiesFedLevel = c.fed;
        state.wallet.Gold = c.gold;

        EXPECT_EQ(model.InstaFeed(c.pay), c.done) << c.what;

        EXPECT_EQ(state.feeding.ZombiesFedLevel, c.done ? 1.0 : c.fed) << c.what;
        EXPECT_EQ(state.wallet.Gold, c.goldAfter) << c.what;
        EXPECT_EQ(state.online.Score, c.scoreAfter) << c.what;
    }
}

TEST(GameModelFeeding, ThePetsOwnedSetTheCornsStackAndSpeedAsItGrowsAndIsWon) {
    GameModel model;
    auto& pets = model.State().catalogue.PetItems;
    ASSERT_GE(pets.size(), 2u);
    Feeding& feeding = model.State().feeding;
    // No pet: four corn a stack, one every four hours.
    EXPECT_EQ(model.GetCornOnStackMax(), 4);
    EXPECT_DOUBLE_EQ(model.GetCornProduceTime(), 14400.0);
    // Two pets, of ranks 0 and 5, make room for two more and grow it faster.
    pets[0].rank = 0;
    pets[1].rank = 5;
    EXPECT_EQ(model.GetCornOnStackMax(), 6);
    const double produce = model.GetCornProduceTime();
    EXPECT_LT(produce, 14400.0);

    EXPECT_EQ(model.UpdateCorn(2.5 * produce), 2);
    EXPECT_EQ(feeding.Corn, 2);
    EXPECT_NEAR(feeding.CornProduceProgress, 0.5 * produce, 1e-6);
    // A long time away fills the stack and no more; a corn won on a full stack is lost.
    EXPECT_EQ(model.UpdateCorn(100.0 * produce), 4);
    EXPECT_EQ(feeding.Corn, 6);
    model.AcquireCorn();
    EXPECT_EQ(feeding.Corn, 6);
    feeding.Corn = 3;
    model.AcquireCorn();
    EXPECT_EQ(feeding.Corn, 4);
}
