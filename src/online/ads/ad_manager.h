// The ad mediation: knows which networks may serve each kind of ad, keeps them supplied (cache requests, some
// delayed through a small queue), answers whether an ad can be shown, shows it through a network that has one
// ready, and passes the networks' reports on to the game manager's ad hooks.
//
// Only rewarded videos are switched on in this game; the interstitial and banner paths are complete but
// nothing reaches them. A video pays only when its network reports it completed and not skipped.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/node.h"
#include "online/ads/ad_config.h"
#include "online/ads/video_outcome.h"
#include "platform/ads.h"

// The kinds of ad, as every network and the queue name them.
inline constexpr const char* kVideoAd = "VideoAd";
inline constexpr const char* kInterstitialAd = "InterstitialAd";
inline constexpr const char* kBannerAd = "BannerAd";

// How SelectProvider chooses among ready networks.
enum AdProviderSelectionMode { kSelectRandom = 0, kSelectFirstReady = 1 };

// One cache request waiting in the queue.
struct ScheduledAdRequest {
    ScheduledAdRequest(std::string provider, std::string kind, double due)
        : providerName(std::move(provider)), adKind(std::move(kind)), dueTime(due) {}
    std::string providerName;
    std::string adKind;
    double dueTime;  // wall-clock seconds after which it runs
};

class AdManager : public platform::AdMobListener,
                  public platform::AdColonyListener,
                  public platform::ChartboostListener,
                  public platform::UnityAdsListener {
public:
    static AdManager* Singleton;
    // The mediation, made on first use.
    static AdManager* Get();
    // Ends the mediation (tests, and the end of the run).
    static void Destroy();

    AdManager();
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Where the configuration is read and the reports go; the game manager unless a test gives its own.
    void SetSurroundings(AdSurroundings* surroundings) { surroundings_ = surroundings; }
    AdSurroundings& GetSurroundings() const { return Hooks(); }

    // --- Life cycle ---------------------------------------------------------------------------------------
    void Init();
    // Runs at most one due queued request. `dt` is not used.
    void Update(float dt);

    // --- Configuration questions --------------------------------------------------------------------------
    bool IsSupported() const { return true; }
    bool IsVideoAdsSupported() const { return true; }
    bool IsInterstitialAdSupported() const { return true; }
    bool IsTappxSupported() const;
    // Whether an enabled list names the provider (a plain search in the list's text).
    bool IsProviderEnabed(const std::string& provider) const;
    bool IsProviderEnabed(const std::string& provider, const std::string& kind) const;
    void SetTargetAdsGender(int gender) { targetAdsGender = gender; }
    void SetVideoAdProviderSelectionMode(int mode) { videoAdProviderSelectionMode = mode; }

    // --- Queue --------------------------------------------------------------------------------------------
    void ScheduleAdRequest(const std::string& provider, const std::string& kind, double delaySeconds);
    bool IsAdRequestScheduled(const std::string& provider, const std::string& kind) const;
    const std::vector<ScheduledAdRequest>& GetScheduledAdRequests() const { return scheduledAdRequests; }

    // --- Selection and showing ----------------------------------------------------------------------------
    std::string SelectProvider(const std::vector<std::string>& providers, const std::string& kind, int mode);
    bool CanShowVideoAd();
    void ShowVideoAd();
    bool IsInterstitialAdReady();
    void ShowInterstitialAd();
    bool IsBannerAdReady();
    void ShowBannerAd();
    void HideBannerAd();
    bool IsBannerAdDisplayed() const { return !bannerAdProvider.empty(); }
    int GetBannerAdHeight();

    const std::vector<std::string>& GetVideoAdProviders() const { return videoAdProviders; }
    const std::vector<std::string>& GetInterstitialAdProviders() const { return interstitialAdProviders; }
    const std::vector<std::string>& GetBannerAdProviders() const { return bannerAdProviders; }

    // --- The networks of the phone app (Vungle, AppLovin, Amazon, Tappx) ---------------------------------
    void InitTappx();
    void InitPollfish() {}
    void InitAppLovin();
    void InitVungle();
    void InitAmazon();
    void LoadTappxInterstitial();
    void CacheAppLovinAd(const std::string&) {}
    void CacheVungleAd(const std::string& kind);
    void CacheAmazonAd(const std::string& kind);
    bool CanShowAppLovinAd(const std::string& kind) const;
    bool CanShowVungleAd(const std::string& kind);
    bool CanShowAmazonAd(const std::string& kind);
    void ShowAppLovinAd(const std::string&) {}
    void ShowVungleAd(const std::string& kind);
    void ShowAmazonAd(const std::string& kind);
    void HideAppLovinBannerAd() {}
    bool IsTappxInterstitialReady();
    void ShowTappxInterstitial();

    void OnVungleInitialized();
    void OnVungleAdClosed(const std::string& placement);
    void OnAppLovinAdLoadStateChanged(const std::string& kind, bool loaded);
    void OnTappxInterstitialLoaded(bool) {}
    void OnCloseTappxInterstitial();
    bool IsPollfishReady() const { return false; }
    void ShowPollfish() {}

    // --- AdMob --------------------------------------------------------------------------------------------
    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

    // --- AdColony -----------------------------------------------------------------------------------------
    void onAdColonyChange(const std::string& name, bool available) override;
    void onAdColonyReward(const std::string& name, const std::string& currencyName, int amount, bool success) override;
    void onAdColonyStarted(const std::string& name) override;
    void onAdColonyFinished(const std::string& name) override;

    // --- Chartboost ---------------------------------------------------------------------------------------
    void onChartboostCached(const std::string& name) override;
    bool onChartboostShouldDisplay(const std::string& name) override;
    void onChartboostDisplay(const std::string& name) override;
    void onChartboostDismiss(const std::string& name) override;
    void onChartboostClose(const std::string& name) override;
    void onChartboostClick(const std::string& name) override;
    void onChartboostReward(const std::string& name, int amount) override;
    void onChartboostFailedToLoad(const std::string& name, int error) override;
    void onChartboostFailToRecordClick(const std::string& name, int error) override;
    void onChartboostConfirmation() override;
    void onChartboostCompleteStore() override;

    // --- Unity Ads ----------------------------------------------------------------------------------------
    void unityAdsDidClick(const std::string& placement) override;
    void unityAdsPlacementStateChanged(const std::string& placement, int oldState, int newState) override;
    void unityAdsReady(const std::string& placement) override;
    void unityAdsDidError(int error, const std::string& message) override;
    void unityAdsDidStart(const std::string& placement) override;
    void unityAdsDidFinish(const std::string& placement, int finishState) override;

    // --- The rewarded video's three reports, on their way to the game manager -----------------------------
    // Every network's video reports go through these, so that the game is paused once per video, let go
    // again and paid at most once (see VideoOutcome).
    void ReportVideoShown();
    void OnFullscreenAdShown(const std::string& name);
    void ReportVideoCompleted(bool notRewarded);
    void ReportVideoHidden();
    bool IsVideoOnScreen() const { return videoOutcome_.IsOnScreen(); }
    // The time a video has been on screen, counted also while the game is paused.
    void TickVideoOnScreen(float dt);

    // Flags of the AdMob and Chartboost full-screen ads, for the tests.
    bool IsVideoAdNotRewarded() const { return videoAdNotRewarded; }
    bool IsFullscreenAdDismissed() const { return fullscreenAdDismissed; }
    int GetTargetAdsGender() const { return targetAdsGender; }

private:
    class Watchdog;

    const AdConfig& Config() const;
    AdSurroundings& Hooks() const;
    bool IsReady(const std::string& provider, const std::string& kind);
    // Whether one of the networks that the configured list names has an ad of the kind ready.
    bool IsAnyReady(const std::string& list, std::span<const char* const> networks, const std::string& kind);
    bool IsUnityAdsVideoReady();
    void RunRequest(const ScheduledAdRequest& request);
    void AdMobDismissal(const std::string& name);
    std::optional<std::string> VunglePlacement(const std::string& kind) const;

    float appLovinBannerHeight = 50.0f;
    int targetAdsGender = 0;
    std::vector<ScheduledAdRequest> scheduledAdRequests;
    std::vector<std::string> videoAdProviders;
    std::vector<std::string> interstitialAdProviders;
    std::vector<std::string> bannerAdProviders;
    int videoAdProviderSelectionMode = kSelectRandom;
    int interstitialAdProviderSelectionMode = kSelectRandom;
    int bannerAdProviderSelectionMode = kSelectRandom;
    std::string bannerAdProvider;
    bool videoAdNotRewarded = false;
    bool fullscreenAdDismissed = true;
    bool appLovinInterstitialReady = false;
    bool appLovinBannerReady = false;

    AdSurroundings* surroundings_ = nullptr;
    VideoOutcome videoOutcome_;
    std::shared_ptr<Watchdog> watchdog_;
};

// Splits a provider list's text at each comma, nothing trimmed; a final comma gives an empty last entry.
void AppendProviderList(const std::string& text, std::vector<std::string>& list);
