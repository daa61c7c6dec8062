#include "app/game_app.h"

#include <memory>

#include "app/app_config.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "online/ads/ad_manager.h"

namespace {

constexpr const char* kVideoProviders = "AdMob,UnityAds,Chartboost,AdColony";
constexpr const char* kAmazonVideoProviders = "Chartboost,AdColony";

GameApp* g_app = nullptr;
// One per run: the application object's end ends it too, so that a new run starts afresh.
std::unique_ptr<GameManager> g_manager;

void Configure() {
    AppConfig& config = *AppConfig::Get();
    config.setGameID(1);
    config.setEnablePushNotificationTypeBadge(true);
    config.setEnablePushNotificationTypeSound(true);
    config.setEnablePushNotificationTypeAlert(true);
    config.setEnableVideoAds(true);
    config.setEnableInterstitialAds(false);
    config.setEnableBannerAds(false);
    config.setEnableTappxInterstitialAds(false);
    // The Amazon build's Vungle ids are account values that this build does not have; they stay empty.
    config.setVideoAdProviders(CurrentStoreBuild() == ANDROID_PLATFORM_AMAZON ? kAmazonVideoProviders
                                                                              : kVideoProviders);
    config.setEnableFacebook(true);
    config.setEnableRateAppByUser(true);
    // A video is always shown by the first ready network of the list.
    AdManager::Get()->SetVideoAdProviderSelectionMode(kSelectFirstReady);
}

}  // namespace

GameApp::GameApp() { g_app = this; }

GameApp::~GameApp() {
    sharedGameManager()->EndAudio();
    g_manager.reset();
    AdManager::Destroy();
    if (g_app == this) g_app = nullptr;
}

GameApp* GameApp::sharedGameApp() { return g_app; }

GameManager* GameApp::sharedGameManager() {
    if (!g_manager) g_manager = std::make_unique<GameManager>();
    return g_manager.get();
}

bool GameApp::OnLaunched() {
    // Loose pictures (captures, downloads) measure their pixels over the content scale.
    ForgetStoreBuild();
    engine::TextureCache::Get().SetLooseUnitsPerPixel(1.0f / kContentScaleFactor);
    engine::Random::Seed(static_cast<std::uint32_t>(engine::Clock::Get().Now()));
    Configure();
    sharedGameManager()->PreInit();
    return true;
}

void GameApp::OnEnterBackground() { sharedGameManager()->OnApplicationEnterBackground(); }

void GameApp::OnEnterForeground() { sharedGameManager()->OnApplicationEnterForeground(); }

void GameApp::OnQuit(bool inBackground) {
    GameManager& manager = *sharedGameManager();
    if (!inBackground) manager.SaveState(false, false);
    manager.OnApplicationQuit();
}
