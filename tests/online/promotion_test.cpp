// The cross-promotion overlay, with a list of apps of the test's own: the maker has none.
#include <gtest/gtest.h>

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "harness/fresh_game.h"
#include "online/promotion/qhg_ad_layer.h"

namespace {

// Each test launches a fresh game, hands the game manager an overlay built from a list of the
// test's own, and checks both what the overlay promotes and what it leaves in the settings store.
// The rotation lives there as a count, numbered items and the index to show next, so a second
// overlay made in the same game can play the part of a later run. Of the four entries here 11, 12
// and 13 enter the rotation; 13 counts although its picture name is empty.
const std::vector<PromotedApp> kThreeApps{{11, "intermission_brain.png"},
                                          {1, "intermission_heart.png"},  // 1 is this game: never promoted
                                          {12, "intermission_sparkle.png"},
                                          {13, ""}};

class Promotion : public harness::FreshGameTest {
protected:
    void SetUp() override { LaunchFresh("promotion"); }
    // The overlay goes first, before the base class tears down the game it was shown in.
    void TearDown() override {
        Manager().SetQHGAdLayer(nullptr);
        FreshGameTest::TearDown();
    }
    static engine::Settings& Stored() { return engine::Settings::Get(); }
    // The reference is taken before the move empties the pointer. It must not be used once the
    // manager is given another overlay or null.
    QHGAdLayer& Make(std::vector<PromotedApp> apps = kThreeApps) {
        auto layer = engine::Node::Make<QHGAdLayer>(std::move(apps));
        QHGAdLayer& raw = *layer;
        Manager().SetQHGAdLayer(std::move(layer));
        return raw;
    }
    static void Tap(QHGAdLayer& layer, engine::Vec2 at) {
        engine::Touch touch;
        touch.location = touch.start = touch.previous = at;
        EXPECT_TRUE(layer.onTouchBegan(touch));  // a visible overlay takes every touch
    }
};

TEST_F(Promotion, TheShuffledRotationIsStoredAndEachShowingPromotesTheNext) {
    QHGAdLayer& layer = Make();
    // A copy, because this overlay is given up before the stored order is compared with the second
    // one's.
    const std::vector<int> rotation = layer.GetRotation();
    ASSERT_EQ(rotation.size(), 3u);
    EXPECT_TRUE(std::is_permutation(rotation.begin(), rotation.end(), std::vector<int>{11, 12, 13}.begin()));
    EXPECT_EQ(Stored().GetInteger("QHGAdCount", 0), 3);
    EXPECT_EQ(Stored().GetInteger("QHGAdNext", -1), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Stored().GetInteger("QHGAdListItem" + std::to_string(i), -1), rotation[i]);

    // The stored index already points past the app on show: the third showing wraps it from 2 to
    // 0, and the fourth shows the first app again and leaves 1.
    const int shown[] = {rotation[0], rotation[1], rotation[2], rotation[0]};
    const int nextAfter[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        Manager().ShowQHGAd(1000);
        EXPECT_TRUE(layer.IsVisible());
        EXPECT_EQ(layer.GetCurrent(), shown[i]);
        EXPECT_EQ(Stored().GetInteger("QHGAdNext", -1), nextAfter[i]);
        Manager().HideQHGAd();
        EXPECT_EQ(layer.GetParent(), nullptr);
    }
    // The next run carries on where this one stopped.
    Manager().SetQHGAdLayer(nullptr);
    QHGAdLayer& again = Make();
    EXPECT_EQ(again.GetRotation(), rotation);
    EXPECT_EQ(again.GetNext(), 1);
}

TEST_F(Promotion, ARotationThatNoLongerFitsIsShuffledAfresh) {
    Stored().SetInteger("QHGAdCount", 3);
    Stored().SetInteger("QHGAdListItem0", 11);
    // The count of three still matches, so only this foreign id makes the stored order unfit; the
    // stored index 2 has to go back to 0 with it.
    Stored().SetInteger("QHGAdListItem1", 99);  // an app no longer promoted
    Stored().SetInteger("QHGAdListItem2", 12);
    Stored().SetInteger("QHGAdNext", 2);
    QHGAdLayer& layer = Make();
    const std::vector<int>& rotation = layer.GetRotation();
    EXPECT_TRUE(std::is_permutation(rotation.begin(), rotation.end(), std::vector<int>{11, 12, 13}.begin()));
    EXPECT_EQ(layer.GetNext(), 0);
    EXPECT_EQ(Stored().GetInteger("QHGAdListItem1", -1), rotation[1]);
}

TEST_F(Promotion, TapsInTheFirstSecondAndBesideThePictureAreSwallowed) {
    // With a single app the shuffle has one outcome, so the current app is known beforehand.
    QHGAdLayer& layer = Make({{11, "intermission_brain.png"}});
    Manager().ShowQHGAd(1000);
    EXPECT_EQ(layer.GetCurrent(), 11);
    const engine::Vec2 close = layer.GetCloseButton()->GetPosition();
    Tap(layer, close);
    EXPECT_TRUE(layer.IsVisible());
    // Past the first second the same close position works, while the corner and the picture itself
    // still do nothing.
    game_->Wait(1.1);
    Tap(layer, {5, 5});
    Tap(layer, layer.GetPicture()->GetPosition());
    EXPECT_TRUE(layer.IsVisible());
    Tap(layer, close);
    EXPECT_FALSE(layer.IsVisible());
    EXPECT_EQ(layer.GetParent(), nullptr);
}

TEST_F(Promotion, TheGameNeverMakesTheOverlay) {
    EXPECT_FALSE(AppConfig::Get()->getEnableQHGAds());
    EXPECT_EQ(Manager().GetQHGAdLayer(), nullptr);
    Manager().ShowQHGAd(1000);  // nothing to show
    EXPECT_TRUE(PromotedAppsForThisStore().empty());
}

}  // namespace
