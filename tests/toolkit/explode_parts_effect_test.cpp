/*
 * Throws bursts of pieces on the test stage and follows them through launch, bounces, fading,
 * hand-back, reuse and destruction. Pieces and ranges are prepared first and Launch comes last,
 * because Setup is what gives each piece its speed and angle. Frames then drives the burst until
 * it turns up in the host's trashed list. Equal range ends take chance out wherever an exact
 * number is expected.
 */
#include "toolkit/explode_parts_effect.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "stage.h"
#include "toolkit/particle_effect.h"

namespace toolkit_testing {
namespace {

class ExplodePartsEffectTest : public Stage {
protected:
    // The stage has to exist before the burst is made. The bounce test also calls this by hand for
    // a fresh burst per case, and the fixed seed makes each start alike.
    void SetUp() override {
        Stage::SetUp();
        engine::Random::Seed(7);
        burst = ExplodePartsEffect::create();
    }
    // One piece, with a picture unless told otherwise, launched from (500, 100) over a floor at 0.
    ExplodePart* OnePiece(bool withPicture = true) {
        // The pointer is borrowed from the burst, whose Destroy drops its pieces, so it must not
        // be used after that.
        ExplodePart* part = burst->CreateExplodePart({0, 0});
        if (withPicture) {
            auto picture = engine::Node::Make<engine::Sprite>();
            picture->SetContentSize({10, 10});
            part->SetBaseSprite(picture);
        }
        return part;
    }
    // The 4 becomes the z order of the pictures in the scene.
    void Launch() { burst->Setup(scene.get(), 0, 3, 4, {500, 100}); }
    // Frames until the burst hands itself back; -1 when it does not within a minute.
    int FramesToEnd() {
        for (int n = 1; n <= 3600; ++n) {
            Frames(1);
            // The list must be empty when counting starts; an entry left from an earlier run would
            // end the count at 1.
            if (!host.trashed.empty()) return n;
        }
        return -1;
    }

    std::shared_ptr<ExplodePartsEffect> burst;
};

TEST_F(ExplodePartsEffectTest, RangesKeepTheirOrder) {
    // A maximum below the minimum is raised to it, so 300 to 100 becomes 300 to 300. A negative
    // angle variance just loses its sign.
    burst->SetSpeedRange(300, 100);
    EXPECT_FLOAT_EQ(burst->GetSpeedMin(), 300);
    EXPECT_FLOAT_EQ(burst->GetSpeedMax(), 300);
    burst->SetAngleRange(90, -30);
    EXPECT_FLOAT_EQ(burst->GetAngleVariance(), 30);
}

TEST_F(ExplodePartsEffectTest, APieceIsThrownAtItsSpeedAndAngle) {
    ExplodePart* part = OnePiece();
    Launch();
    EXPECT_EQ(part->GetVelocity(), engine::Vec2(0, 0)) << "the default speed is 0";
    EXPECT_EQ(part->GetBaseSprite()->GetParent(), scene.get());
    EXPECT_EQ(part->GetBaseSprite()->GetLocalZOrder(), 4);

    burst->SetSpeedRange(500, 500);
    // The first number is the direction and the second the spread around it, so this is straight
    // up. The x speed is only near 0 because the cosine of 90 degrees is not exact in floating
    // point.
    burst->SetAngleRange(90, 0);
    burst->SetEffectScale(2.0f);
    burst->Setup(scene.get(), 0, 3, 4, {500, 100});
    EXPECT_NEAR(part->GetVelocity().x, 0, 0.1f);
    // The effect scale multiplies the speed, 500 * 2 = 1000, as well as the size of the picture.
    EXPECT_FLOAT_EQ(part->GetVelocity().y, 1000) << "scaled";
    EXPECT_FLOAT_EQ(part->GetBaseSprite()->GetScale(), 2.0f);
}

TEST_F(ExplodePartsEffectTest, EachBounceKeepsLessOfTheLaunchSpeed) {
    struct Case {
        int bounces;
        std::vector<float> speeds;  // after each bounce, as a fraction of the launch speed
    };
    // Each fraction is of the launch speed, not of the previous bounce: from 400 the piece keeps
    // 320 and then 240. Taking 0.8 twice would give 0.64, not 0.6.
    for (const Case& c : {Case{0, {}}, Case{1, {0.8f}}, Case{2, {0.8f, 0.6f}}}) {
        SetUp();
        ExplodePart* part = OnePiece();
        burst->SetSpeedRange(400, 400);
        burst->SetAngleRange(45, 0);
        burst->SetBounceRange(c.bounces, c.bounces);
        Launch();
        std::vector<float> seen;
        int bounces = 0;
        // The limit of 600 frames ends the loop even if a piece never settles; the assertion after
        // it then fails.
        for (int n = 0; n < 600 && part->IsMoving(); ++n) {
            Frames(1);
            // The contact that stops the piece raises the count too, so a piece at rest is left
            // out of the recorded speeds.
            if (part->IsMoving() && part->GetBounceCount() > bounces) {
                bounces = part->GetBounceCount();
                seen.push_back(part->GetVelocity().Length() / 400.0f);
            }
        }
        ASSERT_FALSE(part->IsMoving()) << c.bounces << " bounces";
        EXPECT_EQ(part->GetBounceCount(), c.bounces + 1) << "the last contact stops it";
        EXPECT_FLOAT_EQ(part->GetPositionY(), 0) << "it rests on the floor";
        EXPECT_FLOAT_EQ(part->GetRotationSpeed(), 0);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(seen.size(), c.speeds.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.speeds[i], 1e-4) << "bounce " << i;
    }
}

TEST_F(ExplodePartsEffectTest, AStalledFrameMovesAPieceByOnlyFiftyMilliseconds) {
    ExplodePart* part = OnePiece();
    burst->SetGravity({0, 0});
    burst->SetSpeedRange(100, 100);
    burst->SetAngleRange(0, 0);
    Launch();
    Frames(1, 0.2f);
    // At 100 units a second, 0.05 s gives 5 units. The full 0.2 s would have reached 520.
    EXPECT_FLOAT_EQ(part->GetPositionX(), 505);
}

TEST_F(ExplodePartsEffectTest, WithoutAFloorAPieceFallsForEverAndNeverFades) {
    ExplodePart* part = OnePiece();
    burst->SetNoFloor(true);
    burst->SetTimeToLiveRange(0.1f, 0.1f);
    Launch();
    // About two seconds, far beyond the 0.1 s of life, yet the picture stays opaque and the burst
    // is not handed back.
    Frames(120);
    EXPECT_TRUE(part->IsMoving());
    EXPECT_LT(part->GetPositionY(), -1000);
    EXPECT_EQ(part->GetBaseSprite()->GetOpacity(), 255);
    EXPECT_TRUE(host.trashed.empty());
}

TEST_F(ExplodePartsEffectTest, AFinishedBurstLeavesNothingAndStartsAfreshWhenReused) {
    ExplodePart* withPicture = OnePiece();
    // A piece with no picture to fade must also finish, and the burst has to cope with both kinds.
    ExplodePart* bare = OnePiece(false);
    burst->SetRotationSpeedRange(100, 100);
    Launch();
    EXPECT_GT(FramesToEnd(), 0);
    EXPECT_TRUE(bare->IsDone());
    EXPECT_TRUE(withPicture->IsDone());
    EXPECT_EQ(withPicture->GetBaseSprite()->GetParent(), nullptr) << "nothing stays on screen";
    EXPECT_TRUE(burst->IsTrashed());

    // Without this the second count would end at once on the first run's entry.
    host.trashed.clear();
    Launch();
    EXPECT_FALSE(withPicture->IsDone());
    EXPECT_EQ(withPicture->GetBaseSprite()->GetOpacity(), 255);
    // The first run turned the piece at 100 degrees a second, so Setup has to put this back.
    EXPECT_FLOAT_EQ(withPicture->GetRotation(), 0) << "unturned";
    EXPECT_FLOAT_EQ(burst->GetTotalTime(), 0);
    EXPECT_EQ(withPicture->GetBaseSprite()->GetParent(), scene.get());
    EXPECT_GT(FramesToEnd(), 0);
}

TEST_F(ExplodePartsEffectTest, ABurstWithoutPiecesEndsOnItsFirstTick) {
    Launch();
    // With no piece to wait for, the first tick hands the burst back.
    EXPECT_EQ(FramesToEnd(), 1);
}

TEST_F(ExplodePartsEffectTest, APieceLeavingOnTheLeftStillFadesWithTheOthers) {
    ExplodePart* part = OnePiece();
    // At 180 degrees this is some 50 units a frame to the left, so from x 500 the piece crosses
    // the edge after about ten frames.
    burst->SetSpeedRange(3000, 3000);
    burst->SetAngleRange(180, 0);
    Launch();
    EXPECT_GT(FramesToEnd(), 0) << "the burst ends";
    EXPECT_LT(part->GetPositionX(), 0);
}

TEST_F(ExplodePartsEffectTest, DestroyingARunningBurstStopsItsPiecesAndTheirEffects) {
    ExplodePart* part = OnePiece();
    auto sparks = engine::Node::Make<ParticleEffect>();
    sparks->AddParticleSystem(MOLDACRE_TEST_DATA "/toolkit/puff.plist", true, {0, 0});
    sparks->Setup(scene.get(), nullptr, {0, 0}, 0, 1);
    Launch();
    // The test holds the sparks itself, so they outlive the piece they follow. Destroy must clear
    // their target, or they would go on pointing at a piece that is gone.
    part->AttachParticleEffect(sparks.get());
    EXPECT_EQ(sparks->GetTarget(), part);
    Frames(2);

    burst->Destroy();
    EXPECT_EQ(sparks->GetTarget(), nullptr);
    EXPECT_FALSE(sparks->GetSystems()[0]->IsActive());
    EXPECT_TRUE(burst->GetParts().empty());
    Frames(3);  // nothing left ticking reads the pieces that are gone
    burst = nullptr;
    Frames(1);
}

}  // namespace
}  // namespace toolkit_testing
