/*
 * Runs ParticleEffect through whole lives on a running scene: set it up, tick frames, and watch it
 * hand itself to the host. An effect gets its systems either from AddParticleSystem before the
 * short Setup, or from the long Setup that loads the plist itself. The systems hang on the scene
 * and not on the effect, so position, order and parent are read from them. The end of an effect is
 * seen in the trashed list of CountingHost, which has to be empty before a run is counted.
 */
#include "toolkit/particle_effect.h"

#include <gtest/gtest.h>

#include "stage.h"

namespace toolkit_testing {
namespace {

const std::string kPuff = MOLDACRE_TEST_DATA "/toolkit/puff.plist";

class Follower : public GameObject {};

class ParticleEffectTest : public Stage {
protected:
    std::shared_ptr<ParticleEffect> Effect() {
        auto effect = engine::Node::Make<ParticleEffect>();
        effect->AddParticleSystem(kPuff, true, {0, 0});
        effect->AddParticleSystem(kPuff, false, {0, 20});
        return effect;
    }
    // Frames until the effect hands itself back; -1 when it never does within a few seconds.
    int FramesToEnd() {
        // 300 frames of 1/60 s make 5 s. The list is looked at after the tick, so an effect ending
        // on its first tick gives 1, and so does an entry left over from an earlier run.
        for (int n = 1; n <= 300; ++n) {
            Frames(1);
            if (!host.trashed.empty()) return n;
        }
        return -1;
    }
};

TEST_F(ParticleEffectTest, FollowsItsTargetTurningTheOffsetWithIt) {
    auto target = engine::Node::Make<Follower>();
    target->SetPosition(100, 100, false);
    target->SetRotation(90);
    auto effect = Effect();
    effect->Setup(scene.get(), target.get(), {10, 0}, 0, 5);
    EXPECT_EQ(effect->GetPosition(), engine::Vec2(110, 100)) << "the offset as it is";

    // The setter moves the effect at once, with no frame between. Turning (10, 0) clockwise by 90
    // degrees gives (0, -10), hence (100, 90); the inverted turn gives (0, 10), hence (100, 110).
    effect->SetRotatePositionWithTargetRotation(true);
    EXPECT_NEAR(effect->GetPositionX(), 100, 1e-3);
    EXPECT_NEAR(effect->GetPositionY(), 90, 1e-3);
    effect->SetInvertTargetRotation(true);
    EXPECT_NEAR(effect->GetPositionY(), 110, 1e-3);
    EXPECT_EQ(effect->GetSystems()[1]->GetPosition(), effect->GetPosition() + engine::Vec2(0, 20));

    effect->SetInheritTargetRotation(true);
    EXPECT_FLOAT_EQ(effect->GetSystems()[0]->GetRotation(), 90);

    // This was the only owning pointer, so the effect must not keep its target alive. The frame
    // after it ticks the effect with the target gone.
    target = nullptr;
    EXPECT_EQ(effect->GetTarget(), nullptr) << "a target that is gone is none";
    Frames(1);
}

TEST_F(ParticleEffectTest, WithoutATargetTheOffsetIsItsPlaceAndTheSystemsDrawInOrder) {
    auto effect = Effect();
    effect->Setup(scene.get(), nullptr, {300.7f, 200.2f}, 0, 5);
    // With no target there is no angle to turn by, so the flag must leave the offset alone.
    effect->SetRotatePositionWithTargetRotation(true);
    EXPECT_EQ(effect->GetPosition(), engine::Vec2(300.7f, 200.2f));
    EXPECT_EQ(effect->GetSystems()[0]->GetLocalZOrder(), 5);
    EXPECT_EQ(effect->GetSystems()[1]->GetLocalZOrder(), 6);
    EXPECT_EQ(effect->GetSystems()[0]->GetParent(), scene.get());
}

TEST_F(ParticleEffectTest, AFinishedEffectLeavesNothingAndStartsAfreshWhenReused) {
    auto effect = engine::Node::Make<ParticleEffect>();
    effect->Setup(scene.get(), 7, kPuff, true, nullptr, {500, 500}, 0, 1);
    ASSERT_TRUE(effect->IsPrecached());
    EXPECT_FALSE(effect->IsAutoTrashOffScreen());
    EXPECT_EQ(effect->GetSubtype(), 7);
    effect->SetRotation(45);
    Frames(3);
    EXPECT_GT(effect->GetSystems()[0]->ParticleCount(), 0);

    EXPECT_GT(FramesToEnd(), 0);
    EXPECT_EQ(effect->GetSystems()[0]->GetParent(), nullptr) << "nothing stays on screen";
    EXPECT_TRUE(effect->IsTrashed());

    // Without this the entry of the first run would make FramesToEnd return 1 at once.
    host.trashed.clear();
    // The short Setup names no file: the system loaded in the first run is used again.
    effect->Setup(scene.get(), nullptr, {500, 500}, 0, 1);
    EXPECT_TRUE(effect->GetSystems()[0]->IsActive()) << "emits again";
    EXPECT_FLOAT_EQ(effect->GetRotation(), 0);
    EXPECT_FLOAT_EQ(effect->GetTotalTime(), 0);
    EXPECT_GT(FramesToEnd(), 0);
}

TEST_F(ParticleEffectTest, AFileThatFailsToLoadAddsNothing) {
    auto effect = engine::Node::Make<ParticleEffect>();
    effect->Setup(scene.get(), 1, MOLDACRE_TEST_DATA "/toolkit/absent.plist", true, nullptr, {0, 0}, 0, 1);
    EXPECT_FALSE(effect->IsPrecached());
    EXPECT_EQ(FramesToEnd(), 1) << "an effect without systems ends on its first tick";
    // The host has already cleaned it up once, in MoveToTrash.
    effect->Cleanup();  // a second clean-up is harmless
}

TEST_F(ParticleEffectTest, StoppingLetsTheParticlesFinishInPlace) {
    auto target = engine::Node::Make<Follower>();
    target->SetPosition(100, 100, false);
    auto effect = Effect();
    effect->Setup(scene.get(), target.get(), {0, 0}, 0, 1);
    Frames(2);
    effect->Stop(true);
    // The target moves after the stop, so an effect that still followed it would be at (900, 900).
    target->SetPosition(900, 900, false);
    Frames(1);
    EXPECT_EQ(effect->GetPosition(), engine::Vec2(100, 100));
    EXPECT_FALSE(effect->GetSystems()[0]->IsActive());
    EXPECT_GT(FramesToEnd(), 0);
}

TEST_F(ParticleEffectTest, DestroyLeavesNothingEmittingOnScreen) {
    auto effect = Effect();
    effect->Setup(scene.get(), nullptr, {0, 0}, 0, 1);
    // A weak pointer, so that the test does not itself keep the system alive.
    const std::weak_ptr<engine::Node> system = effect->GetSystems()[0];
    effect->Destroy();
    Frames(1);
    EXPECT_TRUE(system.expired());
    EXPECT_FALSE(effect->IsPrecached());
}

}  // namespace
}  // namespace toolkit_testing
