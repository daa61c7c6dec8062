// A stage for the ad mediation: a running scene, a clock that moves only with the frames, networks whose
// readiness a test sets, and the game manager's hooks written down as they arrive.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "online/ads/ad_manager.h"
#include "platform/app_ad_networks.h"

namespace online::testing {

constexpr float kFrame = 1.0f / 60.0f;
inline const char* const kGoogleVideoList = "AdMob,UnityAds,Chartboost,AdColony";
inline const char* const kAmazonVideoList = "Chartboost,AdColony";

// The hooks, as one line each: "show", "completed(false)", "hide", "video loaded"...
class RecordedHooks final : public AdSurroundings {
public:
    AdConfig config;
    // SetUp fills in the Google video list whatever this holds, so a test for another store
    // changes both this and config.videoAdProviders.
    EAndroidPlatform store = ANDROID_PLATFORM_GOOGLE_PLAY;
    float framePixelWidth = 1920.0f;
    std::vector<std::string> calls;
    // The game manager pauses the frame loop for a video, as the running game does.
    bool pauseForVideos = false;

    // Hands out the live object, so a test may change config after StartAds and the manager sees
    // it at its next read.
    const AdConfig& GetAdConfig() const override { return config; }
    EAndroidPlatform GetAndroidPlatform() const override { return store; }
    float GetFramePixelWidth() const override { return framePixelWidth; }
    // Differs from the frame's 1920 pixels on purpose of scale: one pixel is about 1.067 design
    // units, so a 50 pixel banner is about 53.3 units high and the two measures cannot pass for
    // each other.
    float GetDesignWidth() const override { return 2048.0f; }
    void OnBannerAdLoaded() override { calls.push_back("banner loaded"); }
    void OnInterstitialAdLoaded() override { calls.push_back("interstitial loaded"); }
    void OnInterstitialAdShow() override { calls.push_back("interstitial show"); }
    void OnInterstitialAdClosed() override { calls.push_back("interstitial closed"); }
    void OnVideoAdLoaded() override { calls.push_back("video loaded"); }
    void OnVideoAdLoadFailed() override { calls.push_back("video load failed"); }
    void OnVideoAdDidShow() override {
        calls.push_back("show");
        if (pauseForVideos) engine::Director::Get().Pause();
    }
    void OnVideoAdDidHide() override {
        calls.push_back("hide");
        if (pauseForVideos) engine::Director::Get().Resume();
    }
    void OnVideoAdVideoCompleted(bool notRewarded) override {
        // The flag says "not rewarded", so completed(false) is the one that earns the reward.
        calls.push_back(notRewarded ? "completed(true)" : "completed(false)");
    }
    // Only the video's own reports: show, completed, hide.
    std::vector<std::string> VideoCalls() const {
        std::vector<std::string> video;
        // The search from position 0 is a prefix test that takes both forms of "completed".
        // Whole-word matches for the others keep out "interstitial show" and "video loaded".
        for (const std::string& call : calls)
            if (call == "show" || call == "hide" || call.rfind("completed", 0) == 0) video.push_back(call);
        return video;
    }
    // What a layer that asked for the video pays: one reward per close after an unskipped completion.
    int Payments() const {
        int paid = 0;
        // Only completed(true) clears this; a hide does not. Completed(false), hide, hide would
        // count 2, so a close reported twice after a paid video shows up in the count.
        bool due = false;
        for (const std::string& call : calls) {
            if (call == "completed(false)") due = true;
            if (call == "completed(true)") due = false;
            if (call == "hide" && due) ++paid;
        }
        return paid;
    }
};

// A network's readiness and what it was asked, for every module at once.
struct FakeNetworks {
    // Empty sets mean nothing is ready. Caching only writes a line, so a test that wants an ad
    // loaded adds its name here.
    std::set<std::string> adMobReady, chartboostReady, unityReady;
    bool adColonyReady = false;
    std::vector<std::string> asked;  // "AdMob show VideoAd", "Chartboost cache VideoAd"...
};

class FakeAdMob final : public platform::AdMobModule {
public:
    explicit FakeAdMob(FakeNetworks& n) : n_(n) {}
    void Init() override { n_.asked.push_back("AdMob init"); }
    // The fakes drop the listener and never report back; a test calls the manager's callbacks
    // itself.
    void SetListener(platform::AdMobListener*) override {}
    bool IsAvailable(const std::string& name) override { return n_.adMobReady.count(name) != 0; }
    void Cache(const std::string& name) override { n_.asked.push_back("AdMob cache " + name); }
    void Show(const std::string& name) override { n_.asked.push_back("AdMob show " + name); }
    void Hide(const std::string& name) override { n_.asked.push_back("AdMob hide " + name); }
    int GetBannerHeight(const std::string&) override { return 50; }

private:
    FakeNetworks& n_;
};

class FakeAdColony final : public platform::AdColonyModule {
public:
    explicit FakeAdColony(FakeNetworks& n) : n_(n) {}
    void Init() override { n_.asked.push_back("AdColony init"); }
    void SetListener(platform::AdColonyListener*) override {}
    // Only the video can be ready: any other name gets 1 even while adColonyReady is set.
    int GetStatus(const std::string& name) override { return n_.adColonyReady && name == kVideoAd ? 3 : 1; }
    void Show(const std::string& name) override { n_.asked.push_back("AdColony show " + name); }

private:
    FakeNetworks& n_;
};

class FakeChartboost final : public platform::ChartboostModule {
public:
    explicit FakeChartboost(FakeNetworks& n) : n_(n) {}
    void Init() override { n_.asked.push_back("Chartboost init"); }
    void SetListener(platform::ChartboostListener*) override {}
    bool IsAvailable(const std::string& name) override { return n_.chartboostReady.count(name) != 0; }
    void Cache(const std::string& name) override { n_.asked.push_back("Chartboost cache " + name); }
    void Show(const std::string& name) override { n_.asked.push_back("Chartboost show " + name); }

private:
    FakeNetworks& n_;
};

class FakeUnityAds final : public platform::UnityAdsModule {
public:
    explicit FakeUnityAds(FakeNetworks& n) : n_(n) {}
    void Init() override { n_.asked.push_back("UnityAds init"); }
    void SetListener(platform::UnityAdsListener*) override {}
    bool IsReady(const std::string& placement) override { return n_.unityReady.count(placement) != 0; }
    void Show(const std::string& placement) override { n_.asked.push_back("UnityAds show " + placement); }

private:
    FakeNetworks& n_;
};

// The director, the clock, the networks and the manager are global, so SetUp and TearDown must put
// each of them in place and take it away again for every test.
class AdStage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::Get().Reset();
        scene = engine::Scene::Create();
        engine::Director::Get().RunWithScene(scene);
        auto clock = std::make_unique<engine::ManualClock>(kStart);
        // The pointer is taken before Install receives ownership. It stays usable until TearDown
        // installs no clock.
        clock_ = clock.get();
        engine::Clock::Install(std::move(clock));
        hooks.config.enableVideoAds = true;
        hooks.config.videoAdProviders = kGoogleVideoList;
    }
    void TearDown() override {
        // The manager goes first, while the networks, the scene and the hooks it works with still
        // exist.
        AdManager::Destroy();
        platform::AdMob::Install(nullptr);
        platform::AdColony::Install(nullptr);
        platform::Chartboost::Install(nullptr);
        platform::UnityAds::Install(nullptr);
        platform::AppAds::Install(nullptr);
        // A test may end with a video still open and the director paused by the hook.
        engine::Director::Get().Resume();
        scene = nullptr;
        engine::Director::Get().Reset();
        engine::Clock::Install(nullptr);
    }

    // SetUp does not call this; a test that needs networks to answer has to.
    void InstallFakeNetworks() {
        platform::AdMob::Install(std::make_unique<FakeAdMob>(networks));
        platform::AdColony::Install(std::make_unique<FakeAdColony>(networks));
        platform::Chartboost::Install(std::make_unique<FakeChartboost>(networks));
        platform::UnityAds::Install(std::make_unique<FakeUnityAds>(networks));
    }
    // The mediation as the game starts it: the first ready network shows the video.
    AdManager& StartAds() {
        AdManager& ads = *AdManager::Get();
        // The surroundings come before Init, which reads the configuration to decide what to
        // start. Settings that matter at the start, and the app's own networks, must therefore be
        // in place before StartAds.
        ads.SetSurroundings(&hooks);
        ads.SetVideoAdProviderSelectionMode(kSelectFirstReady);
        ads.Init();
        return ads;
    }
    // Frames of the game: the clock, the director (and its unpaused services), the mediation's queue.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the director and the manager see the new time. The pause
            // is checked after the director's frame, so a pause lifted in that frame lets Update
            // run at once.
            clock_->Advance(dt);
            engine::Director::Get().Frame(dt);
            if (AdManager::Singleton && !engine::Director::Get().IsPaused()) AdManager::Singleton->Update(dt);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 1.5 seconds are 90 frames, even if the division
    // gives slightly less than 90.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Moves the time without a frame: nothing that falls due is handled until Frames runs.
    void Advance(double seconds) { clock_->Advance(seconds); }

    // Kept as a double because a float of this size moves in steps of 128 seconds and would lose
    // every frame.
    static constexpr double kStart = 1800000000.0;
    engine::ScenePtr scene;
    RecordedHooks hooks;
    FakeNetworks networks;

private:
    engine::ManualClock* clock_ = nullptr;
};

}  // namespace online::testing
