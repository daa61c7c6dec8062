// The command line of the desktop program, also read by the test harness.
#pragma once

#include <optional>
#include <string>

namespace desktop {

enum class Store { Google, Amazon, Samsung, Opera };

struct ServerChoice {
    enum class Kind { Embedded, None, Remote };
    Kind kind = Kind::Embedded;
    std::string url;  // for Remote
};

struct Options {
    std::string dataDir;  // $XDG_DATA_HOME/moldacre unless given
    int width = 1920;     // the window's; in full screen the game takes the display's shape
    int height = 1080;
    bool fullscreen = false;
    Store store = Store::Google;
    ServerChoice server;
};

struct ParseResult {
    std::optional<Options> options;  // nothing when the program should exit
    int exitCode = 0;                // 0 after --help or --version
};

// Parses argv; prints help, the version or one clear error line itself.
ParseResult ParseOptions(int argc, char** argv);

// "1920x1080" -> width, height; false for anything else or a side outside 320..8192.
bool ParseSize(const std::string& text, int& width, int& height);
std::optional<Store> ParseStore(const std::string& text);
std::optional<ServerChoice> ParseServer(const std::string& text);
const char* StoreName(Store store);

// $XDG_DATA_HOME/moldacre, or ~/.local/share/moldacre.
std::string DefaultDataDir();

}  // namespace desktop
