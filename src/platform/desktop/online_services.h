// The phone services that the desktop offers in their place, installed at start by the program (or the test
// harness) that runs the game.
#pragma once

#include "platform/desktop/links.h"
#include "platform/desktop/social_login.h"
#include "platform/desktop/video_ads.h"

namespace platform::desktop {

struct OnlineServicesConfig {
    VideoAnswer video = VideoAnswer::Complete;
    LoginAnswer login = LoginAnswer::Accept;
    DesktopLinks::SystemOpener openLink = DesktopLinks::OpenWithSystem;
};

// Rewarded videos on all four ad networks, the local social login and the system's links. Local
// notifications keep their stand-in: the desktop shows no reminders.
void InstallOnlineServices(const OnlineServicesConfig& config);
// Puts every stand-in back.
void UninstallOnlineServices();

// The cartoon that the ad networks share; null before InstallOnlineServices.
IntermissionPlayer* GetIntermissionPlayer();

}  // namespace platform::desktop
