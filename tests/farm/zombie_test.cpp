/*
 * Checks how a Zombie is put together and moves, by building figures from made-up pictures and
 * reading back their parts after a chosen number of frames. Pictures fills the shared sprite frame
 * cache under a kind's names, so it has to be set up before Figure() runs Setup, which makes
 * optional parts from what the cache holds. The fixture puts the figure into a stage scene, and
 * Frames or Seconds then drive its actions. The Zombie hooks and the frame cache outlive a figure,
 * so the fixture's teardown resets the hooks and each Pictures object restores the cache.
 */
#include "farm/zombie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/texture.h"

namespace {

using engine::Vec2;
using engine::testing::kFrame;

// Pictures of chosen sizes under a kind's names for the length of a test; what was there before comes back.
class Pictures {
public:
    explicit Pictures(std::string base) : base_(std::move(base)) {}
    // Copying is ruled out because two copies would each restore the same names, the later one on
    // top of the earlier.
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures() {
        auto& cache = engine::SpriteFrameCache::Get();
        // The test's frame goes first, then the earlier one returns. A null entry means the name
        // was free before the test, so removing is all that is left to do.
        for (auto& [name, old] : saved_) {
            cache.Remove(name);
            if (old) cache.Add(old);
        }
    }
    Pictures& Part(const std::string& suffix, float w, float h) {
        const std::string name = Save(suffix);
        auto frame = std::make_shared<engine::SpriteFrame>();
        frame->name = name;
        // Trimmed and original size are equal, so the picture has no cut-off border and positions
        // in the tests can be worked out from w and h alone.
        frame->trimmedSize = frame->originalSize = {w, h};
        engine::SpriteFrameCache::Get().Add(frame);
        return *this;
    }
    // A part the kind is shown without, whether or not it is drawn.
    Pictures& Without(const std::string& suffix) {
        // Save comes first, as its argument is evaluated before Remove runs; the other way round
        // the earlier frame would be lost.
        engine::SpriteFrameCache::Get().Remove(Save(suffix));
        return *this;
    }
    // Every part a kind may have, the eyes as a pair.
    Pictures& Everything() {
        return Part("_body.png", 60, 104)
            .Part("_head.png", 80, 120)
            .Part("_eyes.png", 40, 20)
            .Part("_eyes_blink.png", 40, 20)
            .Part("_arm1.png", 20, 50)
            .Part("_arm2.png", 30, 50)
            .Part("_head_deco.png", 50, 30)
            .Part("_body_deco.png", 40, 40);
    }

private:
    std::string Save(const std::string& suffix) {
        auto& cache = engine::SpriteFrameCache::Get();
        std::string name = base_ + suffix;
        // Only the first touch of a name is recorded. Everything().Without("_head.png") comes here
        // twice for the head, and a second recording would keep the test's own 80 x 120 frame as
        // if it had been there before.
        if (!saved_.count(name)) saved_[name] = cache.Exists(name) ? cache.Find(name) : nullptr;
        return name;
    }

    std::string base_;
    std::map<std::string, engine::SpriteFramePtr> saved_;
};

class ZombieFigure : public engine::testing::Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        // A fixed seed makes the random choices, such as the wait between blinks, repeat from run
        // to run.
        engine::Random::Seed(7);
    }
    void TearDown() override {
        // The hooks belong to the class, not to one figure, so a factor or a sacrifice set in one
        // test would otherwise carry over into the next.
        Zombie::SetHooks({});
        Stage::TearDown();
    }
    // Pictures and hooks must be in place before this call. The scene holds the figure, so the
    // reference is good only until RemoveFromParent.
    Zombie& Figure(ZombieType type, int index) {
        auto figure = engine::Node::Make<Zombie>();
        figure->Setup(type, index);
        return *scene->Add(figure);
    }
    // Rounds to the nearest whole frame, because the float division can land just under a whole
    // number and a plain cast would then drop a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // A missing part gives -1, which keeps it apart from a part that is there but still, which
    // gives 0.
    static int Actions(const engine::Node* part) { return part ? part->GetNumberOfRunningActions() : -1; }
    // Reads the blink from the picture the eyes show at this moment. The figure must have eyes,
    // since the pointer is followed without a check.
    static bool Shut(const Zombie& zombie) {
        const std::string& picture = zombie.GetEyes()->GetPictureName();
        return picture.ends_with("_eyes_blink.png");
    }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Clockwise, as nodes turn.
Vec2 Clockwise(Vec2 v, float degrees) {
    // The number is pi / 180. With y pointing up, (0, 1) turned by 90 degrees becomes (1, 0): up
    // goes to the right.
    const float r = degrees * 0.017453292f;
    return {v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r)};
}

TEST_F(ZombieFigure, PicturesAreNamedByTypeAndNumber) {
    struct Case {
        ZombieType type;
        int index;
        const char* base;
    };
    // Indices count from 0 and file numbers from 1 with two digits, so 8 gives 09 and 9 gives 10.
    // The last four cases lie just outside the valid types and indices and must give an empty
    // name.
    const Case cases[] = {
        {ZombieType::Regular, 0, "zombie01"},
        {ZombieType::Regular, 8, "zombie09"},
        {ZombieType::Regular, 9, "zombie10"},
        {ZombieType::Regular, 44, "zombie45"},
        {ZombieType::Animal, 0, "animal_zombie01"},
        {ZombieType::Epic, 4, "epic_zombie05"},
        {ZombieType::Regular, 45, ""},
        {ZombieType::Animal, 9, ""},
        {static_cast<ZombieType>(3), 0, ""},
        {ZombieType::Epic, -1, ""},
    };
    for (const Case& c : cases) {
        Zombie& zombie = Figure(c.type, c.index);
        EXPECT_EQ(zombie.GetFileBaseName(), c.base) << c.base;
    }
    // A kind outside the 59 shows nothing and survives every look.
    Zombie& stray = Figure(ZombieType::Regular, 45);
    EXPECT_EQ(stray.GetChildrenCount(), 0u);
    // These looks find no body, head, arms or eyes to work on; the test passes if each of them and
    // the frames after them cope with that.
    stray.StartFeed();
    stray.TakeDamage();
    stray.StartBellyDance();
    Seconds(0.5f);
}

TEST_F(ZombieFigure, PartsStackInTheKindsDrawOrder) {
    struct Case {
        ZombieType type;
        int index;
        int head, arm1, arm2;  // -1: the kind has no head
    };
    // The body is at 18, so a head at 20 lies over it and one at 17 behind it. The eyes stay at 21
    // in either case.
    const Case cases[] = {
        {ZombieType::Regular, 0, 20, 19, 16},  {ZombieType::Animal, 6, 17, 19, 16}, {ZombieType::Animal, 8, 17, 19, 16},
        {ZombieType::Regular, 37, 20, 16, 16}, {ZombieType::Epic, 0, 20, 16, 16},   {ZombieType::Animal, 3, -1, 19, 19},
    };
    for (const Case& c : cases) {
        Pictures pictures(ZombieFileBaseName(c.type, c.index));
        pictures.Everything();
        if (c.head < 0) pictures.Without("_head.png");
        Zombie& zombie = Figure(c.type, c.index);
        SCOPED_TRACE(zombie.GetFileBaseName());
        EXPECT_EQ(zombie.GetBody()->GetLocalZOrder(), 18);
        EXPECT_EQ(zombie.GetHead() ? zombie.GetHead()->GetLocalZOrder() : -1, c.head);
        EXPECT_EQ(zombie.GetEyes()->GetLocalZOrder(), 21);
        EXPECT_EQ(zombie.GetFirstArm()->GetLocalZOrder(), c.arm1);
        EXPECT_EQ(zombie.GetSecondArm()->GetLocalZOrder(), c.arm2);
        EXPECT_EQ(zombie.GetHeadDeco()->GetLocalZOrder(), 22);
        EXPECT_EQ(zombie.GetBodyDeco()->GetLocalZOrder(), 15);
        // Taken out before the next case, so that only one figure is in the scene at a time.
        zombie.RemoveFromParent();
    }
}

TEST_F(ZombieFigure, OptionalPartsAreMadeOnlyFromTheirPictures) {
    Pictures pictures("zombie05");
    pictures.Part("_body.png", 60, 100).Part("_arm1.png", 20, 50).Part("_eyes.png", 40, 20);
    // Removed by name as well as left out above, because the cache may already hold real pictures
    // for this kind.
    for (const char* part : {"_head.png", "_arm2.png", "_head_deco.png", "_body_deco.png"}) pictures.Without(part);
    Zombie& zombie = Figure(ZombieType::Regular, 4);
    EXPECT_NE(zombie.GetBody(), nullptr);
    EXPECT_NE(zombie.GetFirstArm(), nullptr);
    EXPECT_NE(zombie.GetEyes(), nullptr);
    EXPECT_EQ(zombie.GetHead(), nullptr);
    EXPECT_EQ(zombie.GetSecondArm(), nullptr);
    EXPECT_EQ(zombie.GetHeadDeco(), nullptr);
    EXPECT_EQ(zombie.GetBodyDeco(), nullptr);
    // Body, first arm and eyes: a part without a picture leaves no empty child behind.
    EXPECT_EQ(zombie.GetChildrenCount(), 3u);

    zombie.Cleanup();
    EXPECT_EQ(zombie.GetChildrenCount(), 0u);
    EXPECT_EQ(zombie.GetBody(), nullptr);
    Seconds(3.0f);  // no update reaches the dropped parts
}

// Regular 0 is one of the kinds whose anchors and offsets the layout fixes.
TEST_F(ZombieFigure, PartsRideTheSquashAndTurnWithTheHead) {
    Pictures pictures("zombie01");
    pictures.Everything();
    Zombie& zombie = Figure(ZombieType::Regular, 0);
    EXPECT_EQ(zombie.GetBody()->GetAnchorPoint(), Vec2(0.5f, 0.0f));
    ExpectNear(zombie.GetHead()->GetAnchorPoint(), {0.45f, 0.16f});
    ExpectNear(zombie.GetFirstArm()->GetAnchorPoint(), {0.9f, 0.81f});
    EXPECT_EQ(zombie.GetEyes()->GetAnchorPoint(), Vec2(0.5f, 0.5f));

    // With the loops stopped, the squash and the tilt set by hand below are the only ones that
    // UpdateBodyParts can see.
    zombie.GetBody()->StopAllActions();
    zombie.GetHead()->StopAllActions();
    zombie.GetBody()->SetScaleY(0.95f);
    zombie.GetHead()->SetRotation(20.0f);
    zombie.UpdateBodyParts();

    // The body is anchored at its feet, so squashing lowers its top from 104 to 98.8, and the neck
    // goes with it. The shoulders follow the same factor: 81 becomes 76.95 and 87 becomes 82.65.
    const Vec2 head{0.0f, 104.0f * 0.95f};
    ExpectNear(zombie.GetHead()->GetPosition(), head);
    ExpectNear(zombie.GetFirstArm()->GetPosition(), {29.0f, 81.0f * 0.95f});
    ExpectNear(zombie.GetSecondArm()->GetPosition(), {-15.0f, 87.0f * 0.95f});
    // The eyes hang from the neck, so their offset turns with the head but is not squashed. (-9,
    // 57) turned by 20 degrees is about (11.04, 56.64), which puts the eyes near (11.04, 155.44).
    ExpectNear(zombie.GetEyes()->GetPosition(), head + Clockwise({-9.0f, 57.0f}, 20.0f));
    EXPECT_FLOAT_EQ(zombie.GetEyes()->GetRotation(), 20.0f);
    EXPECT_FLOAT_EQ(zombie.GetHeadDeco()->GetRotation(), 20.0f);
    ExpectNear(zombie.GetHeadDeco()->GetPosition(),
               head + Clockwise(ZombieFigureOf(ZombieType::Regular, 0).headDeco, 20.0f));
}

TEST_F(ZombieFigure, TallScreensDrawThePartsCloserButKeepTheNeckOnTheBody) {
    ZombieFigureHooks tall;
    tall.scaleUnitFactor = 0.75f;
    // Set before the figure is made, so that its layout is worked out with the factor.
    Zombie::SetHooks(tall);
    Pictures pictures("epic_zombie01");
    pictures.Everything();
    Zombie& zombie = Figure(ZombieType::Epic, 0);
    // Epic 0's neck sits 7 left of the body's top.
    ExpectNear(zombie.GetHeadOffset(), {-7.0f * 0.75f, 104.0f});
    ExpectNear(zombie.GetEyesOffset(), Vec2{2.0f, 42.0f} * 0.75f);
}

TEST_F(ZombieFigure, AHeadlessKindIsPlacedAnimatedAndTouchedWithoutAHead) {
    Pictures pictures("animal_zombie04");
    pictures.Everything().Without("_head.png");
    Zombie& zombie = Figure(ZombieType::Animal, 3);
    ASSERT_EQ(zombie.GetHead(), nullptr);
    zombie.GetBody()->StopAllActions();
    zombie.GetBody()->SetScaleY(1.2f);
    zombie.UpdateBodyParts();
    const Vec2 eyes = zombie.GetEyesOffset();
    // Without a neck to hang from, the eyes are placed from the feet, and their height stretches
    // with the body by 1.2.
    ExpectNear(zombie.GetEyes()->GetPosition(), {eyes.x, eyes.y * 1.2f});

    zombie.SetPosition(400, 300);
    // The point is 40 above the feet, within the body. With only the second flag set there is no
    // head to hit; once the first flag admits the body, the same point is found.
    EXPECT_FALSE(zombie.IsPointInside({400, 340}, false, true, false, false, false, false));
    EXPECT_TRUE(zombie.IsPointInside({400, 340}, true, true, false, false, false, false));
    // The looks follow one another on the same figure, each with half a second to run, so an end
    // without its matching state or a start on top of another look is covered too.
    for (auto look : {&Zombie::StartFeed, &Zombie::EndFeed, &Zombie::StartBellyDance, &Zombie::EndBellyDance,
                      &Zombie::TakeDamage, &Zombie::StartSacrifice, &Zombie::CellsExtraction}) {
        (zombie.*look)();
        Seconds(0.5f);
    }
    // Without a head to hold still, the eyes go on blinking.
    bool shut = false;
    for (int frame = 0; frame < 180 && !shut; ++frame) {
        Frames(1);
        shut = Shut(zombie);
    }
    EXPECT_TRUE(shut);
}

TEST_F(ZombieFigure, KindsWithPaintedEyesNeverBlink) {
    Pictures pictures("zombie03");
    pictures.Part("_body.png", 60, 100).Part("_head.png", 80, 120).Part("_arm1.png", 20, 50);
    for (const char* part : {"_eyes.png", "_eyes_blink.png"}) pictures.Without(part);
    Zombie& zombie = Figure(ZombieType::Regular, 2);
    EXPECT_FALSE(zombie.HasEyes());
    EXPECT_FALSE(zombie.CanEyesBlink());
    EXPECT_EQ(zombie.GetEyes(), nullptr);
    // The count covers everything missed so far, so it is compared with its value just before the
    // looks. The three seconds below are longer than the longest idle wait for a blink, 2.2
    // seconds.
    const int missing = engine::Files::Get().MissingCount();
    zombie.TakeDamage();
    zombie.StartBellyDance();
    Seconds(3.0f);
    EXPECT_EQ(engine::Files::Get().MissingCount(), missing) << "a figure without eyes asked for eye pictures";
}

// Every look restarts the idle loops; none may pile a second loop onto a part.
TEST_F(ZombieFigure, EachMovingPartRunsOneLoopWhateverHappened) {
    Pictures pictures("zombie01");
    pictures.Everything();
    Zombie& zombie = Figure(ZombieType::Regular, 0);
    // Two actions on a part would mean an old loop was left running beside the new one, with both
    // writing the same scale or rotation; none would mean that a look ended without starting the
    // loop again.
    const auto oneEach = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Actions(zombie.GetBody()), 1);
        EXPECT_EQ(Actions(zombie.GetHead()), 1);
        EXPECT_EQ(Actions(zombie.GetFirstArm()), 1);
        EXPECT_EQ(Actions(zombie.GetSecondArm()), 1);
    };
    oneEach("setup");
    for (int hit = 0; hit < 3; ++hit) {
        zombie.TakeDamage();
        // Half a second lets each recovery finish, so the count that follows is of the idle loops.
        Seconds(0.5f);
    }
    oneEach("three hits");
    zombie.CellsExtraction();
    zombie.CellsExtraction();
    oneEach("extraction twice");
    zombie.StartFeed();
    zombie.SetupAnimations(1.0f);
    zombie.EndFeed();
    oneEach("feeding");
    zombie.StartBellyDance();
    zombie.StartBellyDance();
    EXPECT_EQ(Actions(zombie.GetEyes()), 1);
    zombie.EndBellyDance();
    // The dance's pulse is the only action on the eyes. Ending it has to put the scale back to 1
    // as well, since it may stop in the middle of a pulse.
    EXPECT_EQ(Actions(zombie.GetEyes()), 0);
    EXPECT_FLOAT_EQ(zombie.GetEyes()->GetScale(), 1.0f);
    oneEach("belly dance");
}

TEST_F(ZombieFigure, ArmsWithoutASwingStayStill) {
    // Regular 20 swings neither arm, regular 30 not its second.
    for (const int index : {20, 30}) {
        Pictures pictures(ZombieFileBaseName(ZombieType::Regular, index));
        pictures.Everything();
        Zombie& zombie = Figure(ZombieType::Regular, index);
        zombie.ResetAnimations();
        Seconds(1.0f);
        // A half period of 0 in the kind's layout stands for no swing, which is what the expected
        // count for the first arm is taken from.
        const bool firstArmSwings = ZombieFigureOf(ZombieType::Regular, index).arm1Swing.halfPeriod > 0.0f;
        EXPECT_EQ(Actions(zombie.GetFirstArm()), firstArmSwings ? 1 : 0) << index;
        EXPECT_EQ(Actions(zombie.GetSecondArm()), 0) << index;
        EXPECT_EQ(zombie.GetSecondArm()->GetRotation(), 0.0f) << index;
        zombie.RemoveFromParent();
    }
}

// Regular 0 squashes to 0.95 in 0.3 s; the extractor's glass doubles every duration, the sacrifice takes a third.
TEST_F(ZombieFigure, TempoOfTheBreath) {
    struct Case {
        const char* look;
        void (Zombie::*start)();
        float squashTime;
    };
    const Case cases[] = {
        {"idle", &Zombie::ResetAnimations, 0.3f},
        {"extractor", &Zombie::CellsExtraction, 0.6f},
        {"sacrifice", &Zombie::StartSacrifice, 0.3f * 0.33f},
    };
    Pictures pictures("zombie01");
    pictures.Everything();
    for (const Case& c : cases) {
        Zombie& zombie = Figure(ZombieType::Regular, 0);
        (zombie.*c.start)();
        // One long step of half the squash time must land halfway from 1 to 0.95, at 0.975, and a
        // second one at the bottom. For the extractor these are steps of 0.3 s, for the sacrifice
        // of 0.0495 s; a wrong tempo misses both values.
        Frames(1, c.squashTime / 2.0f);
        EXPECT_NEAR(zombie.GetBody()->GetScaleY(), 0.975f, 1e-3f) << c.look;
        Frames(1, c.squashTime / 2.0f);
        EXPECT_NEAR(zombie.GetBody()->GetScaleY(), 0.95f, 1e-3f) << c.look;
        zombie.RemoveFromParent();
    }
}

TEST_F(ZombieFigure, EyesShutForATenthAboutEveryTwoSecondsAndThriceAsOftenInASacrifice) {
    Pictures pictures("zombie01");
    pictures.Everything();
    for (const bool sacrificing : {false, true}) {
        SCOPED_TRACE(sacrificing ? "sacrifice" : "idle");
        ZombieFigureHooks hooks;
        // Captured by value because the hooks stay set after this turn of the loop has ended,
        // until the next SetHooks.
        hooks.isSacrificing = [sacrificing] { return sacrificing; };
        Zombie::SetHooks(hooks);
        const float speed = sacrificing ? 3.0f : 1.0f;
        Zombie& zombie = Figure(ZombieType::Regular, 0);
        int frames = 0;
        // The limit of 600 frames turns eyes that never shut into a failed check instead of an
        // endless loop.
        while (!Shut(zombie) && frames < 600) {
            Frames(1);
            ++frames;
        }
        // Times are multiplied by the speed, so both cases share the same bounds: a sacrifice
        // waits 0.6 to 0.73 s, which counts as 1.8 to 2.2. The slack of two frames is multiplied
        // likewise.
        EXPECT_GE(frames * kFrame * speed, 1.8f - 2 * kFrame * speed);
        EXPECT_LE(frames * kFrame * speed, 2.2f + 2 * kFrame * speed);
        int shut = 0;
        while (Shut(zombie) && shut < 600) {
            Frames(1);
            ++shut;
        }
        EXPECT_NEAR(shut * kFrame * speed, 0.1f, 2 * kFrame * speed);
        zombie.RemoveFromParent();
    }
}

TEST_F(ZombieFigure, AHitTiltsTheHeadWhichComesBackAsTheBodyRecovers) {
    Pictures pictures("zombie01");
    pictures.Everything();
    Zombie& zombie = Figure(ZombieType::Regular, 0);
    zombie.TakeDamage();
    // The tilt, the stretch and the shut eyes are there at once, before a frame has run. The mode
    // stays Idle, as a hit is a passing look that needs no matching end call.
    EXPECT_FLOAT_EQ(zombie.GetHead()->GetRotation(), 10.0f);
    EXPECT_FLOAT_EQ(zombie.GetBody()->GetScaleY(), 1.1f);
    EXPECT_TRUE(Shut(zombie));
    EXPECT_EQ(zombie.GetMode(), ZombieFigureMode::Idle);

    Frames(6);
    EXPECT_NEAR(zombie.GetHead()->GetRotation(), 5.0f, 1.0f);
    EXPECT_TRUE(Shut(zombie));
    Frames(7);
    EXPECT_NEAR(zombie.GetHead()->GetRotation(), 0.0f, 1.0f);
    // The tags tell the idle loops from the recovery, so this shows that the loops are back and
    // not merely that something is still moving.
    EXPECT_EQ(zombie.GetBody()->GetActionByTag(Zombie::kBodyLoopTag) != nullptr, true);
    EXPECT_EQ(zombie.GetHead()->GetActionByTag(Zombie::kHeadLoopTag) != nullptr, true);
    Seconds(0.15f);
    EXPECT_FALSE(Shut(zombie));
}

TEST_F(ZombieFigure, FeedingAndDancingAreModesThatEndInTheIdleLoops) {
    Pictures pictures("zombie01");
    pictures.Everything();
    Zombie& zombie = Figure(ZombieType::Regular, 0);
    zombie.StartFeed();
    EXPECT_EQ(zombie.GetMode(), ZombieFigureMode::Feeding);
    // The feeding tilt may lie anywhere from 12 to 14 degrees, and the head never rises above it
    // while feeding; EndFeed sets it back to exactly 0.
    EXPECT_GE(zombie.GetHead()->GetRotation(), 12.0f);
    EXPECT_LE(zombie.GetHead()->GetRotation(), 14.0f);
    Seconds(1.0f);
    EXPECT_GE(zombie.GetHead()->GetRotation(), 12.0f - 1e-3f);
    EXPECT_EQ(Actions(zombie.GetFirstArm()), 1);
    zombie.EndFeed();
    EXPECT_EQ(zombie.GetMode(), ZombieFigureMode::Idle);
    EXPECT_EQ(zombie.GetHead()->GetRotation(), 0.0f);

    zombie.StartBellyDance();
    EXPECT_EQ(zombie.GetMode(), ZombieFigureMode::BellyDance);
    float tallest = 0.0f, widestEyes = 0.0f;
    // The peaks are collected frame by frame, since a frame need not fall exactly on the turning
    // point; hence also the tolerance of 0.01.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        tallest = std::max(tallest, zombie.GetBody()->GetScaleY());
        widestEyes = std::max(widestEyes, zombie.GetEyes()->GetScale());
    }
    EXPECT_NEAR(tallest, 1.2f, 0.01f);
    EXPECT_NEAR(widestEyes, 1.35f, 0.01f);
    zombie.EndBellyDance();
    EXPECT_EQ(zombie.GetMode(), ZombieFigureMode::Idle);

    zombie.StartSacrifice();
    EXPECT_EQ(zombie.GetMode(), ZombieFigureMode::Sacrifice);
}

TEST_F(ZombieFigure, SomeRegularsDanceOnlyByChance) {
    struct Case {
        ZombieType type;
        int index;
        bool always;
    };
    const Case cases[] = {
        {ZombieType::Regular, 4, false}, {ZombieType::Regular, 38, false}, {ZombieType::Regular, 5, true},
        {ZombieType::Animal, 4, true},   {ZombieType::Epic, 2, true},
    };
    // No pictures are set up here: the answer depends on type and index, not on the parts.
    for (const Case& c : cases) {
        EXPECT_EQ(Figure(c.type, c.index).DancesAlways(), c.always) << static_cast<int>(c.type) << " " << c.index;
    }
}

TEST_F(ZombieFigure, TouchesFindTheSelectedPartsOnly) {
    Pictures pictures("zombie01");
    pictures.Everything();
    Zombie& zombie = Figure(ZombieType::Regular, 0);
    zombie.SetPosition(500, 300);
    zombie.SetScale(0.5f);
    // The body is 60 x 104 above the feet; at half size its middle is 26 above them.
    const Vec2 belly{500, 326};
    EXPECT_TRUE(zombie.IsPointInside(belly, true, false, false, false, false, false));
    // The same point is missed when the body's flag is off, even with other parts switched on.
    EXPECT_FALSE(zombie.IsPointInside(belly, false, false, true, true, true, false));
    // At half size the body reaches 15 to each side, from 485 to 515, so 540 is well outside.
    EXPECT_FALSE(zombie.IsPointInside({500 + 40, 326}, true, false, false, false, false, false));
    zombie.GetBody()->SetVisible(false);
    EXPECT_FALSE(zombie.IsPointInside(belly, true, false, false, false, false, false));
}

TEST_F(ZombieFigure, ReachLeftAndRightScalesWithTheFigure) {
    Pictures pictures("zombie01");
    // The decorations are left out so that they cannot reach further than the arm and the head.
    pictures.Everything().Without("_head_deco.png").Without("_body_deco.png");
    Zombie& zombie = Figure(ZombieType::Regular, 0);
    // The second arm (30 wide, shoulder at 0.93, 15 left of the feet) reaches furthest left, the head
    // (80 wide, neck at 0.45) furthest right.
    for (const float scale : {1.0f, 0.5f}) {
        zombie.SetScale(scale);
        float left = -1, right = -1;
        zombie.GetXDistFromCenter(left, right);
        // 27.9 of the arm lies left of its shoulder, which makes 42.9 with the 15, against 36 for
        // the head. On the right the head reaches 44, against 31 for the first arm. Both results
        // are positive distances.
        EXPECT_NEAR(left, (30 * 0.93f + 15) * scale, 1e-3f) << scale;
        EXPECT_NEAR(right, 80 * 0.55f * scale, 1e-3f) << scale;
    }
}

}  // namespace
