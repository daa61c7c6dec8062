/*
 * Puts the desktop's services in place for the options of the command line, and takes them down
 * again. The install runs before the application is made, and the removal after the host's loop
 * has returned. A wish to close becomes an SDL event, which ends that loop.
 */
#include "desktop/game_services.h"

#include <SDL.h>

#include <string>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/links.h"
#include "platform/desktop/online_services.h"

namespace desktop {
namespace {

platform::desktop::StoreBuild BuildOf(Store store) {
    switch (store) {
        case Store::Amazon:
            return platform::desktop::StoreBuild::Amazon;
        case Store::Samsung:
            return platform::desktop::StoreBuild::Samsung;
        case Store::Opera:
            return platform::desktop::StoreBuild::Opera;
        case Store::Google:
            break;
    }
    return platform::desktop::StoreBuild::Google;
}

}  // namespace

void InstallGameServices(const Options& options, std::function<void()> quit, std::function<void()> leftForALink) {
    platform::InstallServices(
        platform::desktop::MakeDesktopServices({options.dataDir, BuildOf(options.store), std::move(quit)}));
    platform::desktop::OnlineServicesConfig online;
    if (leftForALink) {
        // The callback runs only once the system took the link: it starts the host's 30 seconds in
        // which a loss of focus counts as leaving for the page.
        online.openLink = [left = std::move(leftForALink)](const std::string& url) {
            if (!platform::desktop::DesktopLinks::OpenWithSystem(url)) return false;
            left();
            return true;
        };
    }
    platform::desktop::InstallOnlineServices(online);
}

void UninstallGameServices() { platform::desktop::UninstallOnlineServices(); }

void PushQuitEvent() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace desktop
