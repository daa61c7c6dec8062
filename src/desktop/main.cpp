// The desktop program: reads the command line, installs the phone's services for the desktop, then hands over
// to the host that runs the game, made of its own parts.
#include "app/game_app.h"
#include "app/game_parts.h"
#include "desktop/game_services.h"
#include "desktop/host.h"
#include "desktop/options.h"
#include "desktop/start_failure.h"

int main(int argc, char** argv) {
    const desktop::ParseResult parsed = desktop::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    desktop::Host host;
    desktop::HostConfig config;
    config.options = *parsed.options;
    config.beforeLaunch = [&config, &host] {
        desktop::InstallGameServices(config.options, desktop::PushQuitEvent, [&host] { host.LeaveForALink(); });
    };
    config.makeApplication = [] { return std::make_unique<GameApp>(MoldacreParts()); };
    std::string error;
    if (!host.Start(config, &error)) {
        desktop::ReportStartFailure(error);
        return 1;
    }
    const int status = host.Run();
    desktop::UninstallGameServices();
    return status;
}
