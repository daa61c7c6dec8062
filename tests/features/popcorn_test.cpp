// The popcorn stand's states and its kernels' flights, on the running farm.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "features/feature_game.h"
#include "features/popcorn/popcorn.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/main_layer.h"

namespace {

// Popcorn time as the test sets it, and the kernels the stand asked for.
struct FakeFarm : PopcornStandHooks {
    // Both the serving question and the remaining time are answered from this one value, so they
    // can't contradict each other. It doesn't run down by itself; only a test changes it.
    double remaining = 0.0;
    int kernels = 0;
    bool IsServingPopcorn() const override { return remaining > 0.0; }
    double GetPopcornRemainingTime() const override { return remaining; }
    // Only counts the request, so no kernel flies in the stand's tests.
    void SpawnPopcorn() override { ++kernels; }
};

class PopcornStandTest : public features_test::FeatureGame {
protected:
    // The scene owns the stand and stand_ merely points to it. Setup hands over the farm after the
    // stand has joined the scene.
    void SetUp() override {
        FeatureGame::SetUp();
        LaunchNewGame();
        auto stand = engine::Node::Make<PopcornStand>();
        stand_ = stand.get();
        MainLayer::InMenuScene()->AddChild(std::move(stand), 40);
        stand_->Setup(&farm_);
    }
    // Takes the stand out of the scene first, while the game and the farm it points to still
    // exist.
    void TearDown() override {
        stand_->RemoveFromParent();
        FeatureGame::TearDown();
    }

    FakeFarm farm_;
    PopcornStand* stand_ = nullptr;
};

TEST_F(PopcornStandTest, ANeverPlacedStandHidesOnlyWhenForced) {
    stand_->Hide(false);
    EXPECT_EQ(stand_->GetState(), PopcornStandState::NotPlaced);
    stand_->Hide(true);
    EXPECT_EQ(stand_->GetState(), PopcornStandState::Hidden);
    EXPECT_FALSE(stand_->CanActivateOrExtend());
}

TEST_F(PopcornStandTest, PoppingInEndsIdleOrServing) {
    for (const double remaining : {0.0, 3600.0}) {
        farm_.remaining = remaining;
        // Forces the stand back to hidden, so that the second round pops in afresh instead of
        // starting from the state the first one ended in.
        stand_->Hide(true);
        stand_->Spawn();
        EXPECT_EQ(stand_->GetState(), PopcornStandState::PoppingIn);
        EXPECT_FALSE(stand_->CanActivateOrExtend());
        // Long enough for the popping in to finish; which state follows depends on the popcorn
        // time left.
        game_->Wait(1.3);
        EXPECT_EQ(stand_->GetState(), remaining > 0.0 ? PopcornStandState::Serving : PopcornStandState::Idle);
        EXPECT_TRUE(stand_->CanActivateOrExtend());
    }
}

TEST_F(PopcornStandTest, ServingCountsDownThrowsKernelsAndExpiresToIdle) {
    farm_.remaining = 4 * 3600.0;
    stand_->Spawn();
    game_->Wait(1.3);
    ASSERT_EQ(stand_->GetState(), PopcornStandState::Serving);
    EXPECT_EQ(stand_->GetBadge()->GetString(), "X4");
    EXPECT_TRUE(stand_->GetBadge()->IsVisible());
    // The fake's time stands still, so after 1.3 s the label still reads the full four hours,
    // given here in milliseconds: 4 * 3600 * 1000 = 14,400,000.
    EXPECT_EQ(stand_->GetTimerLabel()->GetString(), FormatTimeText(4 * 3600 * 1000));
    // Drops the kernels thrown before the measured 4.5 s begin.
    farm_.kernels = 0;
    game_->Wait(4.5);
    // One every 0.4 to 0.9 s.
    EXPECT_GE(farm_.kernels, 5);
    // At the longest gap 4.5 / 0.9 gives 5 kernels; at the shortest 4.5 / 0.4 gives 11, and one
    // more when the first is already nearly due.
    EXPECT_LE(farm_.kernels, 12);
    // The farm still reports time left, so it is this call itself that ends the serving.
    stand_->Expired();
    EXPECT_EQ(stand_->GetState(), PopcornStandState::Idle);
    EXPECT_FALSE(stand_->GetBadge()->IsVisible());
}

TEST_F(PopcornStandTest, TheEndOfPopcornLeavesAHiddenOrGrowingStandAsItIs) {
    stand_->Hide(true);
    stand_->Expired();
    EXPECT_EQ(stand_->GetState(), PopcornStandState::Hidden);
    stand_->Spawn();
    // No time has passed since Spawn, so the stand is still growing when the popcorn ends.
    stand_->Expired();
    EXPECT_EQ(stand_->GetState(), PopcornStandState::PoppingIn);
}

TEST_F(PopcornStandTest, AKernelBouncesAtMostOnceAtFourFifthsOfItsSpeed) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        // A fixed seed makes each flight repeatable; several seeds try different flights.
        engine::Random::Seed(seed);
        auto kernel = Popcorn::create();
        kernel->Setup(0.0f);
        kernel->SetPosition({0.0f, 300.0f}, false);
        const int bounces = kernel->GetBouncesLeft();
        int rebounds = 0;
        float reboundSpeed = 0.0f;
        bool flying = true;
        // Ten seconds at most, so a kernel that never ended its flight fails the test instead of
        // hanging it.
        for (int frame = 0; frame < 600 && flying; ++frame) {
            const float before = kernel->GetVelocity().y;
            flying = kernel->Tick(1.0f / 60.0f);
            EXPECT_GE(kernel->GetPosition().y, 0.0f);
            // A rebound shows as vertical speed turning from down to up within one tick.
            if (flying && before < 0.0f && kernel->GetVelocity().y > 0.0f) {
                ++rebounds;
                const engine::Vec2 v = kernel->GetVelocity();
                reboundSpeed = std::sqrt(v.x * v.x + v.y * v.y);
            }
        }
        EXPECT_FALSE(flying) << seed;
        EXPECT_EQ(rebounds, bounces) << seed;
        if (rebounds == 1) {
            // Four fifths of 1000, measured over both axes together and not just upwards.
            EXPECT_NEAR(reboundSpeed, 800.0f, 1.0f);
        }
        kernel->Cleanup();
    }
}

}  // namespace
