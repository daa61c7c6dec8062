// Physics sprites on a world that steps: the object follows its body, hit tests and overlaps go by the fixtures,
// and the debug layer draws where the bodies have gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <box2d/box2d.h>
#include <unistd.h>

#include "engine/render_fixture.h"
#include "stage.h"
#include "toolkit/b2_debug_draw_layer.h"
#include "toolkit/b2_shape_cache.h"
#include "toolkit/physics_sprite.h"

namespace {

namespace fs = std::filesystem;
using toolkit_testing::Stage;

// Has to agree with ptm_ratio in kBodies: the expected positions below are worked out with it,
// such as 320 points for 10 metres.
constexpr float kPointsPerMetre = 32.0f;

// A square of 64 points and a ball of radius 32, both around their body's origin.
const char kBodies[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>bodies</key><dict>
    <key>box</key><dict>
      <key>anchorpoint</key><string>{0.5,0.5}</string>
      <key>fixtures</key><array><dict>
        <key>density</key><real>1</real>
        <key>fixture_type</key><string>POLYGON</string>
        <key>polygons</key><array>
          <array><string>{-32,-32}</string><string>{32,-32}</string><string>{32,32}</string><string>{-32,32}</string></array>
        </array>
      </dict></array>
    </dict>
    <key>ball</key><dict>
      <key>anchorpoint</key><string>{0.5,0.5}</string>
      <key>fixtures</key><array><dict>
        <key>density</key><real>1</real>
        <key>fixture_type</key><string>CIRCLE</string>
        <key>circle</key><dict><key>radius</key><integer>32</integer><key>position</key><string>{0,0}</string></dict>
      </dict></array>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><integer>32</integer></dict>
</dict></plist>
)";

// Adds a world to the counting host, which is what lets physics sprites have bodies. The host owns
// the world, and as a member of the fixture it outlives the scene that TearDown drops.
class WorldHost : public toolkit_testing::CountingHost {
public:
    b2World* GetPhysicsWorld() const override { return world.get(); }
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
};

class PhysicsSprites : public Stage {
protected:
    void SetUp() override {
        // The base comes first because it installs its own host, which has no world; the next line
        // then replaces it.
        Stage::SetUp();
        GameObjectHost::Install(&worldHost_);
        // The process id keeps test processes that run side by side from writing the same file.
        const fs::path file =
            fs::temp_directory_path() / ("moldacre-physics-bodies-" + std::to_string(::getpid()) + ".plist");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the cache reads it.
        std::ofstream(file, std::ios::binary) << kBodies;
        B2ShapeCache::Get().AddShapesWithFile(file.string());
        fs::remove(file);
        // The frames carry a name and a size only. 64 x 64 is the size of both shapes in kBodies,
        // so picture and fixtures cover the same ground.
        for (const char* name : {"box.png", "ball.png"}) {
            auto frame = std::make_shared<engine::SpriteFrame>();
            frame->name = name;
            frame->originalSize = frame->trimmedSize = {64, 64};
            engine::SpriteFrameCache::Get().Add(frame);
        }
    }
    void TearDown() override {
        // The frame cache is shared by the whole process, so the frames would otherwise still be
        // there for later tests.
        for (const char* name : {"box.png", "ball.png"}) engine::SpriteFrameCache::Get().Remove(name);
        Stage::TearDown();
    }
    // An object on stage whose base sprite is a physics sprite of the picture, at `at`.
    GameObjectPtr Object(const std::string& picture, engine::Vec2 at) {
        auto object = engine::Node::Make<GameObject>();
        // The sprite has to be in place before SetPosition below, since placing the object is what
        // places the body.
        object->SetBaseSprite(object->CreatePhysicsSpriteWithFileName(picture));
        object->Setup(scene.get(), 0);
        // The sprite becomes a child of the scene beside its object, not under it. The check
        // covers a picture that gave no sprite.
        if (engine::Sprite* sprite = object->GetBaseSprite()) scene->AddChild(sprite->Self());
        // Keeps an object that falls or stands near the edge from being trashed in the middle of a
        // test.
        object->SetAutoTrashOffScreen(false);
        object->SetPosition(at, false);
        scene->AddChild(object);
        return object;
    }

    WorldHost worldHost_;
};

TEST_F(PhysicsSprites, TheObjectFallsWithItsBody) {
    GameObjectPtr crate = Object("box.png", {320.0f, 640.0f});
    b2Body* body = crate->GetB2Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // The way back from a body to its game object is this raw pointer, which owns nothing.
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(crate.get()));
    EXPECT_EQ(crate->GetBaseSpriteAsPhysicsSprite()->GetAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Placing the object placed the body, in metres.
    EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 20.0f));

    // Without a spin the angle would stay 0 and the rotation check at the end would prove nothing.
    // Half a second at 1 radian per second gives 0.5 radian, about -28.6 degrees on the object.
    body->SetAngularVelocity(1.0f);
    worldHost_.world->Step(0.5f, 8, 3);
    // Stepping the world moves only the body; the object takes over its place and angle on the
    // next frame.
    Frames(1);
    EXPECT_LT(crate->GetPositionY(), 640.0f);
    EXPECT_FLOAT_EQ(crate->GetPositionY(), body->GetPosition().y * kPointsPerMetre);
    // The old position is the one before that frame, not the new one.
    EXPECT_FLOAT_EQ(crate->GetOldPositionY(), 640.0f);
    // Counter-clockwise radians turn the picture clockwise in degrees.
    EXPECT_NEAR(crate->GetRotation(), -body->GetAngle() * 180.0f / b2_pi, 1e-3f);
}

TEST_F(PhysicsSprites, TheBodysShapeIsThePicturesNameUpToItsDot) {
    // The number serves as yes or no: 1 when a shape is found. "box.old.png" is cut at its first
    // dot and a name without a dot is taken whole, while a name that begins or ends with a dot
    // finds no shape.
    const std::pair<const char*, int> cases[] = {{"box.png", 1}, {"box.old.png", 1}, {"box", 1},
                                                 {"box.", 0},    {".box", 0},        {"crate.png", 0}};
    for (const auto& [name, fixtures] : cases) {
        auto object = engine::Node::Make<GameObject>();
        // The picture is box.png in every round, so only the name handed to SetupPhysicsSprite can
        // decide the shape.
        auto sprite = PhysicsSprite::Create("box.png");
        object->SetupPhysicsSprite(sprite.get(), name);
        // A name that finds no shape still gets a body; it merely has no fixtures.
        ASSERT_NE(sprite->GetB2Body(), nullptr) << name;
        EXPECT_EQ(sprite->GetB2Body()->GetFixtureList() != nullptr, fixtures == 1) << name;
    }
}

TEST_F(PhysicsSprites, NothingIsMadeWithoutAPictureANameOrAWorld) {
    auto object = engine::Node::Make<GameObject>();
    EXPECT_EQ(object->CreatePhysicsSpriteWithFrameName("absent.png"), nullptr);
    auto sprite = PhysicsSprite::Create("box.png");
    object->SetupPhysicsSprite(sprite.get(), "");
    EXPECT_EQ(sprite->GetB2Body(), nullptr);
    // The plain counting host does not override GetPhysicsWorld, so the same call that works
    // elsewhere must now leave the sprite without a body.
    GameObjectHost::Install(&host);  // a game without a world
    object->SetupPhysicsSprite(sprite.get(), "box.png");
    EXPECT_EQ(sprite->GetB2Body(), nullptr);
    // The hit test has to answer false for a base sprite that has no body.
    object->SetBaseSprite(sprite);
    EXPECT_FALSE(object->IsPointInPhysicsSprite({0.0f, 0.0f}));
    // None of the attempts above may have left a stray body in the world.
    EXPECT_EQ(worldHost_.world->GetBodyCount(), 0);
}

TEST_F(PhysicsSprites, APointHitsTheFixturesNotTheBox) {
    GameObjectPtr ball = Object("ball.png", {320.0f, 320.0f});
    GameObjectPtr crate = Object("box.png", {640.0f, 320.0f});
    // 30 from the centre is within the radius of 32. The corner point below is 30 off on both
    // axes, about 42.4 from the centre, though still inside the 64 x 64 picture.
    EXPECT_TRUE(ball->IsPointInPhysicsSprite({350.0f, 320.0f}));
    // Inside the ball's picture, in its corner, but outside the ball.
    EXPECT_FALSE(ball->IsPointInPhysicsSprite({350.0f, 350.0f}));
    EXPECT_TRUE(crate->IsPointInPhysicsSprite({670.0f, 350.0f}));
    EXPECT_FALSE(crate->IsPointInPhysicsSprite({700.0f, 320.0f}));
}

TEST_F(PhysicsSprites, SpritesOverlapWhenTheirFixturesTouch) {
    GameObjectPtr ball = Object("ball.png", {320.0f, 320.0f});
    GameObjectPtr other = Object("ball.png", {390.0f, 320.0f});
    // The crate's lower edge is at 380 - 32 = 348 and the ball's top at 320 + 32 = 352, so these
    // two overlap by 4.
    GameObjectPtr crate = Object("box.png", {320.0f, 380.0f});
    // 70 apart: within both half diagonals, but the balls of radius 32 do not meet.
    EXPECT_FALSE(ball->IsPhysicsSpriteOverlap(*other));
    // Now 60 apart, less than the two radii of 64 together. The world is not stepped, so the
    // answer must come from where the bodies are at the time of the call.
    other->SetPosition({380.0f, 320.0f}, false);
    EXPECT_TRUE(ball->IsPhysicsSpriteOverlap(*other));
    EXPECT_TRUE(ball->IsPhysicsSpriteOverlap(*crate));  // circle and polygon, either way round
    EXPECT_TRUE(crate->IsPhysicsSpriteOverlap(*ball));
    // An object without any sprite overlaps nothing.
    auto plain = engine::Node::Make<GameObject>();
    EXPECT_FALSE(ball->IsPhysicsSpriteOverlap(*plain));
}

// A ball falls onto a floor; the debug layer draws it where the world has put it.
class DebugDraw : public engine::testing::OffscreenFrame {};

TEST_F(DebugDraw, TheLayerDrawsAWorldThatStepped) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef floorDefinition;
    floorDefinition.position.Set(32.0f, 4.0f);
    b2PolygonShape floor;
    // Half sizes around (32, 4): the floor reaches from y 0 to 8, so a ball of radius 6 comes to
    // rest with its centre near 14.
    floor.SetAsBox(32.0f, 4.0f);
    world.CreateBody(&floorDefinition)->CreateFixture(&floor, 0.0f);
    b2BodyDef ballDefinition;
    ballDefinition.type = b2_dynamicBody;
    ballDefinition.position.Set(32.0f, 52.0f);
    b2CircleShape ball;
    ball.m_radius = 6.0f;
    b2Body* falling = world.CreateBody(&ballDefinition);
    falling->CreateFixture(&ball, 1.0f);
    // Four seconds in all. The fall of 38 metres takes about 2.8 s, which leaves time to settle.
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f, 8, 3);
    // Stops here if the ball has not landed, as the pixel checks below would then mean nothing.
    ASSERT_LT(falling->GetPosition().y, 16.0f);

    // A scale of 1 makes one metre one pixel, so world positions can be used directly as image
    // coordinates. The layer gets the world by pointer, and the world is declared first and so
    // outlives it.
    auto layer = B2DebugDrawLayer::create(&world, 1.0f);
    Begin();
    layer->Visit(*renderer_, engine::Affine::Identity());
    const engine::Image image = End();
    // Looks at red and green only; a pixel with nothing but blue counts as not drawn.
    const auto lit = [&](int x, int y) { return At(image, x, y).r > 0 || At(image, x, y).g > 0; };
    EXPECT_TRUE(lit(32, static_cast<int>(falling->GetPosition().y)));
    EXPECT_TRUE(lit(10, 4));
    // Where the ball began. A layer that drew the starting positions would light this pixel.
    EXPECT_FALSE(lit(32, 52));
}

}  // namespace
