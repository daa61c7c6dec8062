// What the phone app's ad class reports about the networks it serves itself (Vungle, AppLovin, Amazon,
// Tappx): one function per native method, under the names that the app calls them by. The desktop has none of
// these networks, so nothing calls them there.
#pragma once

#include <string>

#include "platform/app_ad_networks.h"

// `what` is the ad kind, or for Vungle the placement id.
void Java_com_quillhop_android_AdManager_nativeOnAdShow(const std::string& provider, const std::string& what);
void Java_com_quillhop_android_AdManager_nativeOnAdHide(const std::string& provider, const std::string& what);
void Java_com_quillhop_android_AdManager_nativeOnVideoAdCompleted(bool notRewarded);
void Java_com_quillhop_android_AdManager_nativeOnVungleInitialized();
void Java_com_quillhop_android_AdManager_nativeOnVungleAdCompleted(bool notRewarded, const std::string& placement);
void Java_com_quillhop_android_AdManager_nativeOnAdLoaded(const std::string& provider, const std::string& kind);
void Java_com_quillhop_android_AdManager_nativeOnAdLoadFailed(const std::string& provider, const std::string& kind);

// Hands the app's reports to the functions above.
class JavaAdBridge final : public platform::AppAdListener {
public:
    void OnAdShow(const std::string& provider, const std::string& what) override;
    void OnAdHide(const std::string& provider, const std::string& what) override;
    void OnVideoAdCompleted(bool notRewarded) override;
    void OnVungleInitialized() override;
    void OnVungleAdCompleted(bool notRewarded, const std::string& placement) override;
    void OnAdLoaded(const std::string& provider, const std::string& kind) override;
    void OnAdLoadFailed(const std::string& provider, const std::string& kind) override;

    // The one bridge, given to the app's ad class when the mediation starts.
    static JavaAdBridge& Get();
};
