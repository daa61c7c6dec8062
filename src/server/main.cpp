// The game server: moldacre-server --listen HOST:PORT --db FILE|postgresql://... [--season-days N], with the signing
// secret that it shares with the game in MOLDACRE_SECRET.
#include <fmt/format.h>
#include <signal.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "server/game_server.h"
#include "server/http_server.h"
#include "server/wire.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
// Requests worked on at once; every thread holds any number of connections. A request waiting for the disk or the
// database holds its thread, so there are enough for the writes of many players to share one sync.
constexpr int kThreads = 64;
constexpr int kMaxPort = 65535;

struct Address {
    std::string host;
    int port = 0;
};

// HOST:PORT, with a port of 1 to 65535.
std::optional<Address> ParseAddress(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const auto port = server::ParseInteger(std::string_view(text).substr(colon + 1), 1, kMaxPort);
    if (!port) return std::nullopt;
    return Address{text.substr(0, colon), static_cast<int>(*port)};
}

// Every kept-alive connection of a game is an open file, so the server may open as many as the system lets it.
void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

int Run(int argc, char** argv) {
    CLI::App app{"Moldacre's game server: daily rewards, the featured zombies and the war seasons."};
    std::string listen = "127.0.0.1:8080";
    std::string db;
    std::int64_t seasonDays = server::kDefaultSeasonDays;
    app.add_option("--listen", listen, "address to serve, HOST:PORT")->capture_default_str();
    app.add_option("--db", db,
                   "the server's data: a SQLite file, or a postgresql:// address of a database that several servers "
                   "share")
        ->required();
    app.add_option("--season-days", seasonDays, "length of a war season in days")
        ->capture_default_str()
        ->check(CLI::Range(std::int64_t{1}, server::kMaxSeasonDays));
    CLI11_PARSE(app, argc, argv);

    const auto address = ParseAddress(listen);
    if (!address) {
        fmt::print(stderr, "moldacre-server: --listen wants HOST:PORT, not \"{}\"\n", listen);
        return kExitUsage;
    }
    const char* secret = std::getenv("MOLDACRE_SECRET");
    if (const std::string problem = server::SecretProblem(secret ? secret : ""); !problem.empty()) {
        fmt::print(stderr, "moldacre-server: {}\n", problem);
        return kExitUsage;
    }

    // SIGINT and SIGTERM end the server: this thread waits for them, and every thread it starts has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RaiseFileLimit();
    try {
        fmt::print(stderr, "moldacre-server: opening {} and its rankings\n", server::StoreLabel(db));
        server::GameServer game({db, secret, seasonDays, {}});
        server::HttpServer http([&game](std::string_view body) { return game.Handle(body); }, kThreads);
        // The port is bound only now that every request can be answered.
        std::string error;
        if (http.Bind(address->host, address->port, &error) < 0 || !http.Start(&error)) {
            fmt::print(stderr, "moldacre-server: {}\n", error);
            return kExitFailure;
        }
        fmt::print(stderr, "moldacre-server: ready, serving on {}\n", listen);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.Stop();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "moldacre-server: {}\n", failure.what());
        return kExitFailure;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // What fails before the server is made (the command line, a message that cannot be written) ends it too.
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::fputs("moldacre-server: ", stderr);
        std::fputs(failure.what(), stderr);
        std::fputs("\n", stderr);
        return kExitFailure;
    }
}
