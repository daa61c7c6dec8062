// The ad networks that the phone app serves itself (Vungle, AppLovin, Amazon, Tappx), reached by named methods
// of the app's ad class. A method the app lacks is skipped: a call does nothing and a question answers false.
// The desktop has none of them.
#pragma once

#include <optional>
#include <string>

#include "platform/service.h"

namespace platform {

// What the app's ad class reports back, one call per native method of its own.
class AppAdListener {
public:
    virtual ~AppAdListener() = default;
    virtual void OnAdShow(const std::string& provider, const std::string& what) = 0;
    virtual void OnAdHide(const std::string& provider, const std::string& what) = 0;
    virtual void OnVideoAdCompleted(bool notRewarded) = 0;
    virtual void OnVungleInitialized() = 0;
    virtual void OnVungleAdCompleted(bool notRewarded, const std::string& placement) = 0;
    virtual void OnAdLoaded(const std::string& provider, const std::string& kind) = 0;
    virtual void OnAdLoadFailed(const std::string& provider, const std::string& kind) = 0;
};

class NoAppAdNetworks;

class AppAdNetworks {
public:
    using Absent = NoAppAdNetworks;
    // A Vungle placement, or none (what the app receives as a null text).
    using Placement = std::optional<std::string>;

    virtual ~AppAdNetworks() = default;
    virtual void SetListener(AppAdListener* listener) = 0;
    // Whether the app has the method of that name ("initAmazon").
    virtual bool Has(const std::string& method) const = 0;

    virtual void initTappx(const std::string& appId) = 0;
    virtual void cacheTappxAd() = 0;
    virtual bool canShowTappxAd() = 0;
    virtual void showTappxAd() = 0;
    virtual void initAppLovin(bool banners, bool interstitials, bool videos) = 0;
    virtual void initVungle(const std::string& appId, const std::string& defaultPlacement,
                            const std::string& interstitialPlacement) = 0;
    virtual void cacheVungleAd(const Placement& placement) = 0;
    virtual bool canShowVungleAd(const Placement& placement) = 0;
    virtual void showVungleAd(const Placement& placement) = 0;
    virtual void initAmazon(const std::string& appId, bool banners, bool interstitials) = 0;
    virtual void cacheAmazonAd(const std::string& kind) = 0;
    virtual bool canShowAmazonAd(const std::string& kind) = 0;
    virtual void showAmazonAd(const std::string& kind) = 0;
};

class NoAppAdNetworks final : public AppAdNetworks {
public:
    void SetListener(AppAdListener*) override {}
    bool Has(const std::string&) const override { return false; }
    void initTappx(const std::string&) override {}
    void cacheTappxAd() override {}
    bool canShowTappxAd() override { return false; }
    void showTappxAd() override {}
    void initAppLovin(bool, bool, bool) override {}
    void initVungle(const std::string&, const std::string&, const std::string&) override {}
    void cacheVungleAd(const Placement&) override {}
    bool canShowVungleAd(const Placement&) override { return false; }
    void showVungleAd(const Placement&) override {}
    void initAmazon(const std::string&, bool, bool) override {}
    void cacheAmazonAd(const std::string&) override {}
    bool canShowAmazonAd(const std::string&) override { return false; }
    void showAmazonAd(const std::string&) override {}
};

using AppAds = Service<AppAdNetworks>;

}  // namespace platform
