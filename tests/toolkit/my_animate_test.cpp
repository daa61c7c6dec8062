/*
 * Plays an eight-picture walk on a sprite in a test scene and checks which picture shows after a
 * number of frames. The fixture registers the pictures by name and puts the sprite in the scene; a
 * test then runs the action, advances the stage with Frames, and compares the action's frame index
 * and elapsed time with the sprite's picture name. The last test reaches the action by its tag
 * through GameObject.
 */
#include "toolkit/my_animate.h"

#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "stage.h"
#include "toolkit/game_object.h"

namespace toolkit_testing {
namespace {

constexpr int kTag = 42;
constexpr int kFrames = 8;

std::string FrameName(int i) { return "walk" + std::to_string(i) + ".png"; }

// Eight pictures of one delay unit each, one loop of a second.
class MyAnimateTest : public Stage {
protected:
    void SetUp() override {
        // The base set-up runs first because the scene is needed further down.
        Stage::SetUp();
        for (int i = 0; i < kFrames; ++i) {
            auto frame = std::make_shared<engine::SpriteFrame>();
            frame->name = FrameName(i);
            frame->originalSize = frame->trimmedSize = {10, 10};
            engine::SpriteFrameCache::Get().Add(frame);
        }
        sprite = scene->Add(engine::Node::Make<engine::Sprite>());
    }
    void TearDown() override {
        // The picture cache is shared through Get and outlives a test, so what SetUp added is
        // taken out again.
        for (int i = 0; i < kFrames; ++i) engine::SpriteFrameCache::Get().Remove(FrameName(i));
        Stage::TearDown();
    }
    static MyAnimation Walk() {
        MyAnimation animation;
        for (int i = 0; i < kFrames; ++i) animation.frames.push_back({FrameName(i), 1.0f});
        // Eight frames of one unit at 1/8 second each last one second.
        animation.delayPerUnit = 1.0f / kFrames;
        return animation;
    }
    MyAnimate* RunWalk() {
        auto action = MyAnimate::create(Walk());
        action->SetTag(kTag);
        // The cast relies on Run returning the action it was given.
        return static_cast<MyAnimate*>(sprite->Run(action));
    }

    engine::Sprite* sprite = nullptr;
};

TEST_F(MyAnimateTest, ShowsEachFrameInTurn) {
    MyAnimate* walk = RunWalk();
    EXPECT_EQ(walk->GetCurrentFrame(), 0) << "before any frame";
    Frames(1);
    EXPECT_EQ(sprite->GetPictureName(), FrameName(0));
    Frames(30);  // just past half a second
    // 31 frames of 1/60 second are about 0.517 seconds, and 0.517 * 8 = 4.13 falls in frame 4.
    EXPECT_EQ(walk->GetCurrentFrame(), 4);
    EXPECT_EQ(sprite->GetPictureName(), FrameName(4));
}

TEST_F(MyAnimateTest, JumpingToAFrameShowsItAtOnce) {
    MyAnimate* walk = RunWalk();
    // The elapsed time is taken as given and not worked out from the frame: by the clock alone,
    // 0.5 seconds would already be frame 4.
    walk->SetCurrentFrame(3, 0.5f);
    EXPECT_EQ(sprite->GetPictureName(), FrameName(3));
    EXPECT_EQ(walk->GetCurrentFrame(), 3);
    EXPECT_FLOAT_EQ(walk->GetElapsedTime(), 0.5f);
}

TEST_F(MyAnimateTest, ANewDurationKeepsTheFrameInItsPlace) {
    MyAnimate* walk = RunWalk();
    Frames(30);
    ASSERT_NEAR(walk->GetElapsedTime(), 0.5f, 1e-4);
    walk->SetAnimationDuration(2.0f);
    EXPECT_FLOAT_EQ(walk->GetAnimation().delayPerUnit, 0.25f);
    EXPECT_FLOAT_EQ(walk->GetDuration(), 2.0f);
    // The fraction played stays at one half, so 0.5 of 1 second becomes 1 of 2. Without this, the
    // next update would jump back to frame 2.
    EXPECT_NEAR(walk->GetElapsedTime(), 1.0f, 1e-4);
    Frames(1);
    EXPECT_EQ(walk->GetCurrentFrame(), 4);
    Frames(60);  // a second more at half the speed: half a loop on, to the end
    EXPECT_EQ(sprite->GetPictureName(), FrameName(7));
    // The action has ended, so walk is no longer read; the last picture stays on the sprite.
    EXPECT_EQ(sprite->GetNumberOfRunningActions(), 0);
}

TEST_F(MyAnimateTest, GameObjectsFindTheAnimationAlsoInsideARepeat) {
    auto repeated = engine::RepeatForever(MyAnimate::create(Walk()));
    // The tag is on the repeat, not on the animation within it, so the lookup has to look inside
    // the tagged action.
    repeated->SetTag(kTag);
    sprite->Run(repeated);
    Frames(1);
    ASSERT_NE(GameObject::GetSpriteMyAnimate(sprite, kTag), nullptr);
    GameObject::SetSpriteAnimCurrentFrame(sprite, kTag, 6, 0.0f);
    EXPECT_EQ(GameObject::GetSpriteAnimCurrentFrame(sprite, kTag), 6);
    EXPECT_EQ(sprite->GetPictureName(), FrameName(6));
    // An unknown tag or a null sprite gives -1, which cannot be mistaken for a frame index.
    EXPECT_EQ(GameObject::GetSpriteAnimCurrentFrame(sprite, kTag + 1), -1);
    EXPECT_EQ(GameObject::GetSpriteAnimCurrentFrame(nullptr, kTag), -1);
}

}  // namespace
}  // namespace toolkit_testing
