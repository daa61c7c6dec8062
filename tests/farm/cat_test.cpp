// The two cats as the player sees them: the resident cat goes out to play for a minute and comes home, the gift
// cat waits ten seconds with its box and gives its gift after a 1.4-s hold.
#include "farm/cat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/texture.h"

namespace {

using engine::Vec2;
using engine::testing::kFrame;

// The cat's pictures at a known size for the length of a test; what was there before comes back.
class CatPictures {
public:
    CatPictures() {
        for (int pose = 1; pose <= 5; ++pose) Add("cat_pose" + std::to_string(pose) + "_body.png", 200, 160);
    }
    CatPictures(const CatPictures&) = delete;
    CatPictures& operator=(const CatPictures&) = delete;
    ~CatPictures() {
        auto& cache = engine::SpriteFrameCache::Get();
        for (auto& [name, old] : saved_) {
            cache.Remove(name);
            if (old) cache.Add(old);
        }
    }

private:
    void Add(const std::string& name, float w, float h) {
        auto& cache = engine::SpriteFrameCache::Get();
        saved_[name] = cache.Exists(name) ? cache.Find(name) : nullptr;
        auto frame = std::make_shared<engine::SpriteFrame>();
        frame->name = name;
        frame->trimmedSize = frame->originalSize = {w, h};
        cache.Add(frame);
    }
    std::map<std::string, engine::SpriteFramePtr> saved_;
};

// A farm whose plots lie 300 units apart, with zombies where the test puts them, and a record of what the
// cats asked for.
struct Farm {
    std::array<int, 9> zombies{};
    int mode = 0;
    int score = 0;
    int achievementTaps = 0;
    std::vector<std::string> labels;
    std::vector<std::string> sounds;
    std::vector<std::string> events;
    std::vector<Vec2> opened;
    int hidden = 0;

    static Vec2 Plot(int plot) {
        const int row = plot / 3;
        const int column = plot % 3;
        return {300.0f * static_cast<float>(column) + 400.0f, 300.0f * static_cast<float>(row) + 200.0f};
    }

    VisitorHooks Hooks() {
        VisitorHooks hooks;
        hooks.plotPosition = Plot;
        hooks.plotZOrder = [](int plot) { return 10 + plot; };
        hooks.zombieCountOnPlot = [this](int plot) { return zombies[plot]; };
        hooks.plotsWithZombieType = [](int) { return 0; };
        hooks.gameMode = [this] { return mode; };
        hooks.addScore = [this](int points, bool) { score += points; };
        hooks.incrementAchievement = [this](int group, int amount) {
            if (group == Cat::kPlayAchievementGroup) achievementTaps += amount;
        };
        hooks.spawnItemCollect = [this](const VisitorHooks::ItemCollect& item) { labels.push_back(item.text); };
        hooks.playAudio = [this](const std::string& name) {
            sounds.push_back(name);
            return 7;
        };
        hooks.stopAudio = [this](int) { sounds.push_back("stopped"); };
        hooks.logEvent = [this](const std::string& event) { events.push_back(event); };
        hooks.onCatGiftBoxOpen = [this](Vec2 point) { opened.push_back(point); };
        hooks.onCatHide = [this](Cat&) { ++hidden; };
        return hooks;
    }
};

class Cats : public engine::testing::Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        engine::Random::Seed(3);
    }
    Cat& Make(bool giftCat) {
        auto cat = engine::Node::Make<Cat>();
        cat->Setup(giftCat, farm.Hooks());
        Cat* made = scene->Add(cat, giftCat ? 59 : 4);
        if (giftCat) made->SetVisible(false);
        return *made;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    CatPictures pictures;
    Farm farm;
};

TEST_F(Cats, ResidentCatRoamsForAMinuteScoringItsPlaysAndComesHome) {
    farm.zombies.fill(3);
    Cat& cat = Make(false);
    const Vec2 home = cat.GetPosition();
    EXPECT_EQ(home, (Farm::Plot(6) + Vec2{-40, 280}));
    Seconds(1.0f);

    cat.OnTapped();
    EXPECT_EQ(cat.GetState(), CatState::Roaming);
    EXPECT_EQ(cat.GetPose(), CatPose::Watching);
    EXPECT_EQ(farm.achievementTaps, 1);
    EXPECT_EQ(cat.GetLocalZOrder(), 10 + cat.GetPlot() + 1);
    const Vec2 beside = Farm::Plot(cat.GetPlot()) + (cat.GetFacing() == 1 ? Vec2{-140, -60} : Vec2{140, -60});
    EXPECT_EQ(cat.GetPosition(), beside);

    // A tap while roaming does nothing.
    cat.OnTapped();
    EXPECT_EQ(farm.achievementTaps, 1);

    // Two plays of 5 on a plot (after the pop, 2 s watching, 1.5 s playing each), then another plot.
    const int first = cat.GetPlot();
    Seconds(0.6f + 2.0f + 1.5f + 2.0f + 0.3f);
    EXPECT_EQ(cat.GetPose(), CatPose::Playing);
    EXPECT_EQ(cat.GetPlayCount(), 2);
    Seconds(1.5f);
    EXPECT_NE(cat.GetPlot(), first);
    EXPECT_EQ(farm.labels.front(), "+5");

    Seconds(60.0f);
    EXPECT_EQ(cat.GetState(), CatState::Resting);
    EXPECT_EQ(cat.GetPose(), CatPose::Home);
    EXPECT_EQ(cat.GetPosition(), home);
    EXPECT_EQ(farm.score, 5 * static_cast<int>(farm.labels.size()));
    EXPECT_GE(farm.labels.size(), 10u);
}

TEST_F(Cats, ResidentCatSitsStillDuringABellyDanceAndTakesNoTapsWhileHidden) {
    Cat& cat = Make(false);
    cat.OnTapped();
    ASSERT_EQ(cat.GetState(), CatState::Roaming);
    // An empty plot: it waits there.
    EXPECT_EQ(cat.GetPose(), CatPose::Waiting);

    farm.mode = 5;
    cat.OnGameModeChanged(5);
    EXPECT_EQ(cat.GetState(), CatState::Resting);
    EXPECT_EQ(cat.GetPose(), CatPose::Waiting);
    EXPECT_EQ(cat.GetPosition(), (Farm::Plot(6) + Vec2{-40, 280}));
    // Every tap scores and never moves it.
    cat.OnTapped();
    cat.OnTapped();
    EXPECT_EQ(farm.score, 2);
    EXPECT_EQ(cat.GetState(), CatState::Resting);

    farm.mode = 0;
    cat.OnGameModeChanged(0);
    EXPECT_EQ(cat.GetPose(), CatPose::Home);

    // Shown, its body takes the touch; hidden (fewer than three plots), nothing does.
    Seconds(1.0f);
    const Vec2 onBody = cat.GetPosition() + Vec2{0, 60};
    EXPECT_TRUE(cat.IsPointInside(onBody));
    EXPECT_FALSE(cat.IsPointInside(cat.GetPosition() + Vec2{0, 400}));
    cat.SetVisible(false);
    EXPECT_FALSE(cat.IsPointInside(onBody));
}

TEST_F(Cats, GiftCatOpensItsBoxAfterAHoldOfOnePointFourSeconds) {
    Cat& cat = Make(true);
    EXPECT_EQ(cat.GetPosition(), (Farm::Plot(3) + Vec2{180, -180}));
    cat.Spawn();
    EXPECT_TRUE(cat.HasGift(false));
    Seconds(1.6f);
    ASSERT_EQ(cat.GetState(), CatState::Resting);

    // Let go early: the box closes again, the sound stops, nothing is given, and the wait did not run.
    cat.BeginCollectGift();
    EXPECT_TRUE(cat.IsInCollectGift());
    Seconds(1.0f);
    cat.AbortCollectGift();
    EXPECT_FALSE(cat.IsInCollectGift());
    EXPECT_FLOAT_EQ(cat.GetGiftBox()->GetScale(), 0.4f);
    EXPECT_EQ(farm.sounds.back(), "stopped");
    EXPECT_TRUE(farm.opened.empty());

    cat.BeginCollectGift();
    Seconds(1.35f);
    EXPECT_TRUE(farm.opened.empty());
    Seconds(0.1f);
    ASSERT_EQ(farm.opened.size(), 1u);
    EXPECT_EQ(farm.opened[0], cat.GetPosition() + cat.GetGiftBox()->GetPosition());
    EXPECT_FALSE(cat.HasGift(false));
    EXPECT_TRUE(cat.HasGift(true));
    EXPECT_FALSE(cat.GetGiftBox()->IsVisible());

    // An opened box is not held again.
    cat.BeginCollectGift();
    Seconds(2.0f);
    EXPECT_EQ(farm.opened.size(), 1u);

    // It leaves once its ten seconds are over, without a missed-gift event.
    Seconds(7.5f);
    EXPECT_EQ(farm.hidden, 1);
    EXPECT_EQ(cat.GetState(), CatState::Gone);
    EXPECT_FALSE(cat.IsVisible());
    EXPECT_TRUE(farm.events.empty());
}

TEST_F(Cats, UnopenedGiftIsMissedAfterTenSeconds) {
    Cat& cat = Make(true);
    cat.Spawn();
    Seconds(10.4f);
    EXPECT_EQ(farm.hidden, 0);
    Seconds(0.8f);
    EXPECT_EQ(farm.hidden, 1);
    EXPECT_EQ(farm.events, std::vector<std::string>{"cat_gift_missed"});
    EXPECT_TRUE(farm.opened.empty());

    // It comes again with a new gift.
    cat.Spawn();
    EXPECT_TRUE(cat.IsVisible());
    EXPECT_TRUE(cat.HasGift(false));
}

TEST_F(Cats, BreathingNeverRestsAtTheLowerBound) {
    Cat& cat = Make(false);
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        low = std::min(low, cat.GetBreathingScale());
        high = std::max(high, cat.GetBreathingScale());
    }
    EXPECT_GT(low, 0.94f);
    EXPECT_FLOAT_EQ(high, 1.0f);
}

}  // namespace
