// The heads of a sacrifice in flight: the pile each plot leaves, and the zombie's own head bursting.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "features/feature_game.h"
#include "features/sacrifice/sacrifice_heads.h"
#include "mainscreen/main_layer.h"

namespace {

// Ticks the heads of a sacrifice by hand at 60 frames a second, apart from the game's own clock.
// The piled heads stay on their floor line for as long as they are ticked, while the zombie's own
// head ends its flight by returning false from Tick. Both kinds are created, set up, ticked and
// then cleaned up, in that order.
constexpr float kFrame = 1.0f / 60.0f;

class SacrificeHeads : public features_test::FeatureGame {
protected:
    void SetUp() override {
        FeatureGame::SetUp();
        LaunchNewGame();
        parent_ = engine::Node::Make<engine::Node>();
    }
    // The zombie belongs to the returned pointer alone; passed on as a temporary, it lives only
    // until the end of that statement.
    static std::shared_ptr<Zombie> Figure(ZombieType type, int index) {
        auto zombie = engine::Node::Make<Zombie>();
        zombie->Setup(type, index);
        return zombie;
    }

    // Parent for the piled heads, in no scene, so nothing but the test moves them.
    std::shared_ptr<engine::Node> parent_;
};

TEST_F(SacrificeHeads, FiveCutsPileFiveHeadsLowerAndBiggerEachTime) {
    const engine::Vec2 plot{600.0f, 400.0f};
    // Starting values beyond any real floor or scale, so the first head passes both comparisons.
    float previousFloor = 1e9f;
    float previousScale = 0.0f;
    for (int step = 1; step <= 5; ++step) {
        engine::Random::Seed(step);
        auto head = SacrificeHead::create();
        const int f = 5 - step;
        // With the plot at y 400, f runs from 4 to 0: the floors are 420, 405, 390, 375 and 360,
        // and the scales 0.8, 0.85, 0.9, 0.95 and 1.0.
        head->Setup(parent_.get(), plot + engine::Vec2{0.0f, 128.0f}, plot.y + (15.0f * f - 40.0f), 1.0f - 0.05f * f);
        for (int frame = 0; frame < 300; ++frame) {
            // Five seconds of ticks, and the head must never report itself finished, because it
            // has to remain in the pile.
            ASSERT_TRUE(head->Tick(kFrame));
            ASSERT_GE(head->GetPosition().y, head->GetFloorY());
        }
        // It bounced once and lies still on its line.
        EXPECT_EQ(head->GetLandings(), 2) << step;
        EXPECT_FLOAT_EQ(head->GetPosition().y, head->GetFloorY());
        EXPECT_EQ(head->GetRotationSpeed(), 0.0f);
        EXPECT_LT(head->GetFloorY(), previousFloor);
        EXPECT_GT(head->GetBaseSprite()->GetScaleX(), previousScale);
        previousFloor = head->GetFloorY();
        previousScale = head->GetBaseSprite()->GetScaleX();
        head->Cleanup();
    }
    EXPECT_FLOAT_EQ(previousFloor, plot.y - 40.0f);
}

TEST_F(SacrificeHeads, TheZombiesOwnHeadIsDrawnFromItsKind) {
    const struct {
        ZombieType type;
        int index;
        bool head;
        bool eyes;
        const char* picture;
    } kinds[] = {
        {ZombieType::Regular, 0, true, true, "zombie01_head.png"},
        {ZombieType::Regular, 2, true, false, "zombie03_head.png"},
        {ZombieType::Animal, 3, true, false, "animal_zombie04_head_sacrifice.png"},
    };
    for (const auto& kind : kinds) {
        auto head = SacrificeZombieHead::create();
        head->HandFarm(Main());
        head->Setup(*Figure(kind.type, kind.index), {500.0f, 500.0f});
        // Stops the test on a mismatch, so the picture's name below is never asked of a missing
        // sprite.
        ASSERT_EQ(head->GetHeadSprite() != nullptr, kind.head) << kind.picture;
        if (kind.head) {
            EXPECT_EQ(head->GetHeadSprite()->GetPictureName(), kind.picture);
        }
        EXPECT_EQ(head->GetEyesSprite() != nullptr, kind.eyes) << kind.picture;
        head->Cleanup();
    }
}

TEST_F(SacrificeHeads, TheZombiesHeadRisesFallsAndBurstsBelowItsStart) {
    auto head = SacrificeZombieHead::create();
    head->HandFarm(Main());
    head->Setup(*Figure(ZombieType::Regular, 0), {500.0f, 500.0f});
    float highest = 0.0f;
    int frames = 0;
    // The cap of ten seconds only guards against a head that never bursts; the check on frames
    // tells the two endings apart.
    while (head->Tick(kFrame) && frames < 600) {
        highest = std::max(highest, head->GetPosition().y);
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_GT(highest, 700.0f);
    // The burst must come before the head has fallen past 310, that is 190 below its start.
    EXPECT_GT(head->GetPosition().y, 500.0f - 150.0f - 40.0f);
    head->Cleanup();
    // Cleanup lets go of the sprite as well as ending the flight.
    EXPECT_EQ(head->GetHeadSprite(), nullptr);
}

}  // namespace
