#include "online/ads/game_ad_surroundings.h"

namespace online {
namespace {

// Until the game manager is wired in: every ad switched off, and nobody to tell.
class QuietSurroundings final : public AdSurroundings {
public:
    const AdConfig& GetAdConfig() const override { return config_; }
    EAndroidPlatform GetAndroidPlatform() const override { return kStoreGooglePlay; }
    float GetFramePixelWidth() const override { return 0.0f; }
    float GetDesignWidth() const override { return 0.0f; }
    void OnBannerAdLoaded() override {}
    void OnInterstitialAdLoaded() override {}
    void OnInterstitialAdShow() override {}
    void OnInterstitialAdClosed() override {}
    void OnVideoAdLoaded() override {}
    void OnVideoAdLoadFailed() override {}
    void OnVideoAdDidShow() override {}
    void OnVideoAdDidHide() override {}
    void OnVideoAdVideoCompleted(bool) override {}

private:
    AdConfig config_;
};

}  // namespace

AdSurroundings& GameAdSurroundings() {
    static QuietSurroundings surroundings;
    return surroundings;
}

}  // namespace online
