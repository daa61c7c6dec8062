/*
 * Follows a game object from Setup through its ticks to the hand-back and on to reuse, using a
 * subclass that counts ticks and finishes on demand. Frames runs the schedule, and the stage's
 * host notes each object handed back in its trashed list. An object goes back when its tick
 * answers false, when it is dead, or when it passes the left edge. Rotation, position, size,
 * screen and debug box checks mostly call the object directly, without frames.
 */
#include "toolkit/game_object.h"

#include <gtest/gtest.h>

#include "stage.h"
#include "toolkit/collision_box.h"

namespace toolkit_testing {
namespace {

// A drop that records its ticks and can be told to finish.
class Drop : public GameObject {
public:
    bool Tick(float dt) override {
        // The base does the timekeeping and turning. Its answer is dropped, so only the finished
        // flag decides whether this tick asks for the hand-back.
        GameObject::Tick(dt);
        ++ticks;
        lastDt = dt;
        return !finished;
    }
    int ticks = 0;
    float lastDt = 0.0f;
    bool finished = false;
};

engine::SpritePtr Picture(engine::Size size) {
    auto sprite = engine::Node::Make<engine::Sprite>();
    // The size is set by hand, which gives the sprite known measures without an image.
    sprite->SetContentSize(size);
    return sprite;
}

class GameObjectTest : public Stage {
protected:
    std::shared_ptr<Drop> MakeDrop(bool withSprite = false) {
        auto drop = engine::Node::Make<Drop>();
        if (withSprite) {
            drop->SetBaseSprite(Picture({40, 20}));
            // The picture needs a parent, or the checks that clean-up removes it would pass with
            // nothing done.
            scene->AddChild(drop->GetBaseSprite()->Self());
        }
        // Far from the left edge, so no drop is handed back before a test moves it there.
        drop->SetPosition(500, 500, false);
        drop->Setup(scene.get(), 0);
        return drop;
    }
};

TEST_F(GameObjectTest, AStalledFrameStepsTheObjectByOnlyAFrameOfFiftyMilliseconds) {
    auto drop = MakeDrop();
    Frames(1, 0.2f);
    EXPECT_FLOAT_EQ(drop->lastDt, 0.05f);
    // The object's own clock adds up the capped step, not the real time. The shorter step below
    // passes unchanged, so 0.05 is a limit and not a fixed step.
    EXPECT_FLOAT_EQ(drop->GetTotalTime(), 0.05f);
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(drop->lastDt, 0.01f);
}

TEST_F(GameObjectTest, APausedGameStepsNothing) {
    auto drop = MakeDrop();
    host.paused = true;
    Frames(3);
    EXPECT_EQ(drop->ticks, 0);
    EXPECT_FLOAT_EQ(drop->GetTotalTime(), 0.0f);
}

TEST_F(GameObjectTest, AFinishedOrDeadObjectIsHandedBackOnce) {
    auto finished = MakeDrop();
    finished->finished = true;
    auto dead = MakeDrop();
    dead->SetDead(true);
    Frames(1);
    // The object was already handed back during the frame above, so this call must not add a
    // second entry. The further frames show that neither object comes round again.
    finished->MoveToTrash();  // a second hand-back in the same frame
    Frames(2);
    // Checked first because the next lines index the list. The order is that of Setup.
    ASSERT_EQ(host.trashed.size(), 2u);
    EXPECT_EQ(host.trashed[0], finished.get());
    EXPECT_EQ(host.trashed[1], dead.get());
    EXPECT_EQ(dead->ticks, 0) << "a dead object is not ticked";
    EXPECT_TRUE(finished->IsTrashed());
}

TEST_F(GameObjectTest, OnlyTheLeftEdgeHandsAnObjectBack) {
    struct Case {
        engine::Vec2 at;
        bool withSprite;
        bool handedBack;
    };
    // A bare object counts by its position alone, and 0 is still inside. The sprite is 40 wide, so
    // at -19 its right side reaches x 1 and it stays, while at -21 it ends at -1 and goes. However
    // far right, up or down, an object is kept.
    const Case cases[] = {
        {{-10, 500}, false, true},    {{0, 500}, false, false},    {{-19, 500}, true, false},  // half the sprite shows
        {{-21, 500}, true, true},     {{9000, 500}, false, false}, {{500, 9000}, false, false},
        {{500, -9000}, false, false},
    };
    for (const Case& c : cases) {
        // Entries pile up in the host, so one from the previous case would pass for a hand-back
        // here.
        host.trashed.clear();
        auto drop = MakeDrop(c.withSprite);
        drop->SetPosition(c.at, false);
        Frames(1);
        EXPECT_EQ(!host.trashed.empty(), c.handedBack) << c.at.x << ", " << c.at.y;
    }
    host.trashed.clear();
    auto stays = MakeDrop();
    stays->SetAutoTrashOffScreen(false);
    stays->SetPosition(-100, 0, false);
    Frames(1);
    EXPECT_TRUE(host.trashed.empty());
}

TEST_F(GameObjectTest, RotationTurnsByItsSpeedWithinOneTurn) {
    struct Case {
        float from, speed, to;
    };
    // Half a second adds half the speed, and the result is kept from 0 up to but not including
    // 360: 350 + 20 = 370 becomes 10, 10 - 20 = -10 becomes 350, and 340 + 20 lands on 0.
    for (const Case& c : {Case{350, 40, 10}, Case{10, -40, 350}, Case{340, 40, 0}, Case{0, 1440, 0}}) {
        auto drop = MakeDrop();
        drop->SetRotation(c.from);
        drop->SetRotationSpeed(c.speed);
        // Called directly, so the step is the full 0.5 s. A scheduled frame would be cut to 0.05.
        drop->Tick(0.5f);
        EXPECT_FLOAT_EQ(drop->GetRotation(), c.to) << c.from << " + " << c.speed << " / 2";
    }
}

TEST_F(GameObjectTest, WholeUnitsMoveOnlyTheSprite) {
    auto drop = MakeDrop(true);
    drop->SetSpriteRelativePosition({5, 5});
    drop->SetPosition(-2.7f, 3.9f, true);
    EXPECT_EQ(drop->GetPosition(), engine::Vec2(-2.7f, 3.9f));
    EXPECT_EQ(drop->GetOldPosition(), engine::Vec2(500, 500));
    // The fraction is dropped towards zero before the offset is added: -2 + 5 = 3 and 3 + 5 = 8.
    // Rounding down would put x at 2. The object itself keeps its exact position.
    EXPECT_EQ(drop->GetBaseSprite()->GetPosition(), engine::Vec2(3, 8));
    drop->SetPosition(10.5f, 20.5f, false);
    EXPECT_EQ(drop->GetBaseSprite()->GetPosition(), engine::Vec2(15.5f, 25.5f));
    drop->SetPositionX(-1.5f, true);
    EXPECT_EQ(drop->GetOldPosition(), engine::Vec2(10.5f, 3.9f)) << "only the x of the old position moves";
    // -1.5 becomes -1, plus 5 is 4. Only x was set, so the sprite's y keeps the fraction from the
    // call before.
    EXPECT_EQ(drop->GetBaseSprite()->GetPosition(), engine::Vec2(4, 25.5f));
}

TEST_F(GameObjectTest, ReuseKeepsTheUniqueIdAndStartsAfresh) {
    auto first = MakeDrop(true);
    auto second = MakeDrop();
    const int id = first->GetUniqueId();
    // Ids are handed out in sequence, so no other object may be made between these two.
    EXPECT_EQ(second->GetUniqueId(), id + 1);

    first->SetRotationSpeed(90);
    // Gives rotation and total time something for the second Setup to undo.
    Frames(10);
    first->finished = true;
    Frames(1);
    ASSERT_TRUE(first->IsTrashed());
    EXPECT_EQ(first->GetBaseSprite()->GetParent(), nullptr) << "the pool's clean-up takes the picture off screen";

    // The flag belongs to the test class and Setup does not reset it, so a reused drop would
    // finish on its next tick.
    first->finished = false;
    first->Setup(scene.get(), 0);
    EXPECT_EQ(first->GetUniqueId(), id);
    EXPECT_FLOAT_EQ(first->GetRotation(), 0.0f);
    EXPECT_FLOAT_EQ(first->GetRotationSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(first->GetTotalTime(), 0.0f);
    EXPECT_FLOAT_EQ(first->GetBaseSprite()->GetRotation(), 0.0f);
}

TEST_F(GameObjectTest, ObjectsNoPoolKnowsAreCleanedUpWhenDone) {
    for (bool throughTheGameManager : {false, true}) {
        host.poolsCleanUp = false;
        // The second round takes the test host away altogether. Its trashed list can then tell
        // nothing, so the checks ask the object and its sprite instead.
        if (throughTheGameManager) GameObjectHost::Install(nullptr);
        auto drop = MakeDrop(true);
        engine::Sprite* sprite = drop->GetBaseSprite();
        drop->finished = true;
        Frames(1);
        EXPECT_TRUE(drop->IsTrashed());
        EXPECT_EQ(sprite->GetParent(), nullptr);
        const int ticks = drop->ticks;
        Frames(3);
        // The test still holds the drop, so a steady count shows it has left the schedule, not
        // that it has been freed.
        EXPECT_EQ(drop->ticks, ticks) << "no longer scheduled";
    }
}

TEST_F(GameObjectTest, APoolThatLetsGoOfTheObjectDuringTheHandBackCausesNoHarm) {
    std::weak_ptr<Drop> watch;
    {
        auto drop = MakeDrop();
        drop->finished = true;
        // Once the inner block ends, the scene holds the only owning reference.
        scene->AddChild(drop);
        watch = drop;
    }
    // Removing it drops that last reference while the object's own frame is still running, so the
    // object has to stay alive until that call returns. The weak pointer then shows that it really
    // is freed afterwards.
    host.onTrash = [](GameObject& object) { object.RemoveFromParent(); };
    Frames(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(host.trashed.size(), 1u);
}

TEST_F(GameObjectTest, WithoutAnUpdatePriorityTheObjectNeverTicks) {
    auto drop = engine::Node::Make<Drop>();
    // Setup still runs but leaves the object out of the schedule.
    drop->Setup(scene.get(), GameObject::kNoUpdatePriority);
    Frames(5);
    EXPECT_EQ(drop->ticks, 0);
}

TEST_F(GameObjectTest, InScreenOnceStaysInScreenUntilTheNextSetup) {
    auto drop = MakeDrop();
    drop->SetPosition(-500, 100, false);
    EXPECT_FALSE(drop->IsInScreen());
    drop->SetPosition(100, 100, false);
    EXPECT_TRUE(drop->IsInScreen());
    drop->SetPosition(5000, 100, false);
    // x 5000 is outside, yet the answer stays true because it has been inside once. Only the next
    // Setup clears this.
    EXPECT_TRUE(drop->IsInScreen());
    drop->Setup(scene.get(), 0);
    EXPECT_FALSE(drop->IsInScreen());
}

TEST_F(GameObjectTest, SizesFollowTheScaledSprite) {
    auto drop = MakeDrop(true);
    drop->GetBaseSprite()->SetScale(2.0f);  // 80 x 40
    drop->GetBaseSprite()->SetAnchorPoint({0, 0});
    drop->SetPosition(100, 100, false);
    EXPECT_FLOAT_EQ(drop->GetSizeX(), 80);
    // The outer radius is half the diagonal, about 44.7, and the inner one is half the longer
    // side, 80 / 2 = 40.
    EXPECT_FLOAT_EQ(drop->GetOuterRadius(), std::sqrt(40.0f * 40.0f + 20.0f * 20.0f));
    EXPECT_FLOAT_EQ(drop->GetInnerRadius(), 40) << "the larger half";
    // With the anchor at the lower left corner the position marks that corner, so the centre lies
    // half a size further on: (100 + 40, 100 + 20). The foot stays at y 100.
    EXPECT_EQ(drop->GetSpriteCenteredPosition(), engine::Vec2(140, 120));
    EXPECT_FLOAT_EQ(drop->GetFootPositionY(), 100);
    auto bare = MakeDrop();
    EXPECT_FLOAT_EQ(bare->GetOuterRadius(), 0);
    // Without a sprite the sizes are 0 and the centre falls back to the position itself.
    EXPECT_EQ(bare->GetSpriteCenteredPosition(), bare->GetPosition());
}

TEST_F(GameObjectTest, ADebugBoxIsMadeOnlyWhenAsked) {
    auto plain = MakeDrop();
    EXPECT_EQ(plain->GetCollisionBox(), nullptr);
    auto shown = engine::Node::Make<Drop>();
    // Asked for before Setup, after which the box exists. Cleanup drops it again.
    shown->SetShowCollisionBox(true);
    shown->Setup(scene.get(), 0);
    ASSERT_NE(shown->GetCollisionBox(), nullptr);
    EXPECT_EQ(shown->GetCollisionBox()->GetOwner(), shown.get());
    shown->Cleanup();
    EXPECT_EQ(shown->GetCollisionBox(), nullptr);
}

}  // namespace
}  // namespace toolkit_testing
