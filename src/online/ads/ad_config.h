// What the ad mediation reads of the game's configuration and of the device, and the game manager's hooks
// through which it reports what the networks did.
#pragma once

#include <string>

#include "app/store_build.h"

// The ad switches and account values of the configuration. Provider lists are names joined by commas.
struct AdConfig {
    bool enableVideoAds = false;
    bool enableInterstitialAds = false;
    bool enableBannerAds = false;
    bool enableTappxInterstitialAds = false;
    bool enablePollfish = false;
    std::string videoAdProviders;
    std::string interstitialAdProviders;
    std::string bannerAdProviders;
    std::string tappxAppID;
    std::string vungleAppID;
    std::string vungleDefaultPlacementID;
    std::string vungleInterstitialPlacementID;
    std::string amazonAdsAppID;
};

class AdSurroundings {
public:
    virtual ~AdSurroundings() = default;

    // Reads the configuration again; the mediation does so when it starts, since it is fixed after launch.
    virtual void ReadAdConfig() {}
    virtual const AdConfig& GetAdConfig() const = 0;
    virtual EAndroidPlatform GetAndroidPlatform() const = 0;
    // The screen's width in pixels and the design width, for turning a banner's pixels into design units.
    virtual float GetFramePixelWidth() const = 0;
    virtual float GetDesignWidth() const = 0;

    // The game manager's ad hooks.
    virtual void OnBannerAdLoaded() = 0;
    virtual void OnInterstitialAdLoaded() = 0;
    virtual void OnInterstitialAdShow() = 0;
    virtual void OnInterstitialAdClosed() = 0;
    virtual void OnVideoAdLoaded() = 0;
    virtual void OnVideoAdLoadFailed() = 0;
    virtual void OnVideoAdDidShow() = 0;
    virtual void OnVideoAdDidHide() = 0;
    // True when no reward is due.
    virtual void OnVideoAdVideoCompleted(bool notRewarded) = 0;
};
