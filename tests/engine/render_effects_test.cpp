/*
 * Checks the particle settings reader, the particle system and the motion streak without drawing a
 * frame. Time passes only through update calls with fixed steps, so the counts can be worked out
 * by hand. The file tests write their input to a scratch folder, while the others build their
 * objects in code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/clock.h"
#include "engine/motion_streak.h"
#include "engine/particles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test processes that run side by side from deleting
// each other's files.
class ParticleFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-particles-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const char* name, const std::string& text) {
        const fs::path path = dir_ / name;
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the caller gets the path.
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(ParticleFile, ReadsItsKeysAndKeepsDefaultsForWhatIsWrong) {
    const std::string file = Write("sparks.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>picture</key><string>spark.png</string>
  <key>total</key><integer>50</integer>
  <key>rate</key><real>12.5</real>
  <key>gravityY</key><real>-300</real>
  <key>startColor</key><string>1 0.5 0 1</string>
  <key>endColor</key><string>not a colour</string>
  <key>speed</key><string>fast</string>
  <key>positions</key><string>relative</string>
  <key>blend</key><string>normal</string>
  <key>autoRemove</key><true/>
  <key>wobble</key><real>3</real>
</dict></plist>)");
    ParticleConfig config;
    // Loading succeeds although endColor and speed hold text that does not parse: each falls back
    // alone, and the keys after them are still read.
    ASSERT_TRUE(ParticleConfig::Load(file, &config));
    const ParticleConfig defaults;
    EXPECT_EQ(config.picture, "spark.png");
    EXPECT_EQ(config.total, 50);
    EXPECT_FLOAT_EQ(config.rate, 12.5f);
    EXPECT_FLOAT_EQ(config.gravity.y, -300);
    EXPECT_FLOAT_EQ(config.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(config.endColor.a, defaults.endColor.a);
    EXPECT_FLOAT_EQ(config.speed, defaults.speed);
    EXPECT_EQ(config.positions, ParticlePositions::Relative);
    EXPECT_EQ(config.blend, BlendMode::Normal);
    EXPECT_TRUE(config.autoRemove);
}

TEST_F(ParticleFile, AFileThatFailsToLoadGivesNoSystem) {
    // Three failures with one result: no file, XML cut off inside a key, and complete XML that
    // holds an array where a dict belongs.
    EXPECT_EQ(ParticleSystem::Create((dir_ / "absent.plist").string()), nullptr);
    EXPECT_EQ(ParticleSystem::Create(Write("broken.plist", "<plist><dict><key>")), nullptr);
    EXPECT_EQ(ParticleSystem::Create(Write("other.plist", "<plist><array/></plist>")), nullptr);
}

TEST(ParticleSystem, EmitsAtItsRateUpToItsTotalThenEndsAndLeaves) {
    Random::Seed(7);
    ParticleConfig config;
    config.rate = 8;
    config.total = 5;
    config.life = 1;
    config.duration = 2;
    config.autoRemove = true;
    auto root = Node::Make<Node>();
    // Held here too, since a node removed outside a frame goes at once.
    const auto system = ParticleSystem::CreateWithConfig(config);
    root->AddChild(system);

    const int expected[] = {2, 4, 5, 5};  // two born each quarter second, until the total is reached
    for (int count : expected) {
        // Each step bears 8 * 0.25 = 2 particles; the third would make 6 and is cut to the total
        // of 5.
        system->update(0.25f);
        EXPECT_EQ(system->ParticleCount(), count);
    }
    // The loop above used one second, so these four steps end exactly at the duration of 2, which
    // must already count as over.
    for (int i = 0; i < 4; ++i) system->update(0.25f);
    EXPECT_FALSE(system->IsActive()) << "its two seconds are over";
    EXPECT_GT(system->ParticleCount(), 0) << "those alive live on";
    EXPECT_EQ(root->GetChildrenCount(), 1u);
    // Five steps make 1.25 seconds, longer than a life of 1, so the last particles die and only
    // then does autoRemove take the system off root.
    for (int i = 0; i < 5; ++i) system->update(0.25f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(root->GetChildrenCount(), 0u);

    auto again = ParticleSystem::CreateWithConfig(config);
    // Stopping before the first update prevents any birth, and ResetSystem makes the system emit
    // afresh.
    again->StopSystem();
    again->update(0.25f);
    EXPECT_EQ(again->ParticleCount(), 0);
    again->ResetSystem();
    again->update(0.25f);
    EXPECT_EQ(again->ParticleCount(), 2);
}

TEST(MotionStreak, LaysPointsAsItMovesAndFadesThemOut) {
    auto streak = MotionStreak::Create(0.5f, 10, 20, Color3B::White(), "");
    struct Step {
        float x;
        int points;
    };
    // A new point once the streak has gone ten units from the last one.
    const Step steps[] = {{0, 1}, {4, 1}, {12, 2}, {30, 3}, {31, 3}};
    // Distance counts from the last point laid, not the last position: 12 is only 8 from 4 but 12
    // from 0, so it lays one. The jump to 30 also lays just one. All five steps take 0.5 seconds,
    // and the first point is still there at the last.
    for (const Step& s : steps) {
        streak->SetPosition(s.x, 0);
        streak->update(0.1f);
        EXPECT_EQ(streak->PointCount(), s.points) << "at " << s.x;
    }
    // Another 0.6 seconds outlasts the fade of the older points.
    for (int i = 0; i < 6; ++i) streak->update(0.1f);
    EXPECT_EQ(streak->PointCount(), 1) << "only the point where it stands is left";
    streak->Reset();
    EXPECT_EQ(streak->PointCount(), 0);
}

}  // namespace
}  // namespace engine
