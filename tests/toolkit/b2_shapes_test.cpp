/*
 * Feeds small body-definition files to the shape cache and checks the Box2D shapes, fixture values
 * and anchor points that come out. BodyFile wraps the body fragments below in a complete document,
 * the test fixture writes it to a temporary folder, and Load passes it to the cache. Loads within
 * one test share a cache, which is how replaced and rejected files are told apart; GoogleTest
 * makes a new fixture object for each test, so nothing carries over. The last test needs no files:
 * it steps a real world and counts the contact callbacks.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "toolkit/b2_contact_listener.h"
#include "toolkit/b2_shape_cache.h"

namespace {

namespace fs = std::filesystem;

// A body-definition file as the shape editor exports it, with `bodies` inside its dictionary.
std::string BodyFile(const std::string& ptmRatio, const std::string& bodies) {
    // `ptmRatio` is the whole key and value as XML, not just a number, so a test can leave it out
    // or give it the wrong type.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>bodies</key><dict>)" +
           bodies + R"(</dict>
  <key>metadata</key><dict>
    <key>format</key><integer>1</integer>
    )" + ptmRatio +
           R"(
  </dict>
</dict></plist>
)";
}

// One fixture entry with two polygons, which must become two Box2D fixtures with the same density,
// friction and filter. Restitution is written as a string and density as a real, so both spellings
// of a number are read.
const char kCrate[] = R"(
    <key>crate</key><dict>
      <key>anchorpoint</key><string>{0.5,0.25}</string>
      <key>fixtures</key><array>
        <dict>
          <key>density</key><real>2</real>
          <key>friction</key><real>0.5</real>
          <key>restitution</key><string>0.25</string>
          <key>filter_categoryBits</key><integer>65535</integer>
          <key>filter_maskBits</key><integer>4</integer>
          <key>filter_groupIndex</key><integer>-3</integer>
          <key>isSensor</key><true/>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key><array>
            <array><string>{0,0}</string><string>{64,0}</string><string>{64,32}</string></array>
            <array><string>{0,0}</string><string>{-32,0}</string><string>{-32,-32}</string><string>{0,-32}</string></array>
          </array>
        </dict>
      </array>
    </dict>)";

// Has no anchor point, density or filter keys, to show what absent values become, and a second
// entry of a kind the cache does not know.
const char kBall[] = R"(
    <key>ball</key><dict>
      <key>fixtures</key><array>
        <dict>
          <key>fixture_type</key><string>CIRCLE</string>
          <key>circle</key><dict><key>radius</key><integer>16</integer><key>position</key><string>{32,64}</string></dict>
        </dict>
        <dict><key>fixture_type</key><string>SPHERE</string></dict>
      </array>
    </dict>)";

// The good triangle stands last, so it is found only if a bad polygon is skipped without ending
// the list.
const char kDamaged[] = R"(
    <key>damaged</key><dict>
      <key>fixtures</key><array>
        <dict>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key><array>
            <array><string>{0,0}</string><string>{64,0}</string></array>
            <array><string>{0,0}</string><string>{32,32}</string><string>{64,64}</string></array>
            <array><string>{0,0}</string><string>{0,0}</string><string>{0,0}</string></array>
            <array><string>{nan,0}</string><string>{1,0}</string><string>{0,1}</string></array>
            <array><string>{0,0}</string><string>{32,0}</string><string>{0,32}</string></array>
          </array>
        </dict>
      </array>
    </dict>)";

class B2ShapeCacheFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder, so tests of this fixture that run at the same
        // time in separate processes do not delete each other's files.
        dir_ = fs::temp_directory_path() /
               ("moldacre-shapes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that broke off before TearDown may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Loads quietly: a damaged file is expected to complain.
    void Load(const std::string& path) {
        ::testing::internal::CaptureStderr();
        // The captured output is thrown away: the tests judge a load by the state of the cache,
        // not by its messages.
        cache_.AddShapesWithFile(path);
        ::testing::internal::GetCapturedStderr();
    }

    fs::path dir_;
    B2ShapeCache cache_;
};

TEST_F(B2ShapeCacheFiles, PolygonsAndCirclesAreScaledToMetres) {
    Load(Write("bodies.plist", BodyFile("<key>ptm_ratio</key><integer>32</integer>", std::string(kCrate) + kBall)));
    EXPECT_EQ(cache_.GetPtmRatio(), 32.0f);
    EXPECT_EQ(cache_.GetRatioFactor(), 1.0f);

    const ShapeObject* crate = cache_.FindShape("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->anchorPoint, engine::Vec2(0.5f, 0.25f));
    ASSERT_EQ(crate->GetFixtures().size(), 2u);
    for (const ShapeObject::Fixture& fixture : crate->GetFixtures()) {
        const b2FixtureDef& d = fixture.definition;
        // A b2FixtureDef holds only a plain pointer to its shape, so it has to point at the shape
        // stored beside it, which lives as long as the fixture entry.
        EXPECT_EQ(d.shape, fixture.shape.get());
        EXPECT_EQ(d.density, 2.0f);
        EXPECT_EQ(d.friction, 0.5f);
        EXPECT_EQ(d.restitution, 0.25f);
        EXPECT_TRUE(d.isSensor);
        EXPECT_EQ(d.filter.categoryBits, 0xffff);
        EXPECT_EQ(d.filter.maskBits, 4);
        EXPECT_EQ(d.filter.groupIndex, -3);
    }
    const auto& triangle = static_cast<const b2PolygonShape&>(*crate->GetFixtures()[0].shape);
    ASSERT_EQ(triangle.m_count, 3);
    bool hasCorner = false;
    // Box2D may reorder the corners when it builds the hull, so the corner {64,32}, which is (2,
    // 1) at 32 to the metre, is searched for and not expected at an index.
    for (int i = 0; i < triangle.m_count; ++i) hasCorner |= triangle.m_vertices[i] == b2Vec2(2, 1);
    EXPECT_TRUE(hasCorner);
    EXPECT_EQ(static_cast<const b2PolygonShape&>(*crate->GetFixtures()[1].shape).m_count, 4);

    const ShapeObject* ball = cache_.FindShape("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->anchorPoint, engine::Vec2(0, 0));
    ASSERT_EQ(ball->GetFixtures().size(), 1u);  // the unknown kind adds nothing
    const auto& circle = static_cast<const b2CircleShape&>(*ball->GetFixtures()[0].shape);
    // 16 / 32 = 0.5 and {32,64} / 32 = (1, 2) are exact in binary, so plain equality holds.
    EXPECT_EQ(circle.m_radius, 0.5f);
    EXPECT_EQ(circle.m_p, b2Vec2(1, 2));
    EXPECT_EQ(ball->GetFixtures()[0].definition.filter.categoryBits, 0);  // missing keys read as 0

    EXPECT_EQ(cache_.AnchorPointForShape("crate"), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(cache_.AnchorPointForShape("nobody"), engine::Vec2());
}

TEST_F(B2ShapeCacheFiles, FixturesJoinTheBodyInFileOrder) {
    Load(Write("bodies.plist", BodyFile("<key>ptm_ratio</key><real>32</real>", kCrate)));
    b2World world(b2Vec2(0, -10));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    // An unknown name must leave the body as it was.
    cache_.AddFixturesToBody(body, "nobody");
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    cache_.AddFixturesToBody(body, "crate");
    // The world lists the newest fixture first.
    std::vector<int> counts;
    // Inserting at the front undoes that order: the walk meets the four-cornered shape, then the
    // triangle, and the vector ends as {3, 4}.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        counts.insert(counts.begin(), static_cast<b2PolygonShape*>(f->GetShape())->m_count);
    EXPECT_EQ(counts, (std::vector<int>{3, 4}));
    EXPECT_TRUE(body->GetFixtureList()->IsSensor());
}

TEST_F(B2ShapeCacheFiles, ALaterFileReplacesBodiesOfTheSameName) {
    Load(Write("first.plist", BodyFile("<key>ptm_ratio</key><integer>32</integer>", std::string(kCrate) + kBall)));
    const std::string smallCrate = R"(<key>crate</key><dict><key>fixtures</key><array><dict>
        <key>fixture_type</key><string>CIRCLE</string>
        <key>circle</key><dict><key>radius</key><real>8</real></dict></dict></array></dict>)";
    // Radius 8 at ratio 16 gives 0.5; with the first file's 32 it would be 0.25, so the check
    // below shows which ratio was used.
    Load(Write("second.plist", BodyFile("<key>ptm_ratio</key><integer>16</integer>", smallCrate)));
    EXPECT_EQ(cache_.GetPtmRatio(), 16.0f);
    // One fixture, not three: the new body replaces the old one instead of adding to it. The
    // anchor point is not inherited either.
    ASSERT_EQ(cache_.FindShape("crate")->GetFixtures().size(), 1u);
    EXPECT_EQ(cache_.FindShape("crate")->GetFixtures()[0].shape->m_radius, 0.5f);
    EXPECT_EQ(cache_.AnchorPointForShape("crate"), engine::Vec2());
    // Bodies of the first file keep their own scale.
    EXPECT_EQ(cache_.FindShape("ball")->GetFixtures()[0].shape->m_radius, 0.5f);
}

TEST_F(B2ShapeCacheFiles, FilesWithoutAPositiveRatioLoadNothing) {
    // A good file comes first, so that there is a ratio and a body which the bad ones could spoil.
    Load(Write("good.plist", BodyFile("<key>ptm_ratio</key><integer>32</integer>", kBall)));
    // In turn: no ratio at all, zero, negative, and text that is no number.
    for (const char* ratio : {"", "<key>ptm_ratio</key><integer>0</integer>", "<key>ptm_ratio</key><real>-4</real>",
                              "<key>ptm_ratio</key><string>many</string>"}) {
        Load(Write("bad.plist", BodyFile(ratio, kCrate)));
        EXPECT_EQ(cache_.GetPtmRatio(), 32.0f) << ratio;
        EXPECT_EQ(cache_.FindShape("crate"), nullptr) << ratio;
    }
    Load(Write("no-metadata.plist", "<plist version=\"1.0\"><dict><key>bodies</key><dict>" + std::string(kCrate) +
                                        "</dict></dict></plist>"));
    Load((dir_ / "missing.plist").string());
    EXPECT_EQ(cache_.FindShape("crate"), nullptr);
    // After all the rejected files the ball of the first one is still there.
    EXPECT_NE(cache_.FindShape("ball"), nullptr);
}

TEST_F(B2ShapeCacheFiles, PolygonsThatAreNoShapeAreSkipped) {
    Load(Write("damaged.plist", BodyFile("<key>ptm_ratio</key><integer>32</integer>", kDamaged)));
    const ShapeObject* damaged = cache_.FindShape("damaged");
    ASSERT_NE(damaged, nullptr);
    // Two points, three in a line, one point thrice and a NaN corner go; the good triangle stays.
    ASSERT_EQ(damaged->GetFixtures().size(), 1u);
    EXPECT_EQ(static_cast<const b2PolygonShape&>(*damaged->GetFixtures()[0].shape).m_count, 3);
}

TEST_F(B2ShapeCacheFiles, TruncatedFilesNeverCrash) {
    const std::string text = BodyFile("<key>ptm_ratio</key><integer>32</integer>", std::string(kCrate) + kBall);
    // The crate comes first in the text, so the longer cuts contain its whole definition. It must
    // still be missing: a file that breaks off later counts for nothing.
    for (std::size_t length = 0; length < text.size(); length += 7) {
        // A new cache for each length, so that a body found here can only come from this cut.
        B2ShapeCache cache;
        ::testing::internal::CaptureStderr();
        cache.AddShapesWithFile(Write("cut.plist", text.substr(0, length)));
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(cache.FindShape("crate"), nullptr) << length;
    }
}

// Counts what the world reports.
struct ContactCounter : Box2DContactHandler {
    // Begin and end come once for each touch, the solve callbacks again in each step that solves
    // the contact; hence the exact counts for the first pair and only a lower bound for the
    // second.
    int begins = 0, ends = 0, preSolves = 0, postSolves = 0;
    void OnBox2DBeginContact(b2Contact*) override { ++begins; }
    void OnBox2DEndContact(b2Contact*) override { ++ends; }
    void OnBox2DPreSolve(b2Contact*, const b2Manifold*) override { ++preSolves; }
    void OnBox2DPostSolve(b2Contact*, const b2ContactImpulse*) override { ++postSolves; }
};

TEST(B2ContactListener, PassesEveryCallbackOn) {
    ContactCounter counter;
    B2ContactListener listener(counter);
    b2World world(b2Vec2(0, -10));
    // The world keeps just the pointer. Listener and counter are declared before the world, so
    // they are destroyed after it and outlive every callback.
    world.SetContactListener(&listener);

    b2BodyDef groundDefinition;
    b2Body* ground = world.CreateBody(&groundDefinition);
    b2PolygonShape floor;
    floor.SetAsBox(10, 1);
    ground->CreateFixture(&floor, 0);

    b2BodyDef boxDefinition;
    boxDefinition.type = b2_dynamicBody;
    // The floor reaches up to y = 1 and the box is half a unit from centre to edge, so at 1.5 it
    // rests right on the floor and the contact begins without a fall.
    boxDefinition.position.Set(0, 1.5f);
    b2Body* box = world.CreateBody(&boxDefinition);
    b2PolygonShape crate;
    crate.SetAsBox(0.5f, 0.5f);
    box->CreateFixture(&crate, 1);

    // A sixth of a second in which the box stays down; a bounce would show as a second begin.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f, 8, 3);
    EXPECT_EQ(counter.begins, 1);
    EXPECT_GT(counter.preSolves, 0);
    EXPECT_GT(counter.postSolves, 0);
    // Destroying a body destroys its contacts, and Box2D reports the end of a touching one at
    // once, without another step.
    world.DestroyBody(box);
    EXPECT_EQ(counter.ends, 1);
}

}  // namespace
