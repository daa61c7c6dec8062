/*
 * Gives the application layer one object through which it reaches ads, the social network, the
 * game services and the promotion overlay. Calls are forwarded to the manager in charge, which
 * holds the state; the hooks object has no fields of its own. Managers are fetched anew on each
 * call, so no pointer is kept here that could outlive EndAds().
 */
#include "online/online_hooks.h"

#include "app/common_layer.h"
#include "engine/node.h"
#include "online/ads/ad_manager.h"
#include "online/facebook_manager.h"
#include "online/promotion/qhg_ad_layer.h"
#include "online/social_gaming_manager.h"

namespace {

class GameOnlineHooks : public OnlineHooks {
public:
    void StartAds() override { AdManager::Get()->Init(); }
    // Shows nothing by itself: it sets the selection mode, and ShowVideoAd() is a separate call.
    void ShowVideosFromFirstReadyNetwork() override {
        AdManager::Get()->SetVideoAdProviderSelectionMode(kSelectFirstReady);
    }
    bool CanShowVideoAd() override { return AdManager::Get()->CanShowVideoAd(); }
    void ShowVideoAd() override { AdManager::Get()->ShowVideoAd(); }
    bool IsVideoOnScreen() const override { return AdManager::Get()->IsVideoOnScreen(); }
    void EndAds() override { AdManager::Destroy(); }
    bool IsBannerAdDisplayed() const override { return AdManager::Get()->IsBannerAdDisplayed(); }
    int GetBannerAdHeight() override { return AdManager::Get()->GetBannerAdHeight(); }

    void StartSocialNetwork() override { FacebookManager::Get()->Init(); }
    bool IsSocialNetworkLoggedIn() const override { return FacebookManager::Get()->IsLoggedIn(); }
    void LogSocialAppEvent(const std::string& name) override { FacebookManager::Get()->OnAppEvent(name); }

    bool AreGameServicesAvailable() const override { return SocialGamingManager::Get()->IsAvailable(); }
    bool IsSignedInToGameServices() const override { return SocialGamingManager::Get()->IsSignedIn(); }
    void SignInToGameServices() override { SocialGamingManager::Get()->AuthenticatePlayer(); }
    void UnlockAchievement(const std::string& name) override { SocialGamingManager::Get()->UnlockAchievement(name); }
    // The percent is the total progress so far, not an increment: outside Amazon builds the
    // manager subtracts what it last reported.
    void SubmitAchievement(const std::string& name, float percent) override {
        SocialGamingManager::Get()->SubmitAchievement(name, percent);
    }

    // The layer takes its app list from its constructor's default argument.
    std::shared_ptr<CommonLayer> MakePromotionLayer() override { return engine::Node::Make<QHGAdLayer>(); }
};

}  // namespace

std::unique_ptr<OnlineHooks> MakeGameOnlineHooks() { return std::make_unique<GameOnlineHooks>(); }
