// The desktop's videos: the intermission cartoon behind all four networks, through the real mediation.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "platform/desktop/online_services.h"

namespace online::testing {
namespace {

using Strings = std::vector<std::string>;
using platform::desktop::VideoAnswer;

// Here the desktop's own services stand behind the manager in place of the fake networks. The
// answer given to Start decides how each video ends, and the hooks record what the game hears of
// it.
class DesktopVideo : public AdStage {
protected:
    void SetUp() override {
        AdStage::SetUp();
        // The tests check that the game stands still during a video and goes on after it, which
        // needs this switch.
        hooks.pauseForVideos = true;
    }
    void TearDown() override {
        platform::desktop::UninstallOnlineServices();
        AdStage::TearDown();
    }
    // The services are installed before the manager starts, because it turns to the networks while
    // starting.
    AdManager& Start(VideoAnswer answer) {
        platform::desktop::InstallOnlineServices({answer});
        AdManager& ads = StartAds();
        Frames(3);  // the networks load on later frames
        return ads;
    }
    // Null when no cartoon is on screen, which is how the tests tell that a video has ended.
    platform::desktop::Intermission* Cartoon() const {
        return platform::desktop::GetIntermissionPlayer()->GetPlaying();
    }
};

// The argument of "completed" tells whether the video was skipped: false here, true in the tests
// that skip.
TEST_F(DesktopVideo, WatchedToTheEndItPaysOnceAndTheGameGoesOn) {
    const struct {
        EAndroidPlatform store;
        const char* list;
        Strings heard;
    } cases[] = {
        {ANDROID_PLATFORM_GOOGLE_PLAY, kGoogleVideoList, {"show", "completed(false)", "hide"}},
        // Chartboost reports the reward, then the close before the dismissal.
        {ANDROID_PLATFORM_AMAZON, kAmazonVideoList, {"show", "completed(false)", "completed(false)", "hide"}},
    };
    for (const auto& c : cases) {
        hooks.store = c.store;
        hooks.config.videoAdProviders = c.list;
        // The hooks live through both rows, so the calls of the first would otherwise be counted
        // in the second.
        hooks.calls.clear();
        AdManager& ads = Start(VideoAnswer::Complete);
        ASSERT_TRUE(ads.CanShowVideoAd()) << c.list;
        ads.ShowVideoAd();
        Frames(2);
        ASSERT_NE(Cartoon(), nullptr);
        EXPECT_EQ(Cartoon()->GetParent(), scene.get());
        EXPECT_TRUE(engine::Director::Get().IsPaused());
        // The cartoon runs on while the game is paused, and counts down.
        Seconds(2.0f);
        EXPECT_EQ(Cartoon()->GetSecondsLeft(), 3);
        // The cartoon lasts about five seconds: three are left after 2.0, and after 2.0 + 3.1 =
        // 5.1 it is gone.
        Seconds(3.1f);
        EXPECT_EQ(Cartoon(), nullptr);
        EXPECT_FALSE(engine::Director::Get().IsPaused());
        EXPECT_EQ(hooks.VideoCalls(), c.heard) << c.list;
        // On the Amazon list "completed" is heard twice, yet the game pays once. The payment must
        // not simply follow each "completed" call.
        EXPECT_EQ(hooks.Payments(), 1);
        // The network has another video ready soon after.
        Seconds(3.0f);
        EXPECT_TRUE(ads.CanShowVideoAd()) << c.list;
        AdManager::Destroy();
        // Each row installs its own services, so the old ones leave first. TearDown uninstalls
        // once more after the last row, so a second call must do no harm.
        platform::desktop::UninstallOnlineServices();
    }
}

TEST_F(DesktopVideo, SkippedItPaysNothing) {
    AdManager& ads = Start(VideoAnswer::Skip);
    ads.ShowVideoAd();
    // No touch is needed: with this answer the video ends by itself within a few frames.
    Frames(3);
    EXPECT_EQ(Cartoon(), nullptr);
    EXPECT_FALSE(engine::Director::Get().IsPaused());
    EXPECT_EQ(hooks.VideoCalls(), (Strings{"show", "completed(true)", "hide"}));
    EXPECT_EQ(hooks.Payments(), 0);
}

TEST_F(DesktopVideo, ThePlayersSkipButtonEndsItAndNoTouchReachesTheGame) {
    AdManager& ads = Start(VideoAnswer::Complete);
    int gameTouches = 0;
    auto listener = engine::TouchListener::Create();
    // It counts the touch and then claims it by returning true, so a single touch that got past
    // the cartoon would show in the count.
    listener->onTouchBegan = [&](const engine::Touch&) { return ++gameTouches, true; };
    engine::Director::Get().GetTouchDispatcher().AddListenerWithPriority(listener, -1);
    ads.ShowVideoAd();
    Frames(2);
    ASSERT_NE(Cartoon(), nullptr);
    const engine::Vec2 elsewhere{300, 300};
    engine::Director::Get().HandleTouchBegan(0, elsewhere);
    engine::Director::Get().HandleTouchEnded(0, elsewhere);
    Frames(1);
    EXPECT_NE(Cartoon(), nullptr);
    // The point is taken before the touch, because once the touch has ended Cartoon() is null and
    // has no box to give.
    const engine::Vec2 skip = Cartoon()->GetSkipBox().Center();
    engine::Director::Get().HandleTouchBegan(0, skip);
    engine::Director::Get().HandleTouchEnded(0, skip);
    // No frame runs between the end of the touch and this check, so the button has to end the
    // video from inside the touch itself.
    EXPECT_EQ(Cartoon(), nullptr);
    EXPECT_EQ(gameTouches, 0);
    EXPECT_EQ(hooks.VideoCalls(), (Strings{"show", "completed(true)", "hide"}));
    // The dispatcher belongs to the shared Director and the listener holds a reference to the
    // local counter, so it must be gone before the test returns.
    engine::Director::Get().GetTouchDispatcher().RemoveListener(listener.get());
}

TEST_F(DesktopVideo, WithNoVideoToBeHadTheGameIsToldAndTheNetworksAskAgain) {
    AdManager& ads = Start(VideoAnswer::None);
    EXPECT_FALSE(ads.CanShowVideoAd());
    ads.ShowVideoAd();
    Frames(2);
    EXPECT_EQ(Cartoon(), nullptr);
    EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "video load failed"), 1);
    EXPECT_TRUE(ads.IsAdRequestScheduled("AdMob", "VideoAd"));
    // Ten seconds later AdMob tries again, and fails again: asked for as long as the game runs.
    Seconds(10.5f);
    EXPECT_TRUE(ads.IsAdRequestScheduled("AdMob", "VideoAd"));
    // The attempt to show leaves no "show", "completed" or "hide" behind, so the game never takes
    // a video as begun.
    EXPECT_TRUE(hooks.VideoCalls().empty());
}

}  // namespace
}  // namespace online::testing
