// What the game hears of a rewarded video, whatever order and number of reports its network sends.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ad_fixture.h"
#include "online/ads/java_ad_bridge.h"

namespace online::testing {
namespace {

using Strings = std::vector<std::string>;
using Callbacks = AdStage;

// Each row feeds its reports straight into the manager's listener methods; no fake network is
// installed. `heard` is the exact order of the video hooks, and `paid` is what
// RecordedHooks::Payments makes of that order.
TEST_F(Callbacks, EachNetworksVideoReachesTheGameAsShowCompletedHide) {
    const struct {
        const char* network;
        std::function<void(AdManager&)> reports;
        Strings heard;
        int paid;
    } cases[] = {
        {"AdMob, reward before dismissal",
         [](AdManager& a) {
             // The reward comes before the close, so it settles the completion as rewarded. The
             // two dismissal callbacks that follow give one hide between them.
             a.adViewWillPresentScreen("VideoAd");
             a.reward("VideoAd", "coins", 1);
             a.adViewWillDismissScreen("VideoAd");
             a.adViewDidDismissScreen("VideoAd");
         },
         {"show", "completed(false)", "hide"},
         1},
        // Odd, but kept: the late reward reports on its own, and pays.
        {"AdMob, reward after dismissal",
         [](AdManager& a) {
             a.adViewWillPresentScreen("VideoAd");
             a.adViewWillDismissScreen("VideoAd");
             a.adViewDidDismissScreen("VideoAd");
             // The dismissal has already reported completed(true) and hide, which pays 0. A
             // payment is counted at a hide, so the late reward needs a hide of its own after
             // completed(false) to bring the count to 1.
             a.reward("VideoAd", "coins", 1);
         },
         {"show", "completed(true)", "hide", "completed(false)", "hide"},
         1},
        {"AdMob, closed early",
         [](AdManager& a) {
             // With no reward by the time of the dismissal, the close itself supplies the
             // completion, as not rewarded.
             a.adViewWillPresentScreen("VideoAd");
             a.adViewWillDismissScreen("VideoAd");
             a.adViewDidDismissScreen("VideoAd");
         },
         {"show", "completed(true)", "hide"},
         0},
        {"Chartboost, watched",
         [](AdManager& a) {
             a.onChartboostDisplay("VideoAd");
             a.onChartboostReward("VideoAd", 1);
             // Chartboost's reward and its close lead to two completions ahead of the single hide.
             // Payments counts hides and not completions, so the player is still paid once.
             a.onChartboostClose("VideoAd");
             a.onChartboostDismiss("VideoAd");
             a.onChartboostClose("VideoAd");  // after the dismissal: nothing
         },
         {"show", "completed(false)", "completed(false)", "hide"},
         1},
        {"Chartboost, closed early",
         [](AdManager& a) {
             a.onChartboostDisplay("VideoAd");
             a.onChartboostClose("VideoAd");
             a.onChartboostDismiss("VideoAd");
         },
         {"show", "completed(true)", "hide"},
         0},
        {"AdColony, watched",
         [](AdManager& a) {
             a.onAdColonyStarted("VideoAd");
             a.onAdColonyReward("VideoAd", "coins", 1, true);
             // Unlike Chartboost's close, this finish adds no second completion after the reward;
             // it only brings the hide.
             a.onAdColonyFinished("VideoAd");
         },
         {"show", "completed(false)", "hide"},
         1},
        {"Unity Ads, skipped",
         [](AdManager& a) {
             a.unityAdsDidStart("rewardedVideo");
             // One Unity Ads callback stands for both the completion and the close. Its state
             // argument decides the completion: skipped gives completed(true), completed gives
             // completed(false).
             a.unityAdsDidFinish("rewardedVideo", platform::kUnityAdsSkipped);
         },
         {"show", "completed(true)", "hide"},
         0},
        {"Unity Ads, watched",
         [](AdManager& a) {
             a.unityAdsDidStart("rewardedVideo");
             a.unityAdsDidFinish("rewardedVideo", platform::kUnityAdsCompleted);
         },
         {"show", "completed(false)", "hide"},
         1},
        // The networks that misbehave: the game is paused once, let go, and paid at most once.
        {"a network that starts twice and finishes twice",
         [](AdManager& a) {
             // The second start is swallowed, so there is no second show to pause the game again.
             // The second finish does repeat completed(false), but with no hide behind it the
             // count stays at 1.
             a.unityAdsDidStart("rewardedVideo");
             a.unityAdsDidStart("rewardedVideo");
             a.unityAdsDidFinish("rewardedVideo", platform::kUnityAdsCompleted);
             a.unityAdsDidFinish("rewardedVideo", platform::kUnityAdsCompleted);
         },
         {"show", "completed(false)", "hide", "completed(false)"},
         1},
        {"a late reward that comes twice",
         [](AdManager& a) {
             // Only the final dismissal callback comes here, and it closes the video by itself.
             // The first late reward brings completed(false) and a hide, the second only
             // completed(false), so the payments run 0, 1, 1.
             a.adViewWillPresentScreen("VideoAd");
             a.adViewDidDismissScreen("VideoAd");
             a.reward("VideoAd", "coins", 1);
             a.reward("VideoAd", "coins", 1);
         },
         {"show", "completed(true)", "hide", "completed(false)", "hide", "completed(false)"},
         1},
        {"a close with no completion after a paid video",
         [](AdManager& a) {
             // The first video's reward must not leak into the second. If the second finish did
             // not report completed(true), the reward would still be due at the second hide and
             // Payments would return 2.
             a.onAdColonyStarted("VideoAd");
             a.onAdColonyReward("VideoAd", "coins", 1, true);
             a.onAdColonyFinished("VideoAd");
             a.onAdColonyStarted("VideoAd");
             a.onAdColonyFinished("VideoAd");
         },
         {"show", "completed(false)", "hide", "show", "completed(true)", "hide"},
         1},
    };
    for (const auto& c : cases) {
        // The hooks belong to the fixture and last for the whole table, while the manager is
        // destroyed at the end of each row. Both have to start empty, or one row's reports would
        // show up in the next.
        hooks.calls.clear();
        AdManager& ads = StartAds();
        c.reports(ads);
        EXPECT_EQ(hooks.VideoCalls(), c.heard) << c.network;
        EXPECT_EQ(hooks.Payments(), c.paid) << c.network;
        EXPECT_FALSE(ads.IsVideoOnScreen()) << c.network;
        AdManager::Destroy();
    }
}

// Both dismissal callbacks arrive for one ad, yet only one request is queued and one hide is
// heard.
TEST_F(Callbacks, AnAdMobDismissalActsOnceAndAsksForTheNextAdTwoSecondsLater) {
    AdManager& ads = StartAds();
    ads.adViewWillPresentScreen("VideoAd");
    ads.adViewWillDismissScreen("VideoAd");
    ads.adViewDidDismissScreen("VideoAd");
    // An ASSERT, because the next lines index the first request and must not run on an empty list.
    ASSERT_EQ(ads.GetScheduledAdRequests().size(), 1u);
    EXPECT_EQ(ads.GetScheduledAdRequests()[0].providerName, "AdMob");
    // No frames run in this test, so the manual clock still stands at kStart and the due time is
    // exactly 1800000002.
    EXPECT_DOUBLE_EQ(ads.GetScheduledAdRequests()[0].dueTime, kStart + 2.0);
    // A name that is no ad kind calls no hook, but still queues and flips the flag.
    ads.adViewWillPresentScreen("Other");
    EXPECT_FALSE(ads.IsFullscreenAdDismissed());
    ads.adViewDidDismissScreen("Other");
    EXPECT_EQ(ads.GetScheduledAdRequests().size(), 2u);
    // The list is the one left by the first ad: presenting and dismissing "Other" added nothing to
    // it.
    EXPECT_EQ(hooks.VideoCalls(), (Strings{"show", "completed(true)", "hide"}));
}

// While the director is paused, AdStage::Frames skips the manager's Update. The give-up therefore
// has to be driven by the clock and the director's own frame, or the pause could never end.
TEST_F(Callbacks, AVideoThatNeverClosesLetsTheGameGoUnpaidAfterAMinute) {
    hooks.pauseForVideos = true;
    AdManager& ads = StartAds();
    ads.unityAdsDidStart("rewardedVideo");
    EXPECT_TRUE(engine::Director::Get().IsPaused());
    // Stops one second short of the limit, where the game must still be paused. The next 1.5
    // seconds pass the limit by half a second, which leaves room for rounding to whole frames.
    Seconds(VideoOutcome::kGiveUpSeconds - 1.0f);
    EXPECT_TRUE(engine::Director::Get().IsPaused());
    Seconds(1.5f);
    EXPECT_FALSE(engine::Director::Get().IsPaused());
    EXPECT_EQ(hooks.VideoCalls(), (Strings{"show", "completed(true)", "hide"}));
    // Its finish arriving at last pays nothing.
    ads.unityAdsDidFinish("rewardedVideo", platform::kUnityAdsSkipped);
    EXPECT_EQ(hooks.Payments(), 0);
}

TEST_F(Callbacks, LoadReportsReachTheGame) {
    AdManager& ads = StartAds();
    // Five reports give four hooks. Unity Ads being ready counts as a loaded video whatever the
    // placement's name, while AdColony losing an interstitial is not passed on.
    ads.unityAdsReady("a placement nobody shows");
    ads.onAdColonyChange("VideoAd", false);
    ads.onAdColonyChange("InterstitialAd", false);
    ads.onChartboostCached("InterstitialAd");
    ads.adViewDidReceiveAd("BannerAd");
    EXPECT_EQ(hooks.calls, (Strings{"video loaded", "video load failed", "interstitial loaded", "banner loaded"}));
    // A Chartboost interstitial closed before its dismissal is reported closed twice.
    hooks.calls.clear();
    ads.onChartboostDisplay("InterstitialAd");
    ads.onChartboostClose("InterstitialAd");
    ads.onChartboostDismiss("InterstitialAd");
    EXPECT_EQ(hooks.calls, (Strings{"interstitial show", "interstitial closed", "interstitial closed"}));
}

// The app's own ad class, with every method present, writing down what it was asked.
class FakeAppAds final : public platform::AppAdNetworks {
public:
    // Install takes ownership of the fake, so the test keeps the list itself and reads through it
    // what the manager asked.
    explicit FakeAppAds(Strings& asked) : asked_(asked) {}
    void SetListener(platform::AppAdListener*) override {}
    bool Has(const std::string&) const override { return true; }
    void initTappx(const std::string& id) override { asked_.push_back("initTappx " + id); }
    void cacheTappxAd() override { asked_.push_back("cacheTappxAd"); }
    // The ready checks all answer false. Only Vungle's is written down, because a test looks at
    // the placement it was asked with.
    bool canShowTappxAd() override { return false; }
    void showTappxAd() override {}
    void initAppLovin(bool, bool, bool) override {}
    // Starting AppLovin or Vungle leaves no line in the list, so a list without them does not show
    // that they were not started.
    void initVungle(const std::string&, const std::string&, const std::string&) override {}
    void cacheVungleAd(const Placement& p) override { asked_.push_back("cacheVungleAd " + Name(p)); }
    bool canShowVungleAd(const Placement& p) override {
        asked_.push_back("canShowVungleAd " + Name(p));
        return false;
    }
    void showVungleAd(const Placement& p) override { asked_.push_back("showVungleAd " + Name(p)); }
    void initAmazon(const std::string& id, bool banners, bool interstitials) override {
        // The switches become words: id "A1" with interstitials only is written as "initAmazon A1
        // interstitials".
        asked_.push_back("initAmazon " + id + (banners ? " banners" : "") + (interstitials ? " interstitials" : ""));
    }
    void cacheAmazonAd(const std::string& kind) override { asked_.push_back("cacheAmazonAd " + kind); }
    bool canShowAmazonAd(const std::string&) override { return false; }
    void showAmazonAd(const std::string&) override {}

private:
    // A missing placement gets a text of its own, so a test can tell that the app was asked with
    // none.
    static std::string Name(const Placement& p) { return p ? *p : "(null)"; }
    Strings& asked_;
};

// The placement ids are set before StartAds. Vungle's reports are matched against those ids and
// not against the ad kinds, which is why "VideoAd" from Vungle reaches no hook, while Tappx and
// Amazon do report by kind.
TEST_F(Callbacks, TheAppsNetworksReportThroughTheBridge) {
    hooks.config.vungleDefaultPlacementID = "VID";
    hooks.config.vungleInterstitialPlacementID = "INT";
    Strings asked;
    platform::AppAds::Install(std::make_unique<FakeAppAds>(asked));
    AdManager& ads = StartAds();
    const struct {
        std::function<void()> report;
        Strings heard;
    } cases[] = {
        {[] { Java_com_quillhop_android_AdManager_nativeOnAdShow("Vungle", "INT"); }, {"interstitial show"}},
        {[] { Java_com_quillhop_android_AdManager_nativeOnAdShow("Vungle", "other"); }, {}},
        {[] { Java_com_quillhop_android_AdManager_nativeOnAdShow("Vungle", "VideoAd"); }, {}},
        {[] { Java_com_quillhop_android_AdManager_nativeOnVungleAdCompleted(false, "INT"); }, {}},
        {[] {
             Java_com_quillhop_android_AdManager_nativeOnAdShow("Vungle", "VID");
             Java_com_quillhop_android_AdManager_nativeOnVungleAdCompleted(false, "VID");
             Java_com_quillhop_android_AdManager_nativeOnAdHide("Vungle", "VID");
         },
         {"show", "completed(false)", "hide"}},
        {[] { Java_com_quillhop_android_AdManager_nativeOnAdHide("Tappx", "InterstitialAd"); },
         {"interstitial closed"}},
        {[] { Java_com_quillhop_android_AdManager_nativeOnAdLoaded("Amazon", "BannerAd"); }, {"banner loaded"}},
        {[] { Java_com_quillhop_android_AdManager_nativeOnAdLoaded("Amazon", "Other"); }, {}},
    };
    // One manager serves every row here, unlike the table of video reports, so what a row queues
    // is still there after the loop.
    for (const auto& c : cases) {
        hooks.calls.clear();
        c.report();
        EXPECT_EQ(hooks.calls, c.heard);
    }
    // Tappx's hide queued its next interstitial; only Tappx and Amazon load failures are retried.
    EXPECT_TRUE(ads.IsAdRequestScheduled("Tappx", "InterstitialAd"));
    for (const char* provider : {"Vungle", "AppLovin", "Amazon"})
        Java_com_quillhop_android_AdManager_nativeOnAdLoadFailed(provider, "InterstitialAd");
    // One request is left from Tappx's hide and one comes from Amazon's failure. The failures of
    // Vungle and AppLovin add none.
    EXPECT_EQ(ads.GetScheduledAdRequests().size(), 2u);
    EXPECT_TRUE(ads.IsAdRequestScheduled("Amazon", "InterstitialAd"));
    // A Vungle banner has no placement: the app is asked with none.
    EXPECT_FALSE(ads.CanShowVungleAd("BannerAd"));
    EXPECT_EQ(asked.back(), "canShowVungleAd (null)");
}

// With one id for both kinds the interstitial wins, so the video's show and hide are not heard at
// all.
TEST_F(Callbacks, EqualVunglePlacementsCountAsTheInterstitial) {
    hooks.config.vungleDefaultPlacementID = "SAME";
    hooks.config.vungleInterstitialPlacementID = "SAME";
    StartAds();
    Java_com_quillhop_android_AdManager_nativeOnAdShow("Vungle", "SAME");
    Java_com_quillhop_android_AdManager_nativeOnAdHide("Vungle", "SAME");
    EXPECT_EQ(hooks.calls, (Strings{"interstitial show", "interstitial closed"}));
}

TEST_F(Callbacks, TheAppsNetworksStartAsTheirListsSay) {
    hooks.config.enableTappxInterstitialAds = true;
    hooks.config.tappxAppID = "T1";
    hooks.config.enableInterstitialAds = true;
    hooks.config.interstitialAdProviders = "Amazon,Vungle";
    hooks.config.amazonAdsAppID = "A1";
    Strings asked;
    platform::AppAds::Install(std::make_unique<FakeAppAds>(asked));
    AdManager& ads = StartAds();
    // The list holds the starts alone: the first ads are queued as requests and not fetched during
    // Init. Amazon is started without banners because only the interstitial list names it.
    EXPECT_EQ(asked, (Strings{"initTappx T1", "initAmazon A1 interstitials"}));
    EXPECT_TRUE(ads.IsAdRequestScheduled("Tappx", "InterstitialAd"));
    EXPECT_TRUE(ads.IsAdRequestScheduled("Amazon", "InterstitialAd"));
    // Vungle's first interstitial waits for its start-up, and only with a placement to fill.
    EXPECT_FALSE(ads.IsAdRequestScheduled("Vungle", "InterstitialAd"));
    ads.OnVungleInitialized();
    EXPECT_FALSE(ads.IsAdRequestScheduled("Vungle", "InterstitialAd"));
    // The manager reads the configuration again at this call, so an id set after StartAds counts.
    // Before it, the same call queued nothing because there was no placement.
    hooks.config.vungleInterstitialPlacementID = "INT";
    ads.OnVungleInitialized();
    EXPECT_TRUE(ads.IsAdRequestScheduled("Vungle", "InterstitialAd"));
}

}  // namespace
}  // namespace online::testing
