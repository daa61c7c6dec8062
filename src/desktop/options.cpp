/*
 * Turns the command line into checked options, or into an exit code when the program should end at
 * once. The CLI library first collects plain strings, which the small parsers here then check one
 * after another, so the first bad value is the one reported. Options come back filled in only when
 * every check has passed; without them the caller exits with the given code, 0 or 2.
 */
#include "desktop/options.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <CLI/CLI.hpp>

namespace desktop {
namespace {

constexpr int kMinSide = 320;
constexpr int kMaxSide = 8192;

// Read in both directions, from name to store and back, so a new store needs its row here.
constexpr std::array<std::pair<const char*, Store>, 4> kStores{{
    {"google", Store::Google},
    {"amazon", Store::Amazon},
    {"samsung", Store::Samsung},
    {"opera", Store::Opera},
}};

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1920x1080" fills two fields and passes, "1920x1080p"
    // fills three and "1920" one, and both are refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) return false;
    // Written only after every check, so a refused size leaves the caller's values as they were.
    width = w;
    height = h;
    return true;
}

std::optional<Store> ParseStore(const std::string& text) {
    for (const auto& [name, store] : kStores)
        if (text == name) return store;
    return std::nullopt;
}

const char* StoreName(Store store) {
    for (const auto& [name, value] : kStores)
        if (value == store) return name;
    return "google";
}

std::optional<ServerChoice> ParseServer(const std::string& text) {
    if (text == "embedded") return ServerChoice{ServerChoice::Kind::Embedded, {}};
    if (text == "none") return ServerChoice{ServerChoice::Kind::None, {}};
    if (text.starts_with("http://") || text.starts_with("https://"))
        return ServerChoice{ServerChoice::Kind::Remote, text};
    return std::nullopt;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/moldacre";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/moldacre";
    return "moldacre-data";
}

ParseResult ParseOptions(int argc, char** argv) {
    CLI::App app{"Moldacre: raise zombies, collect their viruses, come back tomorrow.", "moldacre"};
    // Defaults are set before the options are registered, because capture_default_str copies the
    // current value into the help text.
    std::string dataDir = DefaultDataDir();
    std::string size;
    std::string store = "google";
    std::string server = "embedded";
    bool fullscreen = false;
    app.add_option("--data-dir", dataDir, "Folder of the saved game and settings")->capture_default_str();
    app.add_option("--size", size,
                   "Window size in pixels, WIDTHxHEIGHT (default 1920x1080); full screen takes the display's");
    app.add_flag("--fullscreen", fullscreen, "Start in full screen");
    app.add_option("--store", store, "Store build: google, amazon, samsung or opera")->capture_default_str();
    app.add_option("--server", server, "Game server: embedded, none or an http(s) URL")->capture_default_str();
    bool version = false;
    app.add_flag("--version", version, "Print the version and exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help is itself a kind of ParseError, so it has to be caught first; otherwise --help
        // would be reported as a mistake with code 2.
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "moldacre: %s (see --help)\n", e.what());
        return {std::nullopt, 2};
    }

    // Comes before the values are checked, so --version with an unknown store still prints the
    // version and exits with 0.
    if (version) {
        std::printf("moldacre %s\n", MOLDACRE_VERSION);
        return {std::nullopt, 0};
    }

    Options options;
    options.dataDir = dataDir;
    options.fullscreen = fullscreen;
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "moldacre: %s (see --help)\n", message.c_str());
        return ParseResult{std::nullopt, 2};
    };
    // An empty size means none was asked for, and the defaults of Options stand.
    if (!size.empty() && !ParseSize(size, options.width, options.height))
        return fail("--size wants WIDTHxHEIGHT with sides from 320 to 8192, not '" + size + "'");
    const auto parsedStore = ParseStore(store);
    if (!parsedStore) return fail("--store wants google, amazon, samsung or opera, not '" + store + "'");
    options.store = *parsedStore;
    const auto parsedServer = ParseServer(server);
    if (!parsedServer) return fail("--server wants embedded, none or an http(s) URL, not '" + server + "'");
    options.server = *parsedServer;
    return {options, 0};
}

}  // namespace desktop
