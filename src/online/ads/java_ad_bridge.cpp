#include "online/ads/java_ad_bridge.h"

#include "online/ads/ad_manager.h"

namespace {

constexpr const char* kVungle = "Vungle";
constexpr const char* kTappx = "Tappx";
constexpr const char* kAmazon = "Amazon";
constexpr double kRetryDelay = 10.0;

enum class AdShown { Video, Interstitial, Neither };

// Which kind of ad a show or hide report is about. Vungle names its placement, which is compared with the
// interstitial placement first, so that equal ids count as the interstitial.
AdShown KindOf(const std::string& provider, const std::string& what) {
    const online::AdConfig& config = online::AdManager::Shared().GetSurroundings().GetAdConfig();
    if (provider == kVungle) {
        if (what == config.vungleInterstitialPlacementID) return AdShown::Interstitial;
        if (what == config.vungleDefaultPlacementID) return AdShown::Video;
        return AdShown::Neither;
    }
    if (what == online::kVideoAd) return AdShown::Video;
    if (what == online::kInterstitialAd) return AdShown::Interstitial;
    return AdShown::Neither;
}

}  // namespace

void Java_com_quillhop_android_AdManager_nativeOnAdShow(const std::string& provider, const std::string& what) {
    online::AdManager& ads = online::AdManager::Shared();
    switch (KindOf(provider, what)) {
        case AdShown::Video:
            ads.ReportVideoShown();
            break;
        case AdShown::Interstitial:
            ads.GetSurroundings().OnInterstitialAdShow();
            break;
        case AdShown::Neither:
            break;
    }
}

void Java_com_quillhop_android_AdManager_nativeOnAdHide(const std::string& provider, const std::string& what) {
    online::AdManager& ads = online::AdManager::Shared();
    switch (KindOf(provider, what)) {
        case AdShown::Video:
            ads.ReportVideoHidden();
            break;
        case AdShown::Interstitial:
            ads.GetSurroundings().OnInterstitialAdClosed();
            break;
        case AdShown::Neither:
            break;
    }
    if (provider == kTappx) ads.ScheduleAdRequest(kTappx, online::kInterstitialAd, kRetryDelay);
}

void Java_com_quillhop_android_AdManager_nativeOnVideoAdCompleted(bool notRewarded) {
    online::AdManager::Shared().ReportVideoCompleted(notRewarded);
}

void Java_com_quillhop_android_AdManager_nativeOnVungleInitialized() {
    online::AdManager::Shared().OnVungleInitialized();
}

void Java_com_quillhop_android_AdManager_nativeOnVungleAdCompleted(bool notRewarded, const std::string& placement) {
    online::AdManager& ads = online::AdManager::Shared();
    if (placement == ads.GetSurroundings().GetAdConfig().vungleDefaultPlacementID)
        ads.ReportVideoCompleted(notRewarded);
}

void Java_com_quillhop_android_AdManager_nativeOnAdLoaded(const std::string&, const std::string& kind) {
    online::AdSurroundings& hooks = online::AdManager::Shared().GetSurroundings();
    if (kind == online::kVideoAd)
        hooks.OnVideoAdLoaded();
    else if (kind == online::kInterstitialAd)
        hooks.OnInterstitialAdLoaded();
    else if (kind == online::kBannerAd)
        hooks.OnBannerAdLoaded();
}

void Java_com_quillhop_android_AdManager_nativeOnAdLoadFailed(const std::string& provider, const std::string& kind) {
    if (provider == kTappx || provider == kAmazon)
        online::AdManager::Shared().ScheduleAdRequest(provider, kind, kRetryDelay);
}

namespace online {

void JavaAdBridge::OnAdShow(const std::string& provider, const std::string& what) {
    Java_com_quillhop_android_AdManager_nativeOnAdShow(provider, what);
}
void JavaAdBridge::OnAdHide(const std::string& provider, const std::string& what) {
    Java_com_quillhop_android_AdManager_nativeOnAdHide(provider, what);
}
void JavaAdBridge::OnVideoAdCompleted(bool notRewarded) {
    Java_com_quillhop_android_AdManager_nativeOnVideoAdCompleted(notRewarded);
}
void JavaAdBridge::OnVungleInitialized() { Java_com_quillhop_android_AdManager_nativeOnVungleInitialized(); }
void JavaAdBridge::OnVungleAdCompleted(bool notRewarded, const std::string& placement) {
    Java_com_quillhop_android_AdManager_nativeOnVungleAdCompleted(notRewarded, placement);
}
void JavaAdBridge::OnAdLoaded(const std::string& provider, const std::string& kind) {
    Java_com_quillhop_android_AdManager_nativeOnAdLoaded(provider, kind);
}
void JavaAdBridge::OnAdLoadFailed(const std::string& provider, const std::string& kind) {
    Java_com_quillhop_android_AdManager_nativeOnAdLoadFailed(provider, kind);
}

JavaAdBridge& JavaAdBridge::Get() {
    static JavaAdBridge bridge;
    return bridge;
}

}  // namespace online
