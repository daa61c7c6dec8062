// moldacre-showcase: the engine's test scene in a real window. It prints a line for each press of its button,
// so a test can click it from outside.
#include <cstdio>
#include <string>

#include "desktop/host.h"
#include "showcase/showcase.h"

int main(int argc, char** argv) {
    const desktop::ParseResult parsed = desktop::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    desktop::HostConfig config;
    config.options = *parsed.options;
    config.makeApplication = [] {
        return std::make_unique<showcase::ShowcaseApp>([](int presses) {
            std::printf("pressed %d\n", presses);
            std::fflush(stdout);
        });
    };
    desktop::Host host;
    std::string error;
    if (!host.Start(config, &error)) {
        std::fprintf(stderr, "moldacre-showcase: %s\n", error.c_str());
        return 1;
    }
    return host.Run();
}
