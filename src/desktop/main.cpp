// The desktop program: reads the command line, installs the phone's services for the desktop, then hands over
// to the host that runs the game.
#include <cstdio>

#include "app/game_app.h"
#include "desktop/game_services.h"
#include "desktop/host.h"
#include "desktop/options.h"

int main(int argc, char** argv) {
    const desktop::ParseResult parsed = desktop::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    desktop::Host host;
    desktop::HostConfig config;
    config.options = *parsed.options;
    config.beforeLaunch = [&config, &host] {
        desktop::InstallGameServices(config.options, desktop::PushQuitEvent, [&host] { host.LeaveForALink(); });
    };
    config.makeApplication = [] { return std::make_unique<GameApp>(); };
    std::string error;
    if (!host.Start(config, &error)) {
        std::fprintf(stderr, "moldacre: %s\n", error.c_str());
        return 1;
    }
    const int status = host.Run();
    desktop::UninstallGameServices();
    return status;
}
