/*
 * Connects the ad mediation to the running game through the AdSurroundings interface. Settings
 * flow in: ReadAdConfig copies them from AppConfig into one held AdConfig, which GetAdConfig then
 * hands out. Reports flow out: the ad hooks pass straight to the game manager and keep nothing
 * here. GetAdConfig shows the launch's settings only once ReadAdConfig has run.
 */
#include "online/ads/game_ad_surroundings.h"

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"

namespace {

// The running game: the configuration of the launch and the game manager's hooks.
class GameSurroundings final : public AdSurroundings {
public:
    // Overwrites the held configuration field by field, so calling it again refreshes the values
    // in place. A new AdConfig field needs its own line here, or it keeps its default.
    void ReadAdConfig() override {
        const AppConfig& app = *AppConfig::Get();
        config_.enableVideoAds = app.getEnableVideoAds();
        config_.enableInterstitialAds = app.getEnableInterstitialAds();
        config_.enableBannerAds = app.getEnableBannerAds();
        config_.enableTappxInterstitialAds = app.getEnableTappxInterstitialAds();
        config_.enablePollfish = app.getEnablePollfish();
        config_.videoAdProviders = app.getVideoAdProviders();
        config_.interstitialAdProviders = app.getInterstitialAdProviders();
        config_.bannerAdProviders = app.getBannerAdProviders();
        config_.tappxAppID = app.getTappxAppID();
        config_.vungleAppID = app.getVungleAppID();
        config_.vungleDefaultPlacementID = app.getVungleDefaultPlacementID();
        config_.vungleInterstitialPlacementID = app.getVungleInterstitialPlacementID();
        config_.amazonAdsAppID = app.getAmazonAdsAppID();
    }
    // Returns a reference to the member, not a copy, so a caller that keeps it sees the values of
    // a later ReadAdConfig.
    const AdConfig& GetAdConfig() const override { return config_; }
    EAndroidPlatform GetAndroidPlatform() const override { return Manager().GetAndroidPlatform(); }
    // The desktop shows no banners; a pixel counts as a design unit.
    float GetFramePixelWidth() const override { return engine::Director::kDesignWidth; }
    float GetDesignWidth() const override { return engine::Director::kDesignWidth; }

    void OnBannerAdLoaded() override { Manager().OnBannerAdLoaded(); }
    void OnInterstitialAdLoaded() override { Manager().OnInterstitialAdLoaded(); }
    void OnInterstitialAdShow() override { Manager().OnInterstitialAdShow(); }
    void OnInterstitialAdClosed() override { Manager().OnInterstitialAdClosed(); }
    void OnVideoAdLoaded() override { Manager().OnVideoAdLoaded(); }
    void OnVideoAdLoadFailed() override { Manager().OnVideoAdLoadFailed(); }
    void OnVideoAdDidShow() override { Manager().OnVideoAdDidShow(); }
    void OnVideoAdDidHide() override { Manager().OnVideoAdDidHide(); }
    // The flag has a negative sense and passes through unchanged: true means the video earns no
    // reward.
    void OnVideoAdVideoCompleted(bool notRewarded) override { Manager().OnVideoAdVideoCompleted(notRewarded); }

private:
    AdConfig config_;
};

}  // namespace

AdSurroundings& GameAdSurroundings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static GameSurroundings surroundings;
    return surroundings;
}
