#include "app/game_app.h"

#include <memory>

#include "app/app_config.h"
#include "app/game_manager.h"
#include "app/game_parts.h"
#include "app/online_hooks.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "engine/texture.h"

namespace {

constexpr const char* kVideoProviders = "AdMob,UnityAds,Chartboost,AdColony";
constexpr const char* kAmazonVideoProviders = "Chartboost,AdColony";

GameApp* g_app = nullptr;
// One per run: the application object's end ends it too, so that a new run starts afresh.
std::unique_ptr<GameManager> g_manager;
// The online services, made once with the first manager; they outlive each manager, to be ended after it.
std::unique_ptr<OnlineHooks> g_online;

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
    Manager().Online().ShowVideosFromFirstReadyNetwork();
}

}  // namespace

GameApp::GameApp(GameParts parts) : parts_(std::make_unique<GameParts>(std::move(parts))) { g_app = this; }

GameApp::~GameApp() {
    Manager().EndAudio();
    g_manager.reset();
    if (g_online) g_online->EndAds();
    if (g_app == this) g_app = nullptr;
}

GameApp* GameApp::sharedGameApp() { return g_app; }

GameManager* GameApp::sharedGameManager() {
    if (!g_manager) {
        // Without an application (a test of one part alone) the manager makes no screen and plays offline.
        const GameParts* parts = g_app ? g_app->parts_.get() : nullptr;
        if (!g_online && parts && parts->makeOnline) g_online = parts->makeOnline();
        g_manager = std::make_unique<GameManager>(parts ? parts->makeScreens : nullptr);
        g_manager->SetOnlineHooks(g_online.get());
    }
    return g_manager.get();
}

GameManager& Manager() { return *GameApp::sharedGameManager(); }

float S() { return Manager().GetScaleUnitFactor(); }

engine::Size Window() { return engine::Director::Get().GetDesignSize(); }

engine::Vec2 WindowCentre() { return {Window().width / 2.0f, Window().height / 2.0f}; }

int PlaySound(const std::string& name) { return Manager().PlayAudio(name); }

bool GameApp::OnLaunched() {
    // Loose pictures (captures, downloads) measure their pixels over the content scale.
    ForgetStoreBuild();
    engine::TextureCache::Get().SetLooseUnitsPerPixel(1.0f / kContentScaleFactor);
    engine::Random::Seed(static_cast<std::uint32_t>(engine::Clock::Get().Now()));
    Configure();
    Manager().PreInit();
    return true;
}

void GameApp::OnEnterBackground() { Manager().OnApplicationEnterBackground(); }

void GameApp::OnEnterForeground() { Manager().OnApplicationEnterForeground(); }

void GameApp::OnQuit(bool inBackground) {
    GameManager& manager = Manager();
    if (!inBackground) manager.SaveState(false, false);
    manager.OnApplicationQuit();
}
