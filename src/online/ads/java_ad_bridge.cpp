/*
 * Receives the phone app's ad reports and turns them into calls on the mediation. The JavaAdBridge
 * methods forward to free functions, which sort a report by provider and by ad kind or placement.
 * Video show, hide and completion go through AdManager, while interstitial and load reports go
 * straight to the surroundings' hooks. Some failures and closings also queue a new cache request.
 * No state is kept here between reports.
 */
#include "online/ads/java_ad_bridge.h"

#include "online/ads/ad_manager.h"

namespace {

constexpr const char* kVungle = "Vungle";
constexpr const char* kTappx = "Tappx";
constexpr const char* kAmazon = "Amazon";
// In seconds, as ScheduleAdRequest takes its delay.
constexpr double kRetryDelay = 10.0;

// Neither covers banners and unknown names; show and hide reports of that sort reach no hook.
enum class AdShown { Video, Interstitial, Neither };

// Which kind of ad a show or hide report is about. Vungle names its placement, which is compared with the
// interstitial placement first, so that equal ids count as the interstitial.
AdShown KindOf(const std::string& provider, const std::string& what) {
    const AdConfig& config = AdManager::Get()->GetSurroundings().GetAdConfig();
    if (provider == kVungle) {
        if (what == config.vungleInterstitialPlacementID) return AdShown::Interstitial;
        if (what == config.vungleDefaultPlacementID) return AdShown::Video;
        return AdShown::Neither;
    }
    // The other providers name the kind itself. For example, "Amazon" with "VideoAd" gives Video,
    // while "Amazon" with "BannerAd" gives Neither.
    if (what == kVideoAd) return AdShown::Video;
    if (what == kInterstitialAd) return AdShown::Interstitial;
    return AdShown::Neither;
}

}  // namespace

void Java_com_quillhop_android_AdManager_nativeOnAdShow(const std::string& provider, const std::string& what) {
    AdManager& ads = *AdManager::Get();
    switch (KindOf(provider, what)) {
        case AdShown::Video:
            // Goes through the mediation and not directly to OnVideoAdDidShow, so that the game is
            // paused only once per video.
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
    AdManager& ads = *AdManager::Get();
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
    // Runs after the closing has been reported and whatever KindOf answered. Any Tappx hide
    // therefore queues an interstitial request due in 10 seconds, even if the report named another
    // kind.
    if (provider == kTappx) ads.ScheduleAdRequest(kTappx, kInterstitialAd, kRetryDelay);
}

// The report carries no provider or placement, so it is taken as a video's completion without a
// check.
void Java_com_quillhop_android_AdManager_nativeOnVideoAdCompleted(bool notRewarded) {
    AdManager::Get()->ReportVideoCompleted(notRewarded);
}

void Java_com_quillhop_android_AdManager_nativeOnVungleInitialized() { AdManager::Get()->OnVungleInitialized(); }

void Java_com_quillhop_android_AdManager_nativeOnVungleAdCompleted(bool notRewarded, const std::string& placement) {
    AdManager& ads = *AdManager::Get();
    // Only the default placement stands for the rewarded video. A completion for any other
    // placement is dropped, so that it cannot count towards a reward.
    if (placement == ads.GetSurroundings().GetAdConfig().vungleDefaultPlacementID)
        ads.ReportVideoCompleted(notRewarded);
}

// The provider is ignored, since the hooks only tell the kinds apart. An unknown kind does
// nothing.
void Java_com_quillhop_android_AdManager_nativeOnAdLoaded(const std::string&, const std::string& kind) {
    AdSurroundings& hooks = AdManager::Get()->GetSurroundings();
    if (kind == kVideoAd)
        hooks.OnVideoAdLoaded();
    else if (kind == kInterstitialAd)
        hooks.OnInterstitialAdLoaded();
    else if (kind == kBannerAd)
        hooks.OnBannerAdLoaded();
}

void Java_com_quillhop_android_AdManager_nativeOnAdLoadFailed(const std::string& provider, const std::string& kind) {
    // Only these two networks are retried from here, with the kind passed on as reported. A failed
    // "Amazon" "VideoAd" is queued again with a delay of 10 seconds; the same failure from
    // "Vungle" queues nothing.
    if (provider == kTappx || provider == kAmazon) AdManager::Get()->ScheduleAdRequest(provider, kind, kRetryDelay);
}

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

// One shared bridge, made on the first call.
JavaAdBridge& JavaAdBridge::Get() {
    static JavaAdBridge bridge;
    return bridge;
}
