// Feed mode on the running farm: hams thrown, cut by a swipe through them, and their pieces feeding the zombies.
#include "features/feature_game.h"
#include "features/feeding/ham.h"
#include "mainscreen/side_feature_parts.h"

namespace {

using namespace features_test;

class HamSlicing : public FeatureGame {
protected:
    // Feed mode with its first ham in the air, high enough to be cut.
    Ham* ThrowOneHam() {
        Main().SetupSideFeatures();
        Main().StartFeed();
        Main().SpawnHam(0);
        Ham* flying = nullptr;
        for (int frame = 0; frame < 120 && !flying; ++frame) {
            game_->Wait(1.0 / 60.0);
            ForEachHam([&](Ham& ham) {
                if (ham.GetPosition().y > Main().GetZombiePlotPosition(4).y + 100.0f) flying = &ham;
            });
        }
        return flying;
    }
    template <class F>
    void ForEachHam(F&& f) {
        // The hams are the main screen's children of their kind.
        for (const auto& child : Main().GetChildren())
            if (auto* ham = dynamic_cast<Ham*>(child.get()); ham && !ham->IsTrashed()) f(*ham);
    }
    int Pieces() {
        int count = 0;
        for (const auto& child : Main().GetChildren()) {
            auto* piece = dynamic_cast<HamPiece*>(child.get());
            if (piece && !piece->IsTrashed() && piece->GetSequence() >= 0) ++count;
        }
        return count;
    }
    void Swipe(engine::Vec2 from, engine::Vec2 through, engine::Vec2 to) {
        Main().OnFeedTouchBegan(from);
        Main().OnFeedTouchMoved(through);
        Main().OnFeedTouchMoved(to);
        Main().OnFeedTouchEnded();
    }
};

TEST_F(HamSlicing, ASwipeThroughAHamCutsItAndItsPiecesFeedTheZombies) {
    Launch({{"ZombiesFedLevel", "0.5"}});
    Ham* ham = ThrowOneHam();
    ASSERT_NE(ham, nullptr);
    const engine::Vec2 at = ham->GetPosition();
    const float r = ham->GetHitRadius();
    const int score = Main().State().online.Score;
    Swipe(at - engine::Vec2{3.0f * r, 0.0f}, at, at + engine::Vec2{3.0f * r, 0.0f});
    EXPECT_TRUE(ham->IsDead());
    EXPECT_EQ(Pieces(), 2);
    EXPECT_EQ(Main().State().online.Score, score + 5);
    game_->Wait(4.0);
    // Two halves and eight crumbs, 0.005 each.
    EXPECT_NEAR(Main().State().feeding.ZombiesFedLevel, 0.55, 1e-9);
}

TEST_F(HamSlicing, ASwipeThatBeginsOnTheHamDoesNotCutIt) {
    Launch({{"ZombiesFedLevel", "0.5"}});
    Ham* ham = ThrowOneHam();
    ASSERT_NE(ham, nullptr);
    const engine::Vec2 at = ham->GetPosition();
    const float r = ham->GetHitRadius();
    Swipe(at, at + engine::Vec2{r / 2.0f, 0.0f}, at + engine::Vec2{3.0f * r, 0.0f});
    EXPECT_FALSE(ham->IsDead());
    EXPECT_EQ(Pieces(), 0);
}

TEST_F(HamSlicing, TenHamsAreThrownAndTheFarmComesBack) {
    Launch({{"ZombiesFedLevel", "0.2"}});
    Main().SetupSideFeatures();
    Main().StartFeed();
    int frames = 0;
    while (Main().GetGameMode() == GameMode::Feed && frames < 60 * 40) {
        game_->Wait(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);
    EXPECT_TRUE(Main().HUD().HUDMenuButton->IsVisible());
    // The first after 0.5 s, then nine more 2 to 2.5 s apart, and the last one's fall.
    EXPECT_GT(frames, 60 * 18);
    EXPECT_LT(frames, 60 * 26);
}

}  // namespace
