// The mediation's own rules: lists, selection, the queue and the banner, against networks whose readiness the
// test sets.
#include <gtest/gtest.h>

#include "ad_fixture.h"

namespace online::testing {
namespace {

using Strings = std::vector<std::string>;

// The cut is at commas and nowhere else, so a trailing comma leaves an empty last entry and the
// blank after a comma stays part of the name. "AdMob, UnityAds" therefore gives " UnityAds", an
// entry that no network answers to.
TEST(ProviderList, IsCutAtEveryCommaWithNothingTrimmed) {
    const struct {
        const char* text;
        Strings list;
    } cases[] = {
        {"AdMob,UnityAds", {"AdMob", "UnityAds"}},
        {"AdMob,UnityAds,", {"AdMob", "UnityAds", ""}},
        {"AdMob, UnityAds", {"AdMob", " UnityAds"}},
        {"", {}},
        {",", {"", ""}},
    };
    for (const auto& c : cases) {
        // A new list for each row, since entries left over from the row before would spoil the
        // comparison.
        Strings list;
        AppendProviderList(c.text, list);
        EXPECT_EQ(list, c.list) << '"' << c.text << '"';
    }
}

using Mediation = AdStage;

// Readiness drops away from row to row, so the order of kGoogleVideoList can be read from the
// answers: UnityAds goes before Chartboost, and Chartboost before AdColony. With the Amazon list,
// a ready AdMob or UnityAds does not get in front of AdColony. In the last row AdMob has only an
// interstitial, which does not count as a video.
TEST_F(Mediation, TheFirstReadyNetworkInListOrderShowsTheVideo) {
    const struct {
        const char* list;
        std::set<std::string> adMob, chartboost, unity;
        bool adColony;
        const char* shown;  // "" when none
    } cases[] = {
        {kGoogleVideoList, {"VideoAd"}, {"VideoAd"}, {}, true, "AdMob show VideoAd"},
        {kGoogleVideoList, {}, {"VideoAd"}, {"video"}, true, "UnityAds show video"},
        {kGoogleVideoList, {}, {"VideoAd"}, {}, true, "Chartboost show VideoAd"},
        {kGoogleVideoList, {}, {}, {}, true, "AdColony show VideoAd"},
        {kAmazonVideoList, {"VideoAd"}, {}, {"video"}, true, "AdColony show VideoAd"},
        {kAmazonVideoList, {"VideoAd"}, {"VideoAd"}, {}, true, "Chartboost show VideoAd"},
        {kGoogleVideoList, {"InterstitialAd"}, {}, {}, false, ""},
    };
    for (const auto& c : cases) {
        hooks.config.videoAdProviders = c.list;
        // The whole set is assigned anew, so nothing that was ready in the row before can answer
        // in this one.
        networks = FakeNetworks{c.adMob, c.chartboost, c.unity, c.adColony, {}};
        InstallFakeNetworks();
        AdManager& ads = StartAds();
        // Starting the manager can itself make requests to the networks. They are dropped here, so
        // that the list holds only what ShowVideoAd asks for.
        networks.asked.clear();
        EXPECT_EQ(ads.CanShowVideoAd(), *c.shown != '\0') << c.shown;
        // Called even when no video is ready: in that row the list must stay empty, which means
        // that no network is asked to show anything.
        ads.ShowVideoAd();
        EXPECT_EQ(networks.asked, *c.shown ? Strings{c.shown} : Strings{}) << c.list;
        // The manager goes before the next row changes the config and the networks, so that
        // StartAds does not meet one set up with this row's list.
        AdManager::Destroy();
    }
}

// Each kind of ad is ready only through a listed network that carries that kind and has one.
TEST_F(Mediation, AnInterstitialOrABannerIsReadyOnlyThroughANetworkThatCarriesIt) {
    // In the first row Chartboost claims a ready banner and the answer is still no, because it
    // counts for interstitials only. In the third row the search goes past Chartboost, which has
    // nothing, to AdMob. In the last row AdMob and Chartboost have ads ready but are not listed,
    // so they do not count.
    const struct {
        const char* list;
        std::set<std::string> adMob, chartboost, unity;
        bool interstitial, banner;
    } cases[] = {
        {"Chartboost", {}, {"InterstitialAd", "BannerAd"}, {}, true, false},
        {"AdMob", {"BannerAd"}, {}, {}, false, true},
        {"Chartboost,AdMob", {"InterstitialAd"}, {}, {}, true, false},
        {"UnityAds", {}, {}, {"video", "rewardedVideo"}, false, false},
        {"AdColony", {"InterstitialAd", "BannerAd"}, {"InterstitialAd"}, {}, false, false},
    };
    for (const auto& c : cases) {
        // Both kinds are switched on and share one list, so a difference between the two answers
        // can come only from the networks.
        hooks.config.enableInterstitialAds = hooks.config.enableBannerAds = true;
        hooks.config.interstitialAdProviders = hooks.config.bannerAdProviders = c.list;
        networks = FakeNetworks{c.adMob, c.chartboost, c.unity, false, {}};
        InstallFakeNetworks();
        AdManager& ads = StartAds();
        EXPECT_EQ(ads.IsInterstitialAdReady(), c.interstitial) << c.list;
        EXPECT_EQ(ads.IsBannerAdReady(), c.banner) << c.list;
        AdManager::Destroy();
    }
}

TEST_F(Mediation, AmazonBuildStartsOnlyItsNetworksAndCachesTheChartboostVideo) {
    hooks.config.videoAdProviders = kAmazonVideoList;
    hooks.store = ANDROID_PLATFORM_AMAZON;
    InstallFakeNetworks();
    StartAds();
    // The list is not cleared after the start, because the start is what is tested. The comparison
    // is exact and in order: an init of AdMob or UnityAds, or a cache request to AdColony, would
    // fail it.
    EXPECT_EQ(networks.asked, (Strings{"AdColony init", "Chartboost init", "Chartboost cache VideoAd"}));
}

// A rewarded placement wins over a plain one when both are ready: rewardedVideo before video, and
// rewardedVideoZone before defaultVideoAndPictureZone.
TEST_F(Mediation, UnityAdsPlaysTheBestPlacementItHas) {
    const struct {
        std::set<std::string> ready;
        const char* shown;
    } cases[] = {
        {{"video"}, "UnityAds show video"},
        {{"video", "rewardedVideo"}, "UnityAds show rewardedVideo"},
        {{""}, "UnityAds show "},
        {{"defaultVideoAndPictureZone", "rewardedVideoZone"}, "UnityAds show rewardedVideoZone"},
    };
    hooks.config.videoAdProviders = "UnityAds";
    InstallFakeNetworks();
    AdManager& ads = StartAds();
    for (const auto& c : cases) {
        // One manager serves all the rows, so the placement has to be chosen at the moment of the
        // show. A choice remembered from the start would fail from the second row on.
        networks.unityReady = c.ready;
        networks.asked.clear();
        ads.ShowVideoAd();
        EXPECT_EQ(networks.asked, Strings{c.shown});
    }
}

TEST_F(Mediation, AListedNameWithABlankIsFoundInTheTextButNeverShows) {
    hooks.config.videoAdProviders = "AdMob, UnityAds";
    InstallFakeNetworks();
    networks.unityReady = {"rewardedVideo"};
    AdManager& ads = StartAds();
    networks.asked.clear();
    // The two calls read the list in different ways. This one finds "UnityAds" in the text, while
    // ShowVideoAd goes by the cut entries, where the second is " UnityAds" with its blank. A true
    // here is thus no promise that a network will be asked.
    EXPECT_TRUE(ads.CanShowVideoAd());
    ads.ShowVideoAd();
    EXPECT_TRUE(networks.asked.empty());
    // A fragment of a name counts as enabled too: the test is a search in the list's text.
    EXPECT_TRUE(ads.IsProviderEnabed("Ad"));
    EXPECT_FALSE(ads.IsProviderEnabed("AdMob", "BannerAd"));
}

TEST_F(Mediation, QueueRunsOneDueRequestAFrameOldestFirst) {
    InstallFakeNetworks();
    AdManager& ads = StartAds();
    networks.asked.clear();
    // The third argument is the delay in seconds. Four of the five requests are due after one
    // second and "later" after thirty, so the jump of two seconds makes four due at once.
    ads.ScheduleAdRequest("AdMob", "first", 1);
    ads.ScheduleAdRequest("Chartboost", "later", 30);
    ads.ScheduleAdRequest("AdMob", "second", 1);
    ads.ScheduleAdRequest("Nobody", "third", 1);
    ads.ScheduleAdRequest("AppLovin", "BannerAd", 1);
    EXPECT_TRUE(ads.IsAdRequestScheduled("Chartboost", "later"));
    Advance(2);
    // Four requests are due, yet a single frame takes only the oldest of them.
    Frames(1);
    EXPECT_EQ(networks.asked, Strings{"AdMob cache first"});
    // Three more frames are enough for the three due requests that remain: "second", the one for
    // Nobody and the one for AppLovin. Only "second" reaches a network that keeps a record.
    Frames(3);
    // The request not yet due held nothing back; unknown names left without effect.
    EXPECT_EQ(networks.asked, (Strings{"AdMob cache first", "AdMob cache second"}));
    ASSERT_EQ(ads.GetScheduledAdRequests().size(), 1u);
    EXPECT_EQ(ads.GetScheduledAdRequests()[0].adKind, "later");
}

TEST_F(Mediation, AFailedAdMobLoadAsksAgainTenSecondsLaterWithoutEnd) {
    InstallFakeNetworks();
    AdManager& ads = StartAds();
    networks.asked.clear();
    for (int attempt = 0; attempt < 3; ++attempt) {
        ads.adViewDidFailToReceiveAdWithError("VideoAd", "no fill");
        // The two waits stand on either side of the ten seconds: 9.9 is too early and 9.9 + 0.2 =
        // 10.1 is past it. The count runs on over the rounds, so the third goes from 2 to 3. The
        // wait is the same each time and does not grow with the failures.
        Seconds(9.9f);
        EXPECT_EQ(networks.asked.size(), static_cast<std::size_t>(attempt));
        Seconds(0.2f);
        EXPECT_EQ(networks.asked.size(), static_cast<std::size_t>(attempt + 1));
    }
    EXPECT_EQ(networks.asked.back(), "AdMob cache VideoAd");
}

TEST_F(Mediation, AnAppLovinBannerIsShownMeasuredAndReplaced) {
    // Emptied first, so that only the banner settings below take part.
    hooks.config = {};
    hooks.config.enableBannerAds = true;
    hooks.config.bannerAdProviders = "AppLovin,AdMob";
    hooks.framePixelWidth = 1080.0f;
    InstallFakeNetworks();
    AdManager& ads = StartAds();
    EXPECT_EQ(ads.GetBannerAdHeight(), 0);
    // AppLovin's banner becomes ready through this call and not through the fake networks, which
    // hold no readiness for it.
    ads.OnAppLovinAdLoadStateChanged("BannerAd", true);
    EXPECT_EQ(hooks.calls, Strings{"banner loaded"});
    ads.ShowBannerAd();
    EXPECT_TRUE(ads.IsBannerAdDisplayed());
    EXPECT_EQ(ads.GetBannerAdHeight(), 94);  // 2048 / 1080 * 50, cut
    // Loaded again while on screen: refreshed in a minute.
    ads.OnAppLovinAdLoadStateChanged("BannerAd", true);
    EXPECT_TRUE(ads.IsAdRequestScheduled("AppLovin", "BannerAd"));
    // Gone while on screen: AdMob's banner takes the place.
    networks.adMobReady = {"BannerAd"};
    // AppLovin comes first in the list but has just lost its banner, so the manager goes on to
    // AdMob. AdMob's readiness has to be set before this call, because the replacement is shown
    // from inside it.
    ads.OnAppLovinAdLoadStateChanged("BannerAd", false);
    EXPECT_EQ(networks.asked.back(), "AdMob show BannerAd");
    ads.HideBannerAd();
    EXPECT_FALSE(ads.IsBannerAdDisplayed());
    // The hide goes to the network whose banner is on screen now, not to the one that was shown
    // first.
    EXPECT_EQ(networks.asked.back(), "AdMob hide BannerAd");
}

}  // namespace
}  // namespace online::testing
