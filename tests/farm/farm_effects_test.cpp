// The flying icons, drops, hearts and pick-up labels of the farm, stepped frame by frame, and their pools.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "farm/commando.h"
#include "farm/drops.h"
#include "farm/hud_collector.h"
#include "farm/item_collect.h"
#include "harness/fresh_game.h"
#include "mainscreen/farm_pools.h"
#include "mainscreen/main_layer.h"

namespace {

// Seconds per hand-made tick. Tests that call Tick themselves decide how far an effect gets, while
// those that use Wait let the game step it.
constexpr float kTick = 0.05f;

class FarmEffects : public harness::FreshGameTest {
protected:
    void SetUp() override { LaunchFresh("effects"); }
    // Looked up anew at each call, so it is valid only once SetUp has launched the game.
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
};

TEST_F(FarmEffects, ACollectorFliesInTenTicksOfAFrameAndComesBackWithoutItsIcon) {
    GameObjectPool<VirusCollector>& pool = Main().GetPools().virusCollectors;
    const engine::Vec2 from{100.0f, 100.0f};
    const engine::Vec2 to{300.0f, 1100.0f};
    Main().SpawnVirusCollector(from, to, false);
    // The newest effect is the last active one. The plain pointer stays good after MoveToTrash,
    // because the pool keeps the object for its next use.
    VirusCollector* collector = pool.Active().back().get();
    for (int tick = 1; tick <= 9; ++tick) ASSERT_TRUE(collector->Tick(kTick)) << tick;
    // Ten ticks of 0.05 s make a flight of half a second, so after nine it has covered nine tenths
    // of the way: x = 100 + 200 * 0.9 = 280 and y = 100 + 1000 * 0.9 = 1000.
    const engine::Vec2 ninth = from + (to - from) * 0.9f;
    // The qualified call reads the position through Node itself, whatever the collector's class
    // declares under that name.
    EXPECT_NEAR(collector->engine::Node::GetPosition().x, ninth.x, 0.01f);
    EXPECT_NEAR(collector->engine::Node::GetPosition().y, ninth.y, 0.01f);
    // False means it has arrived. The tick only reports this; taking it out of play is left to
    // MoveToTrash.
    EXPECT_FALSE(collector->Tick(kTick));

    Main().MoveToTrash(collector);
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(collector->GetIcon(), nullptr);
    EXPECT_EQ(collector->GetParent(), nullptr);
    Main().SpawnVirusCollector(from, to, true);
    EXPECT_EQ(pool.Active().back().get(), collector);  // reused, with a new icon
    ASSERT_NE(collector->GetIcon(), nullptr);
    EXPECT_TRUE(collector->IsToDancer());
}

TEST_F(FarmEffects, StarsThatReachTheLevelsTargetLevelThePlayerUpAndPayAGoldCoin) {
    // One star short of the 500 needed, so the level must hold. The single star that follows makes
    // it full, and the counter starts again at 0.
    Main().SpawnStarCollector({1000.0f, 300.0f}, {1000.0f, 1100.0f}, 499);
    // Longer than the flight, as stars count only when they land.
    game_->Wait(0.6);
    EXPECT_EQ(Main().State().progress.PlayerLevel, 0);
    EXPECT_EQ(Main().State().progress.PlayerLevelCounter, 499);
    Main().SpawnStarCollector({1000.0f, 300.0f}, {1000.0f, 1100.0f}, 1);
    game_->Wait(0.6);
    EXPECT_EQ(Main().State().progress.PlayerLevel, 1);
    EXPECT_EQ(Main().State().progress.PlayerLevelCounter, 0);
    EXPECT_EQ(Main().State().wallet.Gold, 1);
    EXPECT_EQ(Main().HUD().HUDMessageTitleLabel->GetString(), "LEVEL UP!");
}

// What a collector carries counts when it lands; a save on the way (the game closing) credits it then, once.
TEST_F(FarmEffects, StarsAndEpicCoinsInFlightAtASaveAreCreditedOnce) {
    GameState& state = Main().State();
    const int counter = state.progress.PlayerLevelCounter;
    const int coins = state.wallet.EpicCoins;
    Main().SpawnStarCollector({1000.0f, 300.0f}, {1000.0f, 1100.0f}, 7);
    Main().SpawnEpicCoinCollector({1000.0f, 300.0f}, {300.0f, 1100.0f}, nullptr, 3);
    // Short enough that both collectors are still on their way when the state is saved.
    game_->Wait(0.2);
    Main().SaveState(false);
    EXPECT_EQ(state.progress.PlayerLevelCounter, counter + 7);
    EXPECT_EQ(state.wallet.EpicCoins, coins + 3);
    EXPECT_EQ(game_->Get("EpicCoins"), std::to_string(coins + 3));
    // Now both have had time to land. If the landing paid again, the counter would be 14 up and
    // the coins 6.
    game_->Wait(0.6);
    EXPECT_EQ(state.progress.PlayerLevelCounter, counter + 7);
    EXPECT_EQ(state.wallet.EpicCoins, coins + 3);
}

TEST_F(FarmEffects, PoolsReuseTheLastFreedFirstAndOnlyTheirOwnKind) {
    FarmPools& pools = Main().GetPools();
    Main().SpawnHeart(0);
    Main().SpawnHeart(1);
    Heart* a = pools.hearts.Active()[0].get();
    Heart* b = pools.hearts.Active()[1].get();
    // Freed in the order a, b, and the last one freed is taken first, so the next two hearts are b
    // and then a.
    Main().MoveToTrash(a);
    Main().MoveToTrash(b);
    Main().SpawnHeart(2);
    Main().SpawnHeart(3);
    EXPECT_EQ(pools.hearts.Active()[0].get(), b);
    EXPECT_EQ(pools.hearts.Active()[1].get(), a);

    Main().SpawnFleshDrop({500.0f, 500.0f}, 90.0f, 2.0f);
    Main().MoveToTrash(pools.fleshDrops.Active()[0].get());
    // The freed flesh drop goes to its own pool and leaves the one for blood drops empty.
    EXPECT_EQ(pools.fleshDrops.FreeCount(), 1u);
    EXPECT_EQ(pools.bloodDrops.FreeCount(), 0u);
}

// The pools never shrink: a burst leaves them holding its drops for the next one, which makes nothing new. What
// the live nodes gained is exactly what the pools keep out of play.
TEST_F(FarmEffects, ABurstOfDropsStaysInThePoolsAndTheNextBurstReusesIt) {
    constexpr int kBloodDrops = 120;
    constexpr int kFleshDrops = 30;
    const auto burst = [] {
        // Fans the drops out: angles from 0 to 357 in steps of 3, starting points one unit apart.
        for (int drop = 0; drop < kBloodDrops; ++drop)
            Main().SpawnBloodDrop({500.0f + drop, 400.0f}, drop * 3.0f, 100.0f, 1.0f);
        for (int drop = 0; drop < kFleshDrops; ++drop) Main().SpawnFleshDrop({500.0f + drop, 400.0f}, 90.0f, 2.0f);
    };
    game_->Wait(5.0);
    // Both counts are taken before the burst, so nodes already alive or idle cancel out in the
    // comparison below.
    const std::size_t before = engine::Node::GetLiveCount();
    const std::size_t keptBefore = Main().CountIdlePooledNodes();
    FarmPools& pools = Main().GetPools();

    burst();
    game_->Wait(10.0);
    // Nothing may be in play any more, or drops still flying would count as live nodes that are
    // not idle.
    ASSERT_EQ(pools.bloodDrops.ActiveCount() + pools.fleshDrops.ActiveCount(), 0u);
    const std::size_t free = pools.bloodDrops.FreeCount() + pools.fleshDrops.FreeCount();
    EXPECT_GE(free, static_cast<std::size_t>(kBloodDrops + kFleshDrops));
    const std::size_t after = engine::Node::GetLiveCount();
    // Compares nodes with nodes rather than with the number of drops, so it holds however many
    // nodes a drop is made of.
    EXPECT_EQ(after - before, Main().CountIdlePooledNodes() - keptBefore);

    burst();
    game_->Wait(10.0);
    // Equal, not merely as many as the burst needs: a single drop made anew would end up here as
    // one more free one.
    EXPECT_EQ(pools.bloodDrops.FreeCount() + pools.fleshDrops.FreeCount(), free);
    EXPECT_EQ(engine::Node::GetLiveCount(), after);
}

TEST_F(FarmEffects, BloodDropsFlyUpFallToTheirGroundAndFade) {
    FarmPools& pools = Main().GetPools();
    struct Case {
        float angle;
        float ground;
    };
    // Both angles must send the drop straight up from 400, with no sideways speed, and end on the
    // ground at 100.
    for (const Case c : {Case{0.0f, 100.0f}, Case{90.0f, 100.0f}}) {
        SCOPED_TRACE(c.angle);
        Main().SpawnBloodDrop({500.0f, 400.0f}, c.angle, c.ground, 1.0f);
        BloodDrop* drop = pools.bloodDrops.Active().back().get();
        EXPECT_NEAR(drop->GetVelocity().x, 0.0f, 0.01f);
        EXPECT_GT(drop->GetVelocity().y, 0.0f);
        int ticks = 0;
        while (drop->Tick(kTick) && ticks < 200) ++ticks;
        EXPECT_TRUE(drop->IsLanded());
        // Exact, with no overshoot: a tick that would carry the drop below its ground leaves it on
        // the line.
        EXPECT_FLOAT_EQ(drop->GetPositionY(), c.ground);
        // Tells a drop that finished from one the limit of 200 ticks, or 10 s, cut off.
        EXPECT_LT(ticks, 200);
        Main().MoveToTrash(drop);
    }

    // Launched on its ground line it never moves: it lies there and fades.
    Main().SpawnBloodDrop({500.0f, 100.0f}, 45.0f, 100.0f, 1.0f);
    BloodDrop* lying = pools.bloodDrops.Active().back().get();
    ASSERT_TRUE(lying->Tick(kTick));
    EXPECT_TRUE(lying->IsLanded());
    EXPECT_FLOAT_EQ(lying->GetPositionX(), 500.0f);
}

TEST_F(FarmEffects, ADropTakesItsSizeItsDrawnSizeAndItsSpeedAndKnowsItsGround) {
    FarmPools& pools = Main().GetPools();
    Main().SpawnBloodDrop({500.0f, 400.0f}, 0.0f, 100.0f, 1.0f);
    BloodDrop* drop = pools.bloodDrops.Active().back().get();
    engine::Sprite* sprite = drop->GetBaseSprite();
    const engine::Size content = sprite->GetContentSize();
    // The size is absolute: the sprite is scaled by size over content, separately for width and
    // height, so the picture's own size does not matter.
    drop->SetSize(32.0f, 8.0f);
    EXPECT_FLOAT_EQ(sprite->GetScaleX() * content.width, 32.0f);
    EXPECT_FLOAT_EQ(sprite->GetScaleY() * content.height, 8.0f);
    drop->RandomizeSize(2.0f, 2.0f);  // drawn twice as large; the drop's own size stays
    EXPECT_FLOAT_EQ(sprite->GetScaleX() * content.width, 64.0f);
    EXPECT_EQ(drop->GetSize(), (engine::Size{32.0f, 8.0f}));
    // Equal bounds leave nothing to chance. The factor applies to the drop's basic speed and not
    // to the last result, so 1.0 after 0.5 gives twice as much; factors that built up would leave
    // it at half.
    drop->RandomizeSpeed(0.5f, 0.5f);
    const float half = drop->GetSpeed();
    drop->RandomizeSpeed(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(drop->GetSpeed(), 2.0f * half);

    EXPECT_FALSE(drop->IsOnGround());
    while (drop->Tick(kTick) && !drop->IsLanded()) {
    }
    EXPECT_TRUE(drop->IsOnGround());
    Main().MoveToTrash(drop);
    // The size is kept for the drop's next appearance.
    Main().SpawnBloodDrop({500.0f, 400.0f}, 0.0f, 100.0f, 1.0f);
    BloodDrop* again = pools.bloodDrops.Active().back().get();
    ASSERT_EQ(again, drop);
    // Back to 32 and not 64: SetSize outlasts the trash, the random doubling does not. It is the
    // same sprite, as the drop was reused.
    EXPECT_FLOAT_EQ(sprite->GetScaleX() * content.width, 32.0f);
}

TEST_F(FarmEffects, PickUpLabelsRiseThenFadeInTheirOwnTime) {
    struct Case {
        float speedFactor;
        float durationFactor;
        int ticksToFade;  // of 0.05 s
        int ticksToEnd;
    };
    // Fading starts after 30 ticks (1.5 s) and the end comes after 40 (2 s) at factors of 1. The
    // duration factor stretches both and the speed factor divides them, so 2.0 gives 60 and 80 in
    // the second case and 15 and 20 in the third.
    const Case cases[] = {{1.0f, 1.0f, 30, 40}, {1.0f, 2.0f, 60, 80}, {2.0f, 1.0f, 15, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticksToEnd);
        Main().SpawnItemCollect(&Main(), {1000.0f, 500.0f}, "+5", "icon_gold.png", {255, 255, 255}, 1.0f, c.speedFactor,
                                c.durationFactor, {0.0f, 1.0f});
        ItemCollect* item = Main().GetPools().itemCollects.Active().back().get();
        ASSERT_NE(item->GetIcon(), nullptr);
        EXPECT_LT(item->GetLabel()->GetPosition().x, item->GetIcon()->GetPosition().x);
        int ticks = 0;
        // Stops one tick short of the fade, the last moment at which the label must still be fully
        // opaque.
        while (ticks < c.ticksToFade - 1) {
            ASSERT_TRUE(item->Tick(kTick));
            ++ticks;
        }
        // Rising 120 units a second of its own time, still opaque.
        const float risen = static_cast<float>(c.ticksToFade - 1) * 120.0f * c.speedFactor * kTick;
        // In the first case 29 * 120 * 0.05 = 174 units up, so y is about 674.
        EXPECT_NEAR(item->engine::Node::GetPosition().y, 500.0f + risen, 0.5f);
        EXPECT_EQ(item->GetLabel()->GetOpacity(), 255);
        while (item->Tick(kTick)) ++ticks;
        // The tick that returned false is not in the count, hence the + 1. One tick either way is
        // allowed, as 0.05 has no exact float value and the sums may cross a limit early or late.
        EXPECT_NEAR(ticks + 1, c.ticksToEnd, 1);
        Main().MoveToTrash(item);
        EXPECT_EQ(item->GetLabel(), nullptr);
    }
}

TEST_F(FarmEffects, AHeartLivesHalfASecond) {
    Main().SpawnHeart(0);
    Heart* heart = Main().GetPools().hearts.Active().back().get();
    const float startY = heart->engine::Node::GetPosition().y;
    // Starts at 1 to include the last tick, the one that returns false and ends the loop: 10 *
    // 0.05 = 0.5 s.
    int ticks = 1;
    while (heart->Tick(kTick)) ++ticks;
    EXPECT_EQ(ticks, 10);
    EXPECT_GT(heart->engine::Node::GetPosition().y, startY);
}

TEST_F(FarmEffects, ACommandoOfferingARoseSendsHeartsUpFromOverItsHeadAmongThePlotsHearts) {
    Commando* commando = Main().GetCommando(0);
    ASSERT_NE(commando, nullptr);
    commando->Spawn(0);
    commando->OfferRoseToBellyDancer();
    const auto& hearts = Main().GetPools().hearts.Active();
    // Waits up to two seconds, frame by frame, and stops at the first heart, so it is measured
    // before it has risen far.
    for (int frame = 0; frame < 120 && hearts.empty(); ++frame) game_->Wait(1.0 / 60.0);
    ASSERT_FALSE(hearts.empty());
    ASSERT_TRUE(commando->IsOfferingRoseToBellyDancer());
    const Heart* heart = hearts.back().get();
    // The heart belongs to the layer and not to the commando, so both positions can be compared
    // directly.
    EXPECT_EQ(heart->GetParent(), &Main());
    EXPECT_EQ(heart->GetLocalZOrder(), 82);
    // 60 wide and 20 high, 220 above the commando's feet; a heart rises about 3 units a frame.
    const float s = GameApp::sharedGameManager()->GetScaleUnitFactor();
    const engine::Vec2 feet = commando->GetPosition();
    const engine::Vec2 at = heart->engine::Node::GetPosition();
    // Half the width of 60 to either side, scaled to the screen, with 2 units to spare.
    EXPECT_LE(std::abs(at.x - feet.x), 30.0f * s + 2.0f);
    EXPECT_GE(at.y, feet.y + 220.0f * s);
    // The top of the area is 220 + 20 = 240, and the 8 allow for the few frames the heart may
    // already have risen.
    EXPECT_LE(at.y, feet.y + 240.0f * s + 8.0f);
}

TEST_F(FarmEffects, ABulletShellBouncesAtItsFirstLandingAndLandsAtMostThreeTimes) {
    for (int shell = 0; shell < 20; ++shell) {
        Main().SpawnBulletShell({1000.0f, 300.0f}, 200.0f);
        BulletShell* bullet = Main().GetPools().bulletShells.Active().back().get();
        int landings = 0;
        // The shell starts at 300, above its ground at 200. A landing is counted on the step from
        // above to not above, so lying on the ground for several ticks counts once.
        bool wasAbove = true;
        int ticks = 0;
        while (bullet->Tick(kTick) && ticks < 1000) {
            const bool above = bullet->GetPositionY() > 200.0f;
            if (!above && wasAbove) ++landings;
            wasAbove = above;
            ++ticks;
        }
        EXPECT_GE(landings, 1);
        // The tick that ends the loop returns false and skips the body, so two landings counted
        // here and the last one make the three allowed.
        EXPECT_LE(landings, 2);  // the ending landing is not counted here
        Main().MoveToTrash(bullet);
    }
}

}  // namespace
