/*
 * Sets up the chosen server and hands the game's client a link made of its address and secret.
 * Start first undoes an earlier choice through Stop, so it can be called again, and an empty link
 * means no server.
 */
#include "desktop/game_server.h"

#include <cstdlib>
#include <filesystem>

#include "engine/clock.h"
#include "engine/log.h"
#include "online/game_server_link.h"
#include "server/game_server.h"

namespace desktop {
namespace {

constexpr const char* kServerDataFile = "server.db";
constexpr const char* kSecretVariable = "MOLDACRE_SECRET";
constexpr const char* kLoopbackUrl = "http://127.0.0.1:";

}  // namespace

GameServerHost::~GameServerHost() { Stop(); }

bool GameServerHost::Start(const ServerChoice& choice, const std::string& dataDir, std::string* error) {
    Stop();
    // Must come before the embedded server starts, as its threads may ask for the time at once and
    // would otherwise read 0 or an old time.
    SyncClock();
    switch (choice.kind) {
        case ServerChoice::Kind::None:
            return true;
        case ServerChoice::Kind::Remote: {
            const char* secret = std::getenv(kSecretVariable);
            // An unset variable is checked as an empty secret, since a null pointer cannot become
            // a string.
            if (const std::string problem = server::SecretProblem(secret ? secret : ""); !problem.empty()) {
                *error = "--server " + choice.url + " needs the signing secret that the server holds: " + problem;
                return false;
            }
            SetGameServerLink({choice.url, secret});
            return true;
        }
        case ServerChoice::Kind::Embedded:
            // A server that cannot start leaves the game playing offline, as with a server that is down.
            if (!StartEmbedded(dataDir)) engine::Log("the game server could not start: %s", embedded_.Error().c_str());
            return true;
    }
    return true;
}

bool GameServerHost::StartEmbedded(const std::string& dataDir) {
    const std::string secret = server::MakeSecret();
    const std::string dbFile = (std::filesystem::path(dataDir) / kServerDataFile).string();
    // The callback holds `this`, so the server must stop before the host goes, which the
    // destructor sees to. Relaxed order is enough because the number stands alone and no other
    // data depends on it.
    const int port = embedded_.Start(dbFile, secret, [this] { return now_.load(std::memory_order_relaxed); });
    if (port <= 0) return false;
    SetGameServerLink({kLoopbackUrl + std::to_string(port), secret});
    return true;
}

void GameServerHost::SyncClock() { now_.store(engine::Clock::Get().Now(), std::memory_order_relaxed); }

void GameServerHost::Stop() {
    // The link goes first, so that the client is not left pointing at a stopped server.
    SetGameServerLink({});
    embedded_.Stop();
}

}  // namespace desktop
