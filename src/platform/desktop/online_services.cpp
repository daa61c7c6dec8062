/*
 * Makes one cartoon player, shares it among the four ad networks, and installs them with the login
 * and the link opener. Uninstalling clears the service slots first and lets go of the player last.
 */
#include "platform/desktop/online_services.h"

#include "platform/desktop/links.h"

namespace platform::desktop {
namespace {

std::shared_ptr<IntermissionPlayer>& Player() {
    static std::shared_ptr<IntermissionPlayer> player;
    return player;
}

}  // namespace

void InstallOnlineServices(const OnlineServicesConfig& config) {
    auto player = std::make_shared<IntermissionPlayer>(config.video);
    // The networks hold the player too; this reference is what GetIntermissionPlayer hands out,
    // and a second install replaces it.
    Player() = player;
    AdMob::Install(std::make_unique<DesktopAdMob>(player));
    AdColony::Install(std::make_unique<DesktopAdColony>(player));
    Chartboost::Install(std::make_unique<DesktopChartboost>(player));
    UnityAds::Install(std::make_unique<DesktopUnityAds>(player));
    Social::Install(std::make_unique<DesktopSocialLogin>(config.login));
    Links::Install(std::make_unique<DesktopLinks>(config.openLink));
}

void UninstallOnlineServices() {
    AdMob::Install(nullptr);
    AdColony::Install(nullptr);
    Chartboost::Install(nullptr);
    UnityAds::Install(nullptr);
    Social::Install(nullptr);
    Links::Install(nullptr);
    Player() = nullptr;
}

IntermissionPlayer* GetIntermissionPlayer() { return Player().get(); }

}  // namespace platform::desktop
